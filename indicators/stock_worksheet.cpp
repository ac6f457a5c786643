/*
 * Loads one security's bars into a quote table and computes the requested indicators.
 */
#include "indicators/stock_worksheet.h"

#include "indicators/period_bars.h"

QString LoadWorksheet(Database& db, QuoteTable& table, QuoteTable::Owner owner, const QString& code,
                      const QString& kind, const QDate& first, const QDate& last, std::span<const Indicator> kinds,
                      const IndicatorPeriods& periods)
{
    const BarLoad load = ReadBarsOfKind(db, kind, code, first, first, last);
    // The table is filled before the error check, so indicators are computed only when the read
    // reported no error.
    FillQuoteTable(table, load.Bars, owner, code);
    if (!load.Error.isEmpty()) return load.Error;
    ComputeIndicators(table, kinds, periods);
    return {};
}
