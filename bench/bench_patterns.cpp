// The candle and pattern recognisers over a whole category: every bar of 1,800
// stocks of 250 bars classified and tested for two-bar, three-bar and user patterns,
// as a batch scan or an automatic-mark pass does it.
#include "bench/figure_collector.h"
#include "patterns/bar_patterns.h"
#include "patterns/candle_classes.h"
#include "patterns/pattern_recognizers.h"
#include "patterns/user_patterns.h"
#include "state/tfmstk998.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {

// Each pass of a benchmark covers 1,800 × 250 = 450,000 bars, the figure main prints as
// bars_scanned.
constexpr int kStocks = 1800;
constexpr int kBars = 250;

// A random walk with candles of every kind: flat days, gaps, long and short bodies.
const std::vector<StkDataList>& stocks()
{
    // Built once on the first call; the fixed seed gives every run the same bars, and main calls
    // stocks() first so no benchmark times their making.
    static const std::vector<StkDataList> all = [] {
        std::mt19937 rng(20261214);
        std::uniform_real_distribution<double> step(-0.05, 0.05), body(-0.05, 0.05), shadow(0.0, 0.03);
        std::uniform_int_distribution<int> flat(0, 9);
        std::vector<StkDataList> out(kStocks);
        for (StkDataList& bars : out) {
            // The first close is uniform in [20, 220): a draw of 0.015 gives 20 + 200 × 0.5 = 120.
            double close = 20 + 200 * shadow(rng) / 0.03;
            for (int i = 0; i < kBars; ++i) {
                StkData::tStkData b;
                b.Code = QStringLiteral("1101");
                b.Date = QStringLiteral("2026/01/01");
                b.Open = close * (1 + step(rng));
                // One draw in ten (flat gives 0 to 9) leaves the body empty, with Close equal to
                // Open.
                b.Close = flat(rng) == 0 ? b.Open : b.Open * (1 + body(rng));
                // Shadows are never negative, so High ≥ max(Open, Close) and Low ≤ min(Open,
                // Close); a separate draw under 3, three in ten, leaves a shadow at zero.
                b.High = std::max(b.Open, b.Close) * (1 + (flat(rng) < 3 ? 0 : shadow(rng)));
                b.Low = std::min(b.Open, b.Close) * (1 - (flat(rng) < 3 ? 0 : shadow(rng)));
                b.X = 5 + 8.0 * i;
                close = b.Close;
                bars.push_back(b);
            }
        }
        return out;
    }();
    return all;
}

// Twenty stored user patterns, as a user might keep.
void fillPatternGrid(Tfmstk998& shared)
{
    const StkDataList& bars = stocks().front();
    shared.PatternGrid.setMaxCols(6);
    shared.PatternGrid.setMaxRows(20);
    // Rows 1 to 20 match at bars 10 to 200 of the first stock; column 1 stores what
    // CandleCompareCode makes of the shared slice after each call.
    for (int row = 1; row <= 20; ++row) {
        matchUserPattern(bars, 10 * row, shared.userPatternSlice());
        shared.PatternGrid.setCell(1, row, CandleCompareCode(shared.userPatternSlice()));
        shared.PatternGrid.setCell(2, row, QStringLiteral("型態%1").arg(row));
    }
}

void BM_ClassifyEveryBar(benchmark::State& state)
{
    int found = 0;
    // Counts the bars whose classification has a non-empty Code; DoNotOptimize keeps the count,
    // and so the loop, from being dropped.
    for (auto _ : state)
        for (const StkDataList& bars : stocks())
            for (const StkData::tStkData& b : bars)
                found += !classifyCandle(b.Open, b.Close, b.High, b.Low).Code.isEmpty();
    benchmark::DoNotOptimize(found);
}

void BM_TwoAndThreeBarPatterns(benchmark::State& state)
{
    int found = 0;
    for (auto _ : state)
        for (const StkDataList& bars : stocks())
            for (int i = 0; i < kBars; ++i) {
                // Both recognisers run at every index; a result counts only when its size exceeds
                // one.
                found += FindKType2(bars, i, RecognizerMode::ResultText).size() > 1;
                found += FindKType3(bars, i, RecognizerMode::ResultText).size() > 1;
            }
    benchmark::DoNotOptimize(found);
}

void BM_UserPatterns(benchmark::State& state)
{
    Tfmstk998 shared;
    fillPatternGrid(shared);
    int found = 0;
    // value_or(QString()) turns a bar with no match into an empty text, which the size test does
    // not count.
    for (auto _ : state)
        for (const StkDataList& bars : stocks())
            for (int i = 0; i < kBars; ++i)
                found += matchUserPattern(bars, i, shared.userPatternSlice()).value_or(QString()).size() > 1;
    benchmark::DoNotOptimize(found);
}

BENCHMARK(BM_ClassifyEveryBar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoAndThreeBarPatterns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserPatterns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    stocks();
    benchmark::Initialize(&argc, argv);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    // Each figure is the adjusted real time of that benchmark's iteration run, or 0 when it did
    // not run, say when --benchmark_filter left it out.
    const double classify = collector.ms("BM_ClassifyEveryBar");
    const double barPatterns = collector.ms("BM_TwoAndThreeBarPatterns");
    const double user = collector.ms("BM_UserPatterns");
    std::printf("bars_scanned: %d bars\n", kStocks * kBars);
    std::printf("classify_1800_stocks: %.3f ms\n", classify);
    std::printf("two_and_three_bar_1800_stocks: %.3f ms\n", barPatterns);
    std::printf("user_patterns_1800_stocks: %.3f ms\n", user);
    std::printf("all_recognisers_1800_stocks: %.3f ms\n", classify + barPatterns + user);
    return 0;
}
