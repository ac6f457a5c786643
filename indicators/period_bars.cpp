#include "period_bars.h"

#include "database.h"
#include "date_text.h"

namespace {

using Days = std::vector<StockDay>;

BarLoad readDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodColumn period,
                 Days& days)
{
    try {
        days = ReadStockDays(db, code, first, last, period);
    } catch (const DbError& e) {
        return {{}, e.message()};
    }
    return {};
}

BarLoad readPeriods(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                    const QDate& viewEnd, PeriodColumn period)
{
    Days days;
    BarLoad load = readDays(db, code, loadStart, viewEnd, period, days);
    if (!load.Error.isEmpty()) return load;
    // Date texts are zero-padded "yyyy/mm/dd", so they order as dates.
    const QString start = datetext::format(viewStart);
    for (PeriodBar& p : MergePeriods(days)) {
        const bool visible = p.NextStart.isEmpty() || p.NextStart >= start;
        load.Bars.push_back({std::move(p.Bar), visible, std::move(p.NextStart)});
    }
    return load;
}

}  // namespace

BarLoad ReadDailyBars(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                      const QDate& viewEnd)
{
    Days days;
    BarLoad load = readDays(db, code, loadStart, viewEnd, PeriodColumn::None, days);
    const QString start = datetext::format(viewStart);
    load.Bars.reserve(days.size());
    for (StockDay& day : days) {
        const bool visible = day.Date >= start;
        QString label = day.Date;
        load.Bars.push_back({std::move(day), visible, std::move(label)});
    }
    return load;
}

BarLoad ReadWeeklyBars(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                       const QDate& viewEnd)
{
    return readPeriods(db, code, loadStart, viewStart, viewEnd, PeriodColumn::Week);
}

BarLoad ReadMonthlyBars(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                        const QDate& viewEnd)
{
    return readPeriods(db, code, loadStart, viewStart, viewEnd, PeriodColumn::Month);
}

BarLoad ReadBarsOfKind(Database& db, const QString& kind, const QString& code, const QDate& loadStart,
                       const QDate& viewStart, const QDate& viewEnd)
{
    if (kind == QLatin1String("W")) return ReadWeeklyBars(db, code, loadStart, viewStart, viewEnd);
    if (kind == QLatin1String("M")) return ReadMonthlyBars(db, code, loadStart, viewStart, viewEnd);
    return ReadDailyBars(db, code, loadStart, viewStart, viewEnd);
}

void FillQuoteTable(QuoteTable& table, const std::vector<LoadedBar>& bars, QuoteTable::Owner owner)
{
    table.setOwner(owner);
    if (bars.empty()) {
        table.grid().setMaxRows(0);
        return;
    }
    int row = 0;
    for (const LoadedBar& b : bars) {
        const StockDay& d = b.Bar;
        table.AddQuoteRow(++row, d.Date, d.Open, d.Close, d.High, d.Low, d.Volume);
    }
}
