// The batch pattern scan's search over a whole market: 1,800 securities with ten
// years of daily bars in a generated database, the ten default names, two-bar and
// three-bar, every security read once.
#include "figure_collector.h"
#include "market_db.h"
#include "pattern_scan.h"

#include <cstdio>

namespace {

int g_reads = 0;
std::size_t g_hits = 0;

void scan(benchmark::State& state, ScanBars bars)
{
    MarketDb& m = market();
    const PatternScanRequest request{ScanTargetNames(DefaultScanLines()), bars, m.codes, MarketDb::kFirstDay,
                                     MarketDb::kLastDay};
    for (auto _ : state) {
        g_reads = 0;
        const PatternScanResult result = ScanPatterns(m.db, request, [](const QString&) { ++g_reads; });
        g_hits = result.Hits.size();
        benchmark::DoNotOptimize(result);
    }
}

void BM_ScanTwoBar(benchmark::State& state) { scan(state, ScanBars::Two); }
void BM_ScanThreeBar(benchmark::State& state) { scan(state, ScanBars::Three); }

BENCHMARK(BM_ScanTwoBar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanThreeBar)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    market();
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    std::printf("securities: %d\n", MarketDb::kStocks);
    std::printf("stored_days: %d days\n", market().rows);
    std::printf("securities_read_per_scan: %d\n", g_reads);
    std::printf("three_bar_hits: %zu hits\n", g_hits);
    std::printf("pattern_scan_two_bar_default_names: %.1f ms\n", collector.ms("BM_ScanTwoBar/iterations:3"));
    std::printf("pattern_scan_three_bar_default_names: %.1f ms\n", collector.ms("BM_ScanThreeBar/iterations:3"));
    return 0;
}
