#pragma once

#include <QDate>
#include <QStringList>

class Database;

// What the batch pattern scan cannot go below: every stock's stored days of the
// range read by one plain SQLite statement, rounded, the days with a zero value left
// out, and the recogniser's arithmetic run over them, two-bar or three-bar. Gives
// the number of days on which some pattern ends, so that the work is kept.
int PatternScanFloor(Database& db, const QStringList& codes, const QDate& first, const QDate& last, bool threeBar);
