#include "indicators/period_bars.h"

#include "platform/date_text.h"
#include "store/database.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace {

using Days = std::vector<StockDay>;

// The chartable days from `first` to `last` into `days`, the index of the first
// from `viewStart` on into `firstInView` (the count of days when there is none),
// and the view's extremes into `load`: one pass over the stored rows, so the
// warm-up and the visible days are read once for the scale and the bars alike.
// Weekly and monthly days get a date text only where they end or start a period,
// the only dates the merge and the count of changes read: a load of years of days
// makes a text per period rather than per day.
void readDays(Database& db, const QString& code, const QDate& first, const QDate& viewStart, const QDate& last,
              PeriodKind period, Days& days, std::size_t& firstInView, BarLoad& load)
{
    const std::string viewStartIso = datetext::toIso(viewStart).toStdString();
    const bool datedDays = !mergesDays(period);
    bool anyPriced = false;
    std::string lastIso;  // the date of the last day kept, until it is known to end a period
    firstInView = 0;
    visitStoredDays(db, code, first, last, period, [&](const StoredDayView& v) {
        const bool inView = v.IsoDate >= viewStartIso;
        load.ViewDays += inView && v.HighStored;
        if (inView && v.Open != 0 && v.Close != 0 && v.High != 0 && v.Low != 0 && v.Volume != 0) {
            load.Highest = anyPriced ? std::max(load.Highest, v.High) : v.High;
            load.Lowest = anyPriced ? std::min(load.Lowest, v.Low) : v.Low;
            anyPriced = true;
        }
        std::optional<StockDay> d = chartableUndatedDay(v, period);
        if (!d) return;
        const bool startsPeriod = !days.empty() && d->Period != days.back().Period;
        if (datedDays || startsPeriod) d->Date = datetext::textOfIsoDay(v.IsoDate);
        if (startsPeriod && days.back().Date.isEmpty()) days.back().Date = datetext::textOfIsoDay(lastIso);
        if (!inView) firstInView = days.size() + 1;
        if (!datedDays) lastIso.assign(v.IsoDate);
        days.push_back(std::move(*d));
    });
    if (!days.empty() && days.back().Date.isEmpty()) days.back().Date = datetext::textOfIsoDay(lastIso);
}

void periodBars(const std::vector<StockDay>& days, const QDate& viewStart, std::vector<LoadedBar>& bars)
{
    // Date texts are zero-padded "yyyy/mm/dd", so they order as dates.
    const QString start = datetext::format(viewStart);
    for (PeriodBar& p : mergePeriods(days)) {
        const bool visible = p.NextStart.isEmpty() || p.NextStart >= start;
        bars.push_back({std::move(p.Bar), visible});
    }
}

void dailyBars(std::vector<StockDay>& days, const QDate& viewStart, std::vector<LoadedBar>& bars)
{
    const QString start = datetext::format(viewStart);
    bars.reserve(days.size());
    for (StockDay& day : days) {
        const bool visible = day.Date >= start;
        bars.push_back({std::move(day), visible});
    }
}

}  // namespace

void barsOfDays(PeriodKind kind, std::vector<StockDay>& days, const QDate& viewStart, std::vector<LoadedBar>& bars)
{
    bars.clear();
    if (mergesDays(kind))
        periodBars(days, viewStart, bars);
    else
        dailyBars(days, viewStart, bars);
}

BarLoad readBarsOfKind(Database& db, PeriodKind kind, const QString& code, const QDate& loadStart,
                       const QDate& viewStart, const QDate& viewEnd)
{
    Days days;
    std::size_t firstInView = 0;
    BarLoad load;
    try {
        readDays(db, code, loadStart, viewStart, viewEnd, kind, days, firstInView, load);
    } catch (const DbError& e) {
        return {{}, e.message()};
    }
    if (mergesDays(kind))
        load.ViewPeriodChanges = periodChanges(std::span<const StockDay>(days).subspan(firstInView), viewStart);
    barsOfDays(kind, days, viewStart, load.Bars);
    return load;
}

const BarLoad& KeptBarLoad::read(Database& db, PeriodKind kind, const QString& code, const QDate& loadStart,
                                 const QDate& viewStart, const QDate& viewEnd)
{
    // Stamped before reading: a commit landing during the read moves the next stamp,
    // so the load is read again rather than kept older than its stamp.
    const std::optional<DataStamp> stamp = db.dataStamp();
    Request request{kind, code, loadStart, viewStart, viewEnd};
    if (stamp && stamp == stamp_ && request == request_) return load_;
    load_ = readBarsOfKind(db, kind, code, loadStart, viewStart, viewEnd);
    request_ = std::move(request);
    stamp_ = load_.Error.isEmpty() ? stamp : std::nullopt;
    return load_;
}

namespace {

// Marks the table as the security's; false when there are no bars, the table then
// emptied rather than left holding an earlier security's rows.
bool startQuoteTable(QuoteTable& table, std::size_t barCount, QuoteTable::Owner owner, const QString& code)
{
    table.setOwner(owner);
    table.setCode(code);
    if (barCount == 0) table.grid().setMaxRows(0);
    return barCount > 0;
}

}  // namespace

void fillQuoteTable(QuoteTable& table, const std::vector<LoadedBar>& bars, QuoteTable::Owner owner, const QString& code)
{
    if (!startQuoteTable(table, bars.size(), owner, code)) return;
    // The bars are of chartable days, whose prices are rounded already.
    int row = 0;
    for (const LoadedBar& b : bars) {
        const StockDay& d = b.Bar;
        table.addRoundedQuoteRow(++row, d.Date, d.Open, d.Close, d.High, d.Low, d.Volume);
    }
}

void fillQuoteTable(QuoteTable& table, const std::vector<LoadedBar>& bars, std::span<const datetext::IsoDay> dates,
                    QuoteTable::Owner owner, const QString& code)
{
    if (!startQuoteTable(table, bars.size(), owner, code)) return;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const StockDay& d = bars[i].Bar;
        const std::array<char, 10> date = datetext::bytesOfIsoDay(dates[i].view());
        table.addRoundedQuoteRow(static_cast<int>(i) + 1, std::string_view(date.data(), date.size()), d.Open, d.Close,
                                 d.High, d.Low, d.Volume);
    }
}
