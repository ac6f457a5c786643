#include "calculators/axis_fit.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr double kMost = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The ticks as the chart computes them, up to one past max; a walk that has not
// passed max after a hundred ticks stops there.
std::vector<double> chartTicks(const AxisLayout& a)
{
    std::vector<double> ticks;
    switch (a.ticks) {
    case TickPlacement::Fixed:
        for (int i = 0; i < a.count; ++i) ticks.push_back(a.min + i * (a.max - a.min) / (a.count - 1));
        break;
    case TickPlacement::Dynamic:
        // Its minor ticks start at the tick at or below min.
        for (double t = a.anchor - std::ceil((a.anchor - a.min) / a.interval) * a.interval;
             ticks.size() < 100 && (ticks.empty() || ticks.back() <= a.max); t += a.interval)
            ticks.push_back(t);
        break;
    }
    return ticks;
}

struct Case {
    double low;
    double high;
    AxisFit fit;
};

class AxisFitCases : public testing::TestWithParam<Case> {};

// A range is laid out on a few finite ticks that hold it, or refused: none is
// handed on whose ticks would be walked without end, and none whose ticks would
// read alike.
TEST_P(AxisFitCases, HoldsTheRangeOnFewFiniteTicksOrRefusesIt)
{
    const Case& c = GetParam();
    SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high);
    const AxisFitting fitting = fitRange(c.low, c.high);
    ASSERT_EQ(fitting.fit, c.fit);
    if (fitting.fit != AxisFit::Fits) return;
    const AxisLayout& a = fitting.layout;
    EXPECT_LE(a.min, c.low);
    EXPECT_GE(a.max, c.high);
    EXPECT_LT(a.min, a.max);
    const std::vector<double> ticks = chartTicks(a);
    EXPECT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), static_cast<std::size_t>(kMostAxisTicks));
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_TRUE(std::isfinite(ticks[i])) << i;
        if (i > 0) {
            EXPECT_GT(ticks[i], ticks[i - 1]) << i;
        }
    }
    if (a.ticks == TickPlacement::Dynamic) {
        EXPECT_LE(ticks.front(), a.min);
        EXPECT_GT(ticks.back(), a.max);
    }
    // The ticks as they are labelled: within the range, each reading apart.
    const std::vector<AxisTick> labelled = axisTicks(a);
    ASSERT_GE(labelled.size(), 2u);
    for (std::size_t i = 0; i < labelled.size(); ++i) {
        EXPECT_GE(labelled[i].value, a.min) << i;
        EXPECT_LE(labelled[i].value, a.max) << i;
        EXPECT_FALSE(labelled[i].label.isEmpty()) << i;
        if (i > 0) {
            EXPECT_NE(labelled[i].label, labelled[i - 1].label) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisFitCases,
    testing::Values(
        // Ordinary ranges, a single value of either sign, no points at all.
        Case{0, 1, AxisFit::Fits}, Case{-3, 7, AxisFit::Fits}, Case{2, 9.2, AxisFit::Fits}, Case{5, 5, AxisFit::Fits},
        Case{-5, -5, AxisFit::Fits}, Case{0, 0, AxisFit::Fits}, Case{kInf, -kInf, AxisFit::Fits},
        // Huge spans across zero: steps of 5E307 from zero reach an infinity
        // before they pass the far end (-1.4E308 and lower), on either side.
        Case{-1.3e308, 16.4, AxisFit::Fits}, Case{-1.4e308, 16.4, AxisFit::TooWide},
        Case{-1.5e308, 16.4, AxisFit::TooWide}, Case{-kMost, 16.4, AxisFit::TooWide},
        Case{-16.4, 1.3e308, AxisFit::Fits}, Case{-16.4, 1.5e308, AxisFit::TooWide},
        Case{-16.4, kMost, AxisFit::TooWide}, Case{0, 1e308, AxisFit::Fits}, Case{-1e308, 0, AxisFit::Fits},
        Case{-8e307, 8e307, AxisFit::Fits}, Case{-1e308, 1e308, AxisFit::TooWide},
        Case{-kMost, kMost, AxisFit::TooWide},
        // Huge values of one sign, at either end of the numbers.
        Case{1e308, 1.7e308, AxisFit::TooWide}, Case{-1.7e308, -1e308, AxisFit::TooWide},
        Case{1e308, 1e308, AxisFit::Fits}, Case{-1e308, -1e308, AxisFit::Fits}, Case{kMost, kMost, AxisFit::TooWide},
        Case{-kMost, -kMost, AxisFit::TooWide}, Case{1e300, 1e300 * (1 + 1e-15), AxisFit::Fits},
        Case{kMost / 2, kMost / 2 * (1 + 1e-15), AxisFit::Fits},
        // Ends a few units of the last place apart, which a round step would
        // lay out inside them, and large values whose ticks would read alike:
        // one value to a reader.
        Case{0.11, 0.11000000000000003, AxisFit::Fits}, Case{30.909999999999997, 30.910000000000004, AxisFit::Fits},
        Case{-1.8598441129621834e-35, -1.8598441129621826e-35, AxisFit::Fits}, Case{1e17, 1e17 + 16, AxisFit::Fits},
        Case{1e17, 1e17 + 1000, AxisFit::Fits}, Case{-1e17 - 16, -1e17, AxisFit::Fits},
        // Tiny spans: apart by more than the smallest number of full precision, or not.
        Case{0, 1e-300, AxisFit::Fits}, Case{-1e-300, 0, AxisFit::Fits}, Case{0, 1e-307, AxisFit::TooNarrow},
        Case{0, 4.9e-324, AxisFit::TooNarrow}, Case{-1e-323, 0, AxisFit::TooNarrow},
        // No numbers.
        Case{kNan, 1, AxisFit::TooWide}, Case{0, kNan, AxisFit::TooWide}, Case{-kInf, 0, AxisFit::TooWide},
        Case{0, kInf, AxisFit::TooWide}));

// Each tick reads the round number it stands for, never the residue of the sums
// that reach it; ticks that would read alike are laid out as one value.
TEST(AxisTicks, ReadTheRoundNumbersTheyStandFor)
{
    struct Labels {
        double low;
        double high;
        QStringList labels;
    };
    const Labels cases[] = {
        {-0.05, 0.1, {"-0.1", "-0.05", "0", "0.05", "0.1", "0.15"}},
        {-0.20007, 0.09012, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2"}},
        {-0.01377, 0.02624, {"-0.02", "-0.01", "0", "0.01", "0.02", "0.03"}},
        {0, 0, {"-0.01", "-0.005", "0", "0.005", "0.01"}},
        {1000000.1,
         1000000.5,
         {"1000000", "1000000.1", "1000000.2", "1000000.3", "1000000.4", "1000000.5", "1000000.6"}},
        // One value to a reader: centred on it.
        {1e17, 1e17 + 16, {"4E16", "6E16", "8E16", "1E17", "1.2E17", "1.4E17", "1.6E17"}},
        {0.11, 0.11000000000000003, {"0.05", "0.1", "0.15", "0.2"}},
        // Ends closer than a chart can draw apart, near 1 and near 0.
        {1, 1 + 1e-13, {"0.5", "1", "1.5", "2"}},
        {1e-20, 3e-20, {"-0.01", "-0.005", "0", "0.005", "0.01"}},
        // A huge range laid out by steps from zero.
        {-1.3e308, 16.4, {"-1E308", "-5E307", "0"}},
    };
    for (const Labels& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high);
        const AxisFitting fitting = fitRange(c.low, c.high);
        ASSERT_EQ(fitting.fit, AxisFit::Fits);
        QStringList labels;
        for (const AxisTick& t : axisTicks(fitting.layout)) labels << t.label;
        EXPECT_EQ(labels, c.labels) << labels.join(QLatin1Char(' ')).toStdString();
    }
}

}  // namespace
