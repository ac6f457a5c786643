#pragma once

#include <QStringList>

class Database;

// What the stock scan cannot go below: for each stock one plain SQLite statement
// that reads its rows as the scan does, newest first through the date index from
// its last usable day back to the warm-up's start (the starts computed once per
// stock, the stored date texts compared with them), the rows with a value that
// rounds to 0.00 left out; then the six signal indicators (KD, both RSI, BIAS,
// Williams %R, MTM with its average, MACD) in doubles with the worksheet's
// arithmetic, each value rounded as its written text reads back where the
// worksheet goes on from that text or the signals compare it, and their crossings
// and zones over the scan range, with no text made. Gives the number of bars with a buy or a
// sell reason, so that the work is kept, and lists them as "code<TAB>yyyy/mm/dd"
// into `reasonBars` when it is given: the bars a plain scan (no candle patterns)
// gives points on.
int scanFloor(Database& db, const QStringList& codes, int span, QStringList* reasonBars = nullptr);
