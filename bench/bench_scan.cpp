// The stock scan over a whole market: 1,800 securities with ten years of daily bars
// each, every stock scanned as the scan window scans it (its last usable day, the
// bar count of the range, the range with its warm-up loaded, the six signal
// indicators computed, the signals evaluated, every bar of the range read with the
// candle patterns confirming), nothing drawn. Spans of 30 and 600 days, each beside
// its floor (scan_floor.h): one plain SQLite read of the same rows in the same order
// per stock and the same six indicators with their crossings in doubles, checked to
// find the bars a plain scan gives points on. Beside both, an independent floor
// (independent_floor.h): the same reading and indicators written as plainly as they
// go. Floors and scan run in turn; the figures are the least processor time of the
// repetitions.
// "--points=<path>" writes every point of both spans, and of a plain, a weekly and
// a monthly scan, to compare the hits of two versions.
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "platform/text_grid.h"
#include "signals/category_scan.h"

#include "bench/figure_collector.h"
#include "bench/independent_floor.h"
#include "bench/market_db.h"
#include "bench/scan_floor.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ScanCount {
    int stocks = 0;
    int points = 0;
};
ScanCount g_counts[2];
int g_floorBars[2];
IndependentFloorCount g_independent[2];

// What the scan works in over the market's database, kept for the whole program.
ScanWorkspace& workspace()
{
    static QuoteTable table;
    static TextGrid signalGrid;
    static BuySellZones zones{};
    static const IndicatorPeriods periods;
    static ScanWorkspace work{market().db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    return work;
}

ScanOutcome runScan(const ScanChoice& choice, const ScanHooks& hooks)
{
    return scanCategory(workspace(), market().items, choice, hooks);
}

void scan(benchmark::State& state, int span, ScanCount& counts)
{
    ScanChoice choice;
    choice.DaySpanStep = span;
    for (auto _ : state) {
        counts = {};
        // What the window writes into its grid: a row per stock and per point.
        ScanHooks hooks;
        hooks.stockStarted = [&](const QString&) { ++counts.stocks; };
        hooks.stockScanned = [&](const QString&, const StockScan& s) {
            counts.points += static_cast<int>(s.Points.size());
        };
        if (runScan(choice, hooks).End != ScanEnd::Finished) state.SkipWithError("the scan did not finish");
    }
}

void floor(benchmark::State& state, int span, int& bars)
{
    MarketDb& m = market();
    for (auto _ : state) bars = scanFloor(m.db, m.codes, span);
}

// The codes as plain texts, made once, outside the timing.
const std::vector<std::string>& plainCodes()
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> c;
        for (const QString& code : market().codes) c.push_back(code.toStdString());
        return c;
    }();
    return codes;
}

void independentFloor(benchmark::State& state, int span, IndependentFloorCount& count)
{
    sqlite3* db = market().db.handle();
    for (auto _ : state) count = independentScanFloor(db, plainCodes(), span);
}

void BM_ScanSpan30(benchmark::State& state) { scan(state, 30, g_counts[0]); }
void BM_ScanSpan600(benchmark::State& state) { scan(state, 600, g_counts[1]); }
void BM_FloorSpan30(benchmark::State& state) { floor(state, 30, g_floorBars[0]); }
void BM_FloorSpan600(benchmark::State& state) { floor(state, 600, g_floorBars[1]); }
void BM_IndependentFloorSpan30(benchmark::State& state) { independentFloor(state, 30, g_independent[0]); }
void BM_IndependentFloorSpan600(benchmark::State& state) { independentFloor(state, 600, g_independent[1]); }

constexpr int kRepetitions = 7;
BENCHMARK(BM_IndependentFloorSpan30)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_FloorSpan30)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_ScanSpan30)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_IndependentFloorSpan600)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_FloorSpan600)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_ScanSpan600)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);

// Whether the floor's bars with a reason are the bars a plain scan (no candle
// patterns) gives a point on, stock by stock and date by date.
bool floorFindsThePlainScansBars(int span)
{
    MarketDb& m = market();
    QStringList floorBars;
    scanFloor(m.db, m.codes, span, &floorBars);
    ScanChoice choice;
    choice.DaySpanStep = span;
    choice.WithPatterns = false;
    QStringList scanBars;
    ScanHooks hooks;
    hooks.stockScanned = [&](const QString& item, const StockScan& s) {
        const QString code = item.section(QLatin1Char(' '), 0, 0);
        for (std::size_t i = 0; i < s.Points.size(); ++i)
            if (i == 0 || s.Points[i].Bar != s.Points[i - 1].Bar)
                scanBars << code + QLatin1Char('\t') + s.Points[i].Date;
    };
    runScan(choice, hooks);
    return floorBars == scanBars;
}

// Whether the independent floor reads as many chartable rows as the scan loads, stock by stock added up.
bool independentFloorReadsTheScansRows(int span)
{
    MarketDb& m = market();
    ScanChoice choice;
    choice.DaySpanStep = span;
    long long rows = 0;
    std::vector<LoadedBar> bars;
    for (const QString& code : m.codes) {
        fillScanWorksheet(workspace(), code, choice, bars);
        rows += static_cast<long long>(bars.size());
    }
    return rows == independentScanFloor(m.db.handle(), plainCodes(), span).rows;
}

// Every point of the scans, one line each: the stock, the date, the side and the text.
void writePoints(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    struct Run {
        const char* name;
        PeriodKind kind;
        int span;
        bool patterns;
    };
    for (const Run& run : {Run{"D30K", PeriodKind::Daily, 30, true}, Run{"D600K", PeriodKind::Daily, 600, true},
                           Run{"D600", PeriodKind::Daily, 600, false}, Run{"W", PeriodKind::Weekly, 30, true},
                           Run{"M", PeriodKind::Monthly, 30, false}}) {
        ScanChoice choice;
        choice.Kind = run.kind;
        choice.DaySpanStep = run.span;
        choice.WithPatterns = run.patterns;
        ScanHooks hooks;
        hooks.stockScanned = [&](const QString& item, const StockScan& s) {
            for (const BSPoint& p : s.Points)
                out << run.name << '\t' << item << '\t' << p.Date << '\t' << (p.Kind == BSKind::Buy ? 'B' : 'S') << '\t'
                    << p.Text << '\n';
        };
        runScan(choice, hooks);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    market();
    FigureCollector collector;
    const QString pointsPath = QString::fromLocal8Bit(runTakingTurns(argc, argv, "--points=", collector));
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const int spans[2] = {30, 600};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(spans[i]);
        const double scan = collector.minCpuMs("BM_ScanSpan" + n);
        const double own = collector.minCpuMs("BM_FloorSpan" + n);
        const double independent = collector.minCpuMs("BM_IndependentFloorSpan" + n);
        std::printf("scan_1800_stocks_span_%d_cpu: %.1f ms\n", spans[i], scan);
        std::printf("scan_floor_span_%d_cpu: %.1f ms\n", spans[i], own);
        std::printf("independent_floor_span_%d_cpu: %.1f ms\n", spans[i], independent);
        std::printf("scan_over_floor_span_%d: %.2f x\n", spans[i], ratio(scan, own));
        std::printf("scan_over_independent_floor_span_%d: %.2f x\n", spans[i], ratio(scan, independent));
        std::printf("floor_over_independent_floor_span_%d: %.2f x\n", spans[i], ratio(own, independent));
    }
    std::printf("points_span_30: %d points\n", g_counts[0].points);
    std::printf("points_span_600: %d points\n", g_counts[1].points);
    std::printf("floor_bars_with_a_reason_span_30: %d bars\n", g_floorBars[0]);
    std::printf("floor_bars_with_a_reason_span_600: %d bars\n", g_floorBars[1]);
    std::printf("independent_floor_bars_with_a_reason_span_30: %lld bars\n", g_independent[0].reasonBars);
    std::printf("independent_floor_bars_with_a_reason_span_600: %lld bars\n", g_independent[1].reasonBars);
    bool same = true;
    for (const int span : {30, 600}) {
        const bool sameBars = floorFindsThePlainScansBars(span);
        std::printf("floor_same_bars_as_plain_scan_span_%d: %s\n", span, sameBars ? "yes" : "no");
        const bool sameRows = independentFloorReadsTheScansRows(span);
        std::printf("independent_floor_same_rows_as_scan_span_%d: %s\n", span, sameRows ? "yes" : "no");
        same = same && sameBars && sameRows;
    }
    if (!pointsPath.isEmpty()) writePoints(pointsPath);
    return same ? 0 : 1;
}
