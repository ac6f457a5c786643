#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

// The stock scan's work written apart from the program and from scan_floor.h, as
// plainly as it goes: for each stock one SQLite statement that finds its last day
// with an open and a close above 0 and reads its rows from the warm-up's start
// (span + 360 days before that day) up to that day, oldest first through the date
// index; the rows with a price or a volume of 0 in cents left out; then KD, both
// RSI, BIAS, Williams %R, MTM with its average and MACD in doubles, rounded to
// cents where the worksheet writes "0.00" and to fifteen digits where it writes
// those (KD and the first BIAS average), and their crossings and zones over the
// range's last `span` days: the bars a plain scan gives points on.
struct IndependentFloorCount {
    long long rows = 0;        // rows read and kept
    long long reasonBars = 0;  // bars of the ranges with a buy or a sell reason
};
// With `reasonBars`, it also lists those bars as "code<TAB>yyyy/mm/dd".
IndependentFloorCount independentScanFloor(sqlite3* db, const std::vector<std::string>& codes, int span,
                                           std::vector<std::string>* reasonBars = nullptr);
