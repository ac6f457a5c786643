#pragma once

#include "store/stock_days.h"

#include <QString>
#include <vector>

// One row of the history grid, each cell as it is shown.
struct HistoryRow {
    QString date;
    QString open;
    QString close;
    QString high;
    QString low;
    QString change;  // empty on the first row
    QString volume;
};

enum class HistoryView { Daily, Periods };

// The rows of the history from stored days in date order, as read (unrounded).
// Daily: a day with a price of 0.00 or a volume of 0 is left out and is not the
// previous close of the next day shown.
// Periods: the chartable days (no zero price, volume or period number) merged
// into weeks or months as the charts merge them, one row each.
// The change is the percentage of the previous row's close, signed as the quote
// table states it ("+3.00", "-0.86", " 0.00"), from prices rounded to two decimals.
std::vector<HistoryRow> buildHistory(const std::vector<StockDay>& days, HistoryView view);
