// The stock scan over a whole market: 1,800 securities with ten years of daily bars
// each, every stock scanned as the scan window scans it (its last usable day, the
// bar count of the range, the range with its warm-up loaded, the six signal
// indicators computed, the signals evaluated, every bar of the range read with the
// candle patterns confirming), nothing drawn. Spans of 30 and 600 days, each beside
// its floor (scan_floor.h): one plain SQLite read of the same rows in the same order
// per stock and the same six indicators with their crossings in doubles, checked to
// find the bars a plain scan gives points on. Floor and scan run in turn; the
// figures are the least processor time of the repetitions.
// "--points=<path>" writes every point of both spans, and of a plain, a weekly and
// a monthly scan, to compare the hits of two versions.
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "platform/text_grid.h"
#include "signals/category_scan.h"

#include "bench/figure_collector.h"
#include "bench/market_db.h"
#include "bench/scan_floor.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

struct ScanCount {
    int stocks = 0;
    int points = 0;
};
ScanCount g_counts[2];
int g_floorBars[2];

ScanOutcome runScan(const ScanChoice& choice, const ScanHooks& hooks)
{
    MarketDb& m = market();
    static QuoteTable table;
    static TextGrid signalGrid;
    static BuySellZones zones{};
    static const IndicatorPeriods periods;
    static const QuoteTable::Owner owner = QuoteTable::newQuoteOwner();
    ScanWorkspace work{m.db, table, owner, signalGrid, zones, periods};
    return ScanCategory(work, m.items, choice, hooks);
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
    for (auto _ : state) bars = ScanFloor(m.db, m.codes, span);
}

void BM_ScanSpan30(benchmark::State& state) { scan(state, 30, g_counts[0]); }
void BM_ScanSpan600(benchmark::State& state) { scan(state, 600, g_counts[1]); }
void BM_FloorSpan30(benchmark::State& state) { floor(state, 30, g_floorBars[0]); }
void BM_FloorSpan600(benchmark::State& state) { floor(state, 600, g_floorBars[1]); }

constexpr int kRepetitions = 5;
BENCHMARK(BM_FloorSpan30)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_ScanSpan30)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_FloorSpan600)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_ScanSpan600)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);

// Whether the floor's bars with a reason are the bars a plain scan (no candle
// patterns) gives a point on, stock by stock and date by date.
bool floorFindsThePlainScansBars(int span)
{
    MarketDb& m = market();
    QStringList floorBars;
    ScanFloor(m.db, m.codes, span, &floorBars);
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

// Every point of the scans, one line each: the stock, the date, the side and the text.
void writePoints(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    struct Run {
        const char* name;
        QString kind;
        int span;
        bool patterns;
    };
    for (const Run& run : {Run{"D30K", QStringLiteral("D"), 30, true}, Run{"D600K", QStringLiteral("D"), 600, true},
                           Run{"D600", QStringLiteral("D"), 600, false}, Run{"W", QStringLiteral("W"), 30, true},
                           Run{"M", QStringLiteral("M"), 30, false}}) {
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
    const double scan30 = collector.minCpuMs("BM_ScanSpan30");
    const double scan600 = collector.minCpuMs("BM_ScanSpan600");
    const double floor30 = collector.minCpuMs("BM_FloorSpan30");
    const double floor600 = collector.minCpuMs("BM_FloorSpan600");
    std::printf("scan_1800_stocks_span_30_cpu: %.1f ms\n", scan30);
    std::printf("scan_floor_span_30_cpu: %.1f ms\n", floor30);
    std::printf("scan_over_floor_span_30: %.2f x\n", floor30 > 0 ? scan30 / floor30 : 0.0);
    std::printf("scan_1800_stocks_span_600_cpu: %.1f ms\n", scan600);
    std::printf("scan_floor_span_600_cpu: %.1f ms\n", floor600);
    std::printf("scan_over_floor_span_600: %.2f x\n", floor600 > 0 ? scan600 / floor600 : 0.0);
    std::printf("points_span_30: %d points\n", g_counts[0].points);
    std::printf("points_span_600: %d points\n", g_counts[1].points);
    std::printf("floor_bars_with_a_reason_span_30: %d bars\n", g_floorBars[0]);
    std::printf("floor_bars_with_a_reason_span_600: %d bars\n", g_floorBars[1]);
    bool same = true;
    for (const int span : {30, 600}) {
        const bool sameBars = floorFindsThePlainScansBars(span);
        std::printf("floor_same_bars_as_plain_scan_span_%d: %s\n", span, sameBars ? "yes" : "no");
        same = same && sameBars;
    }
    if (!pointsPath.isEmpty()) writePoints(pointsPath);
    return same ? 0 : 1;
}
