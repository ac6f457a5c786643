#include "category_scan.h"

#include "chart_view.h"
#include "database.h"
#include "date_range.h"
#include "pattern_recognizers.h"
#include "period_bars.h"
#include "stock_lists.h"

namespace {

// The bars of the scan range, as a chart of the range lists them: bar b is
// worksheet row firstRow + b.
struct RangeBars {
    StkDataList Bars;
    int FirstRow = 0;
};

RangeBars rangeBars(const QString& code, const std::vector<LoadedBar>& loaded)
{
    RangeBars range;
    int row = 0;
    for (const LoadedBar& l : loaded) {
        ++row;
        if (!l.Visible) continue;
        if (range.Bars.empty()) range.FirstRow = row;
        const StockDay& d = l.Bar;
        range.Bars.push_back({code, d.Date, 0, d.Open, d.Close, d.High, d.Low, d.Volume, row});
    }
    return range;
}

StockScan scanStock(ScanWorkspace& work, const QString& code, const ScanChoice& choice)
{
    StockScan result;
    const std::optional<QDate> last = stocklists::lastUsableDay(work.db, code);
    if (!last) return result;
    result.HasDays = true;
    const QDate start = ScanRangeStart(choice.Kind, choice.DaySpanStep, *last);
    result.ScanBarCount = CountBars(work.db, choice.Kind, code, start, *last, start);
    if (result.ScanBarCount <= 0) return result;

    const BarLoad load = ReadBarsOfKind(work.db, choice.Kind, code, start.addDays(-WarmUpDays(choice.Kind)), start, *last);
    if (!load.Error.isEmpty()) {
        result.Error = load.Error;
        return result;
    }
    FillQuoteTable(work.table, load.Bars, work.owner);
    const RangeBars range = rangeBars(code, load.Bars);
    PrepareBuySellSignals(work.table, work.periods, work.db, work.zones, work.signalGrid);
    const SignalSource source{work.signalGrid, range.FirstRow, static_cast<int>(range.Bars.size()), choice.Indicators,
                              work.periods};
    BSScan scan;
    if (choice.WithPatterns) {
        const PatternReader patterns = [&range](int bar) {
            return BarPatterns{FindKType3(range.Bars, bar, QStringLiteral("3")),
                               FindKType2(range.Bars, bar, QStringLiteral("3"))};
        };
        scan = ScanBSPointsWithK(source, patterns);
    } else {
        scan = ScanBSPoints(source);
    }
    result.Points = std::move(scan.Points);
    return result;
}

}  // namespace

QDate ScanRangeStart(const QString& kind, int daySpanStep, const QDate& lastDay)
{
    if (kind == QLatin1String("W")) return lastDay.addDays(-150);
    if (kind == QLatin1String("M")) return lastDay.addDays(-900);
    return lastDay.addDays(-daySpanStep);
}

StockScan ScanStock(ScanWorkspace& work, const QString& code, const ScanChoice& choice)
{
    try {
        return scanStock(work, code, choice);
    } catch (const DbError& e) {
        StockScan failed;
        failed.Error = e.message();
        return failed;
    }
}

ScanOutcome ScanCategory(ScanWorkspace& work, const QStringList& items, const ScanChoice& choice, const ScanHooks& hooks)
{
    ScanOutcome outcome;
    if (items.isEmpty()) return outcome;
    if (!choice.Indicators.any()) return {ScanEnd::NoIndicator, {}, {}, {}};
    // The zone limits are checked once for the whole scan: every stock's analysis
    // rereads them, and a fault of the table is no fault of any stock's data.
    const StoredZones zones = ReadStoredZones(work.db);
    if (zones.tableMissing) return {ScanEnd::NoZoneTable, {}, zoneReadingProblem(zones), {}};
    outcome.ZoneProblem = zoneReadingProblem(zones);
    for (const QString& item : items) {
        if (hooks.stockStarted) hooks.stockStarted(item);
        const StockScan scan = ScanStock(work, stocklists::codeOf(item), choice);
        if (hooks.stockScanned) hooks.stockScanned(item, scan);
        if (!scan.Error.isEmpty()) {
            outcome.End = ScanEnd::Failed;
            outcome.FailedItem = item;
            outcome.Error = scan.Error;
            return outcome;
        }
    }
    return outcome;
}
