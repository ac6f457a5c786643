// The worksheet's cost: ten years of daily bars with warm-up loaded and every
// indicator computed with the default periods, as a full chart build does.
#include "indicator_compute.h"
#include "indicator_periods.h"
#include "quote_table.h"

#include "figure_collector.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kBars = 3000;

void loadBars(QuoteTable& table)
{
    double close = 50;
    for (int i = 1; i <= kBars; ++i) {
        // A wandering price with a daily range, so no indicator meets a flat window.
        const double open = close;
        close = std::max(5.0, close * (1 + 0.03 * std::sin(i * 0.7) * std::cos(i * 0.13)));
        const double high = std::max(open, close) * 1.01;
        const double low = std::min(open, close) * 0.99;
        table.AddQuoteRow(i, QStringLiteral("2014/01/01"), open, close, high, low, 1000 + (i * 37) % 5000);
    }
}

void computeAll(QuoteTable& table, const IndicatorPeriods& p) { ComputeIndicators(table, kEveryIndicator, p); }

void BM_LoadBars(benchmark::State& state)
{
    QuoteTable table;
    for (auto _ : state) {
        loadBars(table);
        benchmark::DoNotOptimize(table.lastRow());
    }
}

void BM_ComputeAll(benchmark::State& state)
{
    QuoteTable table;
    loadBars(table);
    const IndicatorPeriods periods;
    for (auto _ : state) {
        computeAll(table, periods);
        benchmark::DoNotOptimize(table.KDMax);
    }
}

void BM_FullWorksheet(benchmark::State& state)
{
    QuoteTable table;
    const IndicatorPeriods periods;
    for (auto _ : state) {
        loadBars(table);
        computeAll(table, periods);
        benchmark::DoNotOptimize(table.KDMax);
    }
}

BENCHMARK(BM_LoadBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto figure = [&](const char* name) { return collector.ms(name); };
    std::printf("load_3000_bars: %.3f ms\n", figure("BM_LoadBars"));
    std::printf("all_indicators_3000_rows: %.3f ms\n", figure("BM_ComputeAll"));
    std::printf("full_worksheet_3000_bars: %.3f ms\n", figure("BM_FullWorksheet"));
    std::printf("full_worksheet_per_bar: %.3f us\n", figure("BM_FullWorksheet") * 1000.0 / kBars);
    return 0;
}
