// The stock scan over a whole market: 1,800 securities with ten years of daily bars
// each, every stock scanned as the scan window scans it (its last usable day, the
// bar count of the range, the range with its warm-up loaded, the six signal
// indicators computed, the signal table built, every bar of the range read with the
// candle patterns confirming), nothing drawn. Spans of 30 and 600 days.
#include "category_scan.h"
#include "indicator_periods.h"
#include "quote_table.h"
#include "text_grid.h"

#include "figure_collector.h"
#include "market_db.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct ScanCount {
    int stocks = 0;
    int points = 0;
};
ScanCount g_counts[2];

void scan(benchmark::State& state, int span, ScanCount& counts)
{
    MarketDb& m = market();
    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{m.db, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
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
        const ScanOutcome outcome = ScanCategory(work, m.items, choice, hooks);
        if (outcome.End != ScanEnd::Finished) state.SkipWithError("the scan did not finish");
    }
}

void BM_ScanSpan30(benchmark::State& state) { scan(state, 30, g_counts[0]); }
void BM_ScanSpan600(benchmark::State& state) { scan(state, 600, g_counts[1]); }

BENCHMARK(BM_ScanSpan30)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanSpan600)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    market();
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    std::printf("scan_1800_stocks_span_30: %.1f ms\n", collector.ms("BM_ScanSpan30/iterations:3"));
    std::printf("scan_1800_stocks_span_600: %.1f ms\n", collector.ms("BM_ScanSpan600/iterations:3"));
    std::printf("points_span_30: %d points\n", g_counts[0].points);
    std::printf("points_span_600: %d points\n", g_counts[1].points);
    return 0;
}
