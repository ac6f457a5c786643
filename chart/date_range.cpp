/*
 * Reads the stock's days in the range for the period kind, then counts their period changes from
 * `countFrom`.
 */
#include "chart/date_range.h"

#include "store/stock_days.h"

int CountBars(Database& db, PeriodKind kind, const QString& code, const QDate& first, const QDate& last,
              const QDate& countFrom)
{
    return periodChanges(readStockDays(db, code, first, last, kind), countFrom);
}
