#pragma once

#include <QStringList>

class Database;

// What the stock scan cannot go below: for each stock one plain SQLite statement
// that reads its rows from the warm-up start to its last usable day, then the six
// signal indicators (KD, both RSI, BIAS, Williams %R, MTM with its average, MACD)
// in doubles and their crossings and zones over the scan range, with no text made.
// Gives the number of bars with a buy or a sell reason, so that the work is kept.
int ScanFloor(Database& db, const QStringList& codes, int span);
