#pragma once

#include <QDate>
#include <QString>
#include <vector>

class Query;

// One stored day of a stock as the charts read it: prices and volume rounded to
// two decimals through their "0.00" text.
struct StockDay {
    QString Date;  // "yyyy/mm/dd"
    double Open = 0;
    double Close = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
    int Period = 0;  // week or month number; 0 for daily reading
};

// Which period number a reading takes from the table.
enum class PeriodColumn { None, Week, Month };

// The stock's days from `first` to `last` (both included) in date order, keeping
// only days that can be charted: no zero price or volume and, when a period
// column is read, no zero period number.
std::vector<StockDay> ReadStockDays(Query& query, const QString& code, const QDate& first, const QDate& last,
                                    PeriodColumn period);

// The period column a kind "W" or "M" reads (None for "D").
PeriodColumn periodColumnOf(const QString& kind);
