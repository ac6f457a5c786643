#include "signals/category_scan.h"

#include "chart/stock_lists.h"
#include "indicators/period_bars.h"
#include "patterns/bar_patterns.h"
#include "patterns/pattern_recognizers.h"
#include "platform/date_text.h"
#include "signals/signal_table.h"
#include "store/database.h"
#include "store/stock_days.h"

#include <QScopeGuard>
#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The bars of the scan range into `range`, as a chart of the range lists them: bar
// b is worksheet row firstRow + b; gives firstRow, 0 when no bar is visible. The
// loaded bars are not read again, so their dates are taken rather than copied: a
// scan over a whole market would share and let go of a text for every day. For
// the same reason the bars carry no code: the scan reads their dates and prices.
int takeRangeBars(std::vector<LoadedBar>& loaded, StkDataList& range)
{
    range.clear();
    int firstRow = 0;
    int row = 0;
    for (LoadedBar& l : loaded) {
        ++row;
        if (!l.Visible) continue;
        if (range.empty()) firstRow = row;
        StockDay& d = l.Bar;
        range.push_back({QString(), std::move(d.Date), 0, d.Open, d.Close, d.High, d.Low, d.Volume, row});
    }
    return firstRow;
}

// Gives the days the date texts their bars read, and no others: a daily bar's of
// the range (a point names it; the worksheet's date cells are written from the
// stored bytes), and a week's or month's days that end or start it, which its merge
// and the count of changes read. A scan loads hundreds of warm-up days a stock.
void giveDateTexts(PeriodKind kind, std::vector<StockDay>& days, const std::vector<datetext::IsoDay>& dates,
                   std::string_view rangeStartIso)
{
    const std::size_t n = days.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool read = !mergesDays(kind) ? dates[i].view() >= rangeStartIso
                                            : i + 1 == n || days[i].Period != days[i + 1].Period ||
                                                  (i > 0 && days[i].Period != days[i - 1].Period);
        if (read) days[i].Date = datetext::textOfIsoDay(dates[i].view());
    }
}

// What scanning a stock fills besides the workspace, kept from stock to stock, so
// that a scan over a whole category reuses its room rather than allocating it
// again for every stock.
struct StockRoom {
    std::vector<LoadedBar> bars;
    StkDataList range;
    std::vector<SignalRow> rows;
    std::vector<int> two, three;
};

// The bars as rows 1 to N of a worksheet that holds them as numbers, the table
// marked as the security's.
void holdScanBars(QuoteTable& table, const std::vector<LoadedBar>& bars, QuoteTable::Owner owner, const QString& code)
{
    table.setOwner(owner);
    table.setCode(code);
    table.startHeldBars(static_cast<int>(bars.size()));
    int row = 0;
    for (const LoadedBar& b : bars) {
        const StockDay& d = b.Bar;
        table.holdRoundedBar(++row, d.Open, d.Close, d.High, d.Low, d.Volume);
    }
}

StockScan scanStock(ScanWorkspace& work, const QString& code, const ScanChoice& choice, StockRoom& room)
{
    std::vector<LoadedBar>& bars = room.bars;
    StockScan result = fillScanWorksheet(work, code, choice, bars, ScanSheet::SignalsOnly);
    if (result.ScanBarCount <= 0) return result;
    StkDataList& range = room.range;
    const int firstRow = takeRangeBars(bars, range);
    if (range.empty()) return result;
    std::vector<SignalRow>& rows = room.rows;
    evaluateSignals(work.table, work.zones, firstRow, rows);
    // The recognisers' answers for every bar of the range at once, each bar measured
    // once, rather than its days measured again for every bar asked about. The bars
    // are of chartable days, whose prices are rounded already.
    std::vector<int>& three = room.three;
    std::vector<int>& two = room.two;
    if (choice.WithPatterns) matchEveryRoundedBar(range, two, three);
    const PatternReader patterns = [&three, &two](int bar) {
        const auto b = static_cast<std::size_t>(bar);
        return BarPatterns{threeBarResult(three[b], bar), twoBarResult(two[b])};
    };
    BSScan scan =
        scanSignalRows(rows, range, choice.Indicators, work.periods, choice.WithPatterns ? &patterns : nullptr);
    result.Points = std::move(scan.Points);
    return result;
}

}  // namespace

StockScan fillScanWorksheet(ScanWorkspace& work, const QString& code, const ScanChoice& choice,
                            std::vector<LoadedBar>& bars, ScanSheet sheet)
{
    StockScan result;
    bars.clear();
    // The span of the range and of the load back from the last usable day, which
    // the one reading of the stock finds.
    const QDate anyDay(2000, 1, 1);
    const int rangeDays = static_cast<int>(scanRangeStart(choice.Kind, choice.DaySpanStep, anyDay).daysTo(anyDay));
    // The days' room is kept from stock to stock, however a stock ends: a fresh
    // list for every stock of a market costs more than filling it.
    static thread_local RecentDays dayRoom;
    RecentDays read =
        readRecentDays(work.db, code, rangeDays + warmUpDays(choice.Kind), rangeDays, choice.Kind, std::move(dayRoom));
    const auto keepRoom = qScopeGuard([&read] { dayRoom = std::move(read); });
    result.SkippedRows = read.Skipped;
    if (!read.LastUsableDay) return result;
    result.HasDays = true;
    const QDate start = read.LastUsableDay->addDays(-rangeDays);
    const std::string startIso = datetext::toIso(start).toStdString();
    std::vector<StockDay>& days = read.Days;
    const std::vector<datetext::IsoDay>& dates = read.Dates;
    giveDateTexts(choice.Kind, days, dates, startIso);
    bool dayInRange = true;  // the loader keeps a day of the range
    if (!mergesDays(choice.Kind)) {
        result.ScanBarCount = read.StoredHighsInRange;
    } else {
        // Counted as a chart of the range counts its slots: the changes of period in
        // it and two more for the first and the still open last period, so that a
        // range within one week or month still has its bars.
        const auto firstInRange = static_cast<std::size_t>(
            std::lower_bound(dates.begin(), dates.end(), datetext::IsoDay(startIso)) - dates.begin());
        dayInRange = firstInRange < dates.size();
        result.ScanBarCount = periodChanges(std::span<const StockDay>(days).subspan(firstInRange), start) + 2;
    }
    if (result.ScanBarCount <= 0) return result;

    barsOfDays(choice.Kind, days, start, bars);
    // When the loader skips every day of the range, the period left open before it
    // is no bar of the range: the stock has no bar to examine, as a daily scan of
    // such a range has none.
    if (!dayInRange)
        for (LoadedBar& b : bars) b.Visible = false;
    if (sheet == ScanSheet::SignalsOnly)
        holdScanBars(work.table, bars, work.owner, code);
    else if (!mergesDays(choice.Kind))
        fillQuoteTable(work.table, bars, dates, work.owner, code);
    else
        fillQuoteTable(work.table, bars, work.owner, code);
    if (std::any_of(bars.begin(), bars.end(), [](const LoadedBar& b) { return b.Visible; }))
        computeSignalColumns(work.table, work.periods);
    return result;
}

QDate scanRangeStart(PeriodKind kind, int daySpanStep, const QDate& lastDay)
{
    switch (kind) {
    case PeriodKind::Weekly: return lastDay.addDays(-150);
    case PeriodKind::Monthly: return lastDay.addDays(-900);
    case PeriodKind::Daily: break;
    }
    return lastDay.addDays(-daySpanStep);
}

namespace {

StockScan scanOrFail(ScanWorkspace& work, const QString& code, const ScanChoice& choice, StockRoom& room)
{
    try {
        return scanStock(work, code, choice, room);
    } catch (const DbError& e) {
        StockScan failed;
        failed.Error = e.message();
        return failed;
    }
}

}  // namespace

StockScan scanStock(ScanWorkspace& work, const QString& code, const ScanChoice& choice)
{
    StockRoom room;
    return scanOrFail(work, code, choice, room);
}

ScanOutcome scanCategory(ScanWorkspace& work, const QStringList& items, const ScanChoice& choice,
                         const ScanHooks& hooks)
{
    ScanOutcome outcome;
    if (items.isEmpty()) return outcome;
    if (!choice.Indicators.any()) {
        outcome.End = ScanEnd::NoIndicator;
        return outcome;
    }
    // The zone limits are read once: nothing else runs during a scan, so they hold for
    // every stock, and a fault of their table is no fault of any stock's data.
    const StoredZones zones = readStoredZones(work.db);
    if (zones.tableMissing) {
        outcome.End = ScanEnd::NoZoneTable;
        outcome.Error = zoneReadingProblem(zones);
        return outcome;
    }
    outcome.ZoneProblem = zoneReadingProblem(zones);
    applyStoredZones(zones, work.zones);
    QString lastFilled;  // the last stock with bars
    StockRoom room;
    // Every stock of one scan is read from one state of the database.
    ReadTransaction reading(work.db);
    for (const QString& item : items) {
        if (hooks.stockStarted) hooks.stockStarted(item);
        const StockScan scan = scanOrFail(work, stocklists::codeOf(item), choice, room);
        if (scan.ScanBarCount > 0) lastFilled = stocklists::codeOf(item);
        if (scan.SkippedRows > 0) outcome.Skipped.push_back({item, scan.SkippedRows});
        if (hooks.stockScanned) hooks.stockScanned(item, scan);
        if (!scan.Error.isEmpty()) {
            outcome.End = ScanEnd::Failed;
            outcome.FailedItem = item;
            outcome.Error = scan.Error;
            break;
        }
    }
    // The worksheet is left with the last stock with bars as an analysis of it
    // leaves it, its bar cells written too, from the same state of the database.
    // What this reading finds was told when the stock was scanned.
    const auto fillLast = [&] {
        if (!lastFilled.isEmpty())
            static_cast<void>(fillScanWorksheet(work, lastFilled, choice, room.bars, ScanSheet::Cells));
    };
    switch (outcome.End) {
    case ScanEnd::Finished:
        try {
            fillLast();
            reading.finish();
        } catch (const DbError& e) {
            outcome.End = ScanEnd::ReadNotEnded;
            outcome.Error = e.message();
        }
        break;
    case ScanEnd::Failed: try { fillLast();
        } catch (const DbError&) {
            // The scan has stopped at its own failure, which is what it reports.
        }
        break;
    case ScanEnd::NoIndicator:
    case ScanEnd::NoZoneTable:
    case ScanEnd::ReadNotEnded: break;  // set before the first stock or by the reading's end, never here
    }
    // The shared signal table is left with the signals of the last stock with bars,
    // every row its own, as an analysis of that stock would leave it.
    if (!lastFilled.isEmpty()) BuildSignalTable(work.table, work.zones, work.signalGrid);
    return outcome;
}
