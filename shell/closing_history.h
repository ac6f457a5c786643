#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// One stored trading day as read for the closing history, unrounded.
struct HistoryDay {
    QString date;  // "yyyy/mm/dd"
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
    double volume = 0;
    qint64 periodKey = 0;  // 週別 or 月別; unused for the daily view
};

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

// The rows of the history from days in date order.
// Daily: a day with a price of 0.00 or a volume of 0 is left out and is not the
// previous close of the next day shown.
// Periods: consecutive kept days with the same period key form one row dated with
// its last day, holding the first open, the last close, the extremes and the mean
// daily volume; a day with a zero price, volume or key is left out.
// The change is a plain fraction of the previous row's close, from prices rounded
// to two decimals.
std::vector<HistoryRow> buildHistory(const std::vector<HistoryDay>& days, HistoryView view);
