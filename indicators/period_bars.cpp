#include "period_bars.h"

#include "database.h"
#include "date_text.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

using Days = std::vector<StockDay>;

// The chartable days from `first` to `last` into `days`, and the view's extremes
// into `load`: one pass over the stored rows, so the warm-up and the visible days
// are read once for the scale and the bars alike.
void readDays(Database& db, const QString& code, const QDate& first, const QDate& viewStart, const QDate& last,
              PeriodColumn period, Days& days, BarLoad& load)
{
    const std::string viewStartIso = datetext::toIso(viewStart).toStdString();
    bool anyPriced = false;
    VisitStoredDays(db, code, first, last, period, [&](const StoredDayView& v) {
        const bool inView = v.IsoDate >= viewStartIso;
        load.ViewDays += inView && v.HighStored;
        if (inView && v.Open != 0 && v.Close != 0 && v.High != 0 && v.Low != 0 && v.Volume != 0) {
            load.Highest = anyPriced ? std::max(load.Highest, v.High) : v.High;
            load.Lowest = anyPriced ? std::min(load.Lowest, v.Low) : v.Low;
            anyPriced = true;
        }
        if (auto d = ChartableDay(v, period)) days.push_back(std::move(*d));
    });
}

std::vector<LoadedBar> periodBars(std::vector<StockDay> days, const QDate& viewStart)
{
    std::vector<LoadedBar> bars;
    // Date texts are zero-padded "yyyy/mm/dd", so they order as dates.
    const QString start = datetext::format(viewStart);
    for (PeriodBar& p : MergePeriods(days)) {
        const bool visible = p.NextStart.isEmpty() || p.NextStart >= start;
        bars.push_back({std::move(p.Bar), visible, std::move(p.NextStart)});
    }
    return bars;
}

std::vector<LoadedBar> dailyBars(std::vector<StockDay> days, const QDate& viewStart)
{
    std::vector<LoadedBar> bars;
    const QString start = datetext::format(viewStart);
    bars.reserve(days.size());
    for (StockDay& day : days) {
        const bool visible = day.Date >= start;
        QString label = day.Date;
        bars.push_back({std::move(day), visible, std::move(label)});
    }
    return bars;
}

BarLoad readBars(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                 const QDate& viewEnd, const QString& kind)
{
    const PeriodColumn period = periodColumnOf(kind);
    Days days;
    BarLoad load;
    try {
        readDays(db, code, loadStart, viewStart, viewEnd, period, days, load);
    } catch (const DbError& e) {
        return {{}, e.message()};
    }
    if (period != PeriodColumn::None) {
        const QString start = datetext::format(viewStart);
        const auto inView =
            std::find_if(days.begin(), days.end(), [&](const StockDay& d) { return d.Date >= start; });
        load.ViewPeriodChanges = PeriodChanges(std::span<const StockDay>(inView, days.end()), viewStart);
    }
    load.Bars = BarsOfDays(kind, std::move(days), viewStart);
    return load;
}

}  // namespace

std::vector<LoadedBar> BarsOfDays(const QString& kind, std::vector<StockDay> days, const QDate& viewStart)
{
    if (periodColumnOf(kind) == PeriodColumn::None) return dailyBars(std::move(days), viewStart);
    return periodBars(std::move(days), viewStart);
}

BarLoad ReadDailyBars(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                      const QDate& viewEnd)
{
    return readBars(db, code, loadStart, viewStart, viewEnd, QStringLiteral("D"));
}

BarLoad ReadWeeklyBars(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                       const QDate& viewEnd)
{
    return readBars(db, code, loadStart, viewStart, viewEnd, QStringLiteral("W"));
}

BarLoad ReadMonthlyBars(Database& db, const QString& code, const QDate& loadStart, const QDate& viewStart,
                        const QDate& viewEnd)
{
    return readBars(db, code, loadStart, viewStart, viewEnd, QStringLiteral("M"));
}

BarLoad ReadBarsOfKind(Database& db, const QString& kind, const QString& code, const QDate& loadStart,
                       const QDate& viewStart, const QDate& viewEnd)
{
    const QString known = kind == QLatin1String("W") || kind == QLatin1String("M") ? kind : QStringLiteral("D");
    return readBars(db, code, loadStart, viewStart, viewEnd, known);
}

const BarLoad& KeptBarLoad::read(Database& db, const QString& kind, const QString& code, const QDate& loadStart,
                                 const QDate& viewStart, const QDate& viewEnd)
{
    // Stamped before reading: a commit landing during the read moves the next stamp,
    // so the load is read again rather than kept older than its stamp.
    const std::optional<DataStamp> stamp = db.dataStamp();
    Request request{kind, code, loadStart, viewStart, viewEnd};
    if (stamp && stamp == stamp_ && request == request_) return load_;
    load_ = ReadBarsOfKind(db, kind, code, loadStart, viewStart, viewEnd);
    request_ = std::move(request);
    stamp_ = load_.Error.isEmpty() ? stamp : std::nullopt;
    return load_;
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
