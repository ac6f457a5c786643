// The batch pattern scan's search over a whole market: 1,800 securities with ten
// years of daily bars in a generated database, the ten default names, two-bar and
// three-bar, every security read once; each beside its floor (pattern_scan_floor.h),
// a plain SQLite read of the same days in the same order with the recogniser's
// arithmetic over them, checked to find the same hits as the scan. Floor and scan
// run in turn; the figures are the least processor time of the repetitions.
// "--hits=<path>" writes every hit of both scans, to compare two versions.
#include "bench/figure_collector.h"
#include "bench/market_db.h"
#include "bench/pattern_scan_floor.h"
#include "patterns/pattern_scan.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

int g_reads = 0;
std::size_t g_hits = 0;
int g_floorHits[2] = {0, 0};  // two-bar, three-bar

PatternScanRequest requestOf(ScanBars bars)
{
    MarketDb& m = market();
    return {scanTargetNames(defaultScanLines()), bars, m.codes, MarketDb::kFirstDay, MarketDb::kLastDay};
}

void scan(benchmark::State& state, ScanBars bars)
{
    const PatternScanRequest request = requestOf(bars);
    for (auto _ : state) {
        g_reads = 0;
        const PatternScanResult result = scanPatterns(market().db, request, [](const QString&) { ++g_reads; });
        if (bars == ScanBars::Three) g_hits = result.Hits.size();
        benchmark::DoNotOptimize(result);
    }
}

void floor(benchmark::State& state, bool threeBar)
{
    MarketDb& m = market();
    const QStringList names = scanTargetNames(defaultScanLines());
    for (auto _ : state) g_floorHits[threeBar] = patternScanFloor(m.db, m.codes, names, threeBar);
}

void BM_ScanTwoBar(benchmark::State& state) { scan(state, ScanBars::Two); }
void BM_ScanThreeBar(benchmark::State& state) { scan(state, ScanBars::Three); }
void BM_FloorTwoBar(benchmark::State& state) { floor(state, false); }
void BM_FloorThreeBar(benchmark::State& state) { floor(state, true); }

constexpr int kRepetitions = 5;
BENCHMARK(BM_FloorTwoBar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_ScanTwoBar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_FloorThreeBar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_ScanThreeBar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);

// The scan's hits as the floor lists them, in the floor's order.
QStringList hitLines(const std::vector<PatternHit>& hits)
{
    QStringList lines;
    for (const PatternHit& hit : hits) lines << hit.Code + QLatin1Char('\t') + hit.Date + QLatin1Char('\t') + hit.Name;
    lines.sort();
    return lines;
}

// Whether the floor finds every hit of the scan and no other.
bool floorFindsTheScansHits(ScanBars bars)
{
    const PatternScanRequest request = requestOf(bars);
    QStringList floorHits;
    patternScanFloor(market().db, request.Codes, request.Names, bars == ScanBars::Three, &floorHits);
    floorHits.sort();
    return floorHits == hitLines(scanPatterns(market().db, request).Hits);
}

void writeHits(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    for (const ScanBars bars : {ScanBars::Two, ScanBars::Three})
        for (const PatternHit& hit : scanPatterns(market().db, requestOf(bars)).Hits)
            out << (bars == ScanBars::Two ? "2" : "3") << '\t' << hit.Code << '\t' << hit.Date << '\t' << hit.Name
                << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    market();
    FigureCollector collector;
    const QString hitsPath = QString::fromLocal8Bit(runTakingTurns(argc, argv, "--hits=", collector));
    std::printf("securities: %d\n", MarketDb::kStocks);
    std::printf("stored_days: %d days\n", market().rows);
    std::printf("securities_read_per_scan: %d\n", g_reads);
    std::printf("three_bar_hits: %zu hits\n", g_hits);
    const auto figures = [&](const char* name, const char* scanRun, const char* floorRun) {
        const double scanMs = collector.minCpuMs(scanRun);
        const double floorMs = collector.minCpuMs(floorRun);
        std::printf("pattern_scan_%s_default_names_cpu: %.1f ms\n", name, scanMs);
        std::printf("pattern_scan_%s_floor_cpu: %.1f ms\n", name, floorMs);
        std::printf("pattern_scan_%s_over_floor: %.2f x\n", name, floorMs > 0 ? scanMs / floorMs : 0.0);
    };
    figures("two_bar", "BM_ScanTwoBar", "BM_FloorTwoBar");
    figures("three_bar", "BM_ScanThreeBar", "BM_FloorThreeBar");
    std::printf("floor_hits_two_bar: %d hits\n", g_floorHits[0]);
    std::printf("floor_hits_three_bar: %d hits\n", g_floorHits[1]);
    bool same = true;
    for (const ScanBars bars : {ScanBars::Two, ScanBars::Three}) {
        const bool sameHits = floorFindsTheScansHits(bars);
        std::printf("floor_same_hits_as_scan_%s: %s\n", bars == ScanBars::Two ? "two_bar" : "three_bar",
                    sameHits ? "yes" : "no");
        same = same && sameHits;
    }
    if (!hitsPath.isEmpty()) writeHits(hitsPath);
    return same ? 0 : 1;
}
