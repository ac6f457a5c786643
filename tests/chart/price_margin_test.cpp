/*
 * Tests the two price margin buttons, "大" (enlargeMargin) and "小" (shrinkMargin). Each press moves
 * a margin factor, owned by the caller, by 0.2 within 0 to 1 and reports one of three results: a
 * redraw, a clamp at a bound, or an ignored press because of the chart mode.
 */
#include "chart/price_margin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    double margin;
    MarginStep result;
};

// Presses the button the given number of times in one mode and records k after each press with its
// result, so a test can check the whole sequence.
std::vector<Step> press(MarginStep (*button)(double&, ChartMode), double& k, int times, ChartMode mode)
{
    std::vector<Step> steps;
    for (int i = 0; i < times; ++i) {
        const MarginStep r = button(k, mode);
        steps.push_back({k, r});
    }
    return steps;
}

TEST(PriceMargin, FivePressesOfSmallFromZeroThenTheBound)
{
    double k = 0;
    const std::vector<Step> steps = press(shrinkMargin, k, 6, ChartMode::Wave);
    // The 0.2 steps add up in doubles, so the third is 0.6000000000000001; the fifth reaches
    // exactly 1.0, and the sixth is held there and reports Clamped.
    const double expected[] = {0.2, 0.4, 0.6000000000000001, 0.8, 1.0, 1.0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(steps[i].margin, expected[i]) << i;  // exactly these doubles
        EXPECT_EQ(steps[i].result, i < 5 ? MarginStep::Redraw : MarginStep::Clamped) << i;
    }
}

TEST(PriceMargin, FivePressesOfLargeFromOneThenTheBound)
{
    double k = 1;
    const std::vector<Step> steps = press(enlargeMargin, k, 6, ChartMode::Wave);
    // Subtracting from 1 leaves 5.55e-17 after five presses, still a Redraw; the sixth would go
    // below 0 and is held at 0.
    const double expected[] = {0.8, 0.6000000000000001, 0.4000000000000001, 0.20000000000000007, 5.551115123125783e-17,
                               0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(steps[i].margin, expected[i]) << i;
        EXPECT_EQ(steps[i].result, i < 5 ? MarginStep::Redraw : MarginStep::Clamped) << i;
    }
}

TEST(PriceMargin, LargeAtZeroRedrawsNothing)
{
    double k = 0;
    EXPECT_EQ(enlargeMargin(k, ChartMode::View), MarginStep::Clamped);
    EXPECT_EQ(k, 0);
}

TEST(PriceMargin, ModesThatDoNotChangeTheMargin)
{
    // "大" acts in the view and wave modes, "小" in the wave mode only.
    for (ChartMode mode : {ChartMode::None, ChartMode::Draw, ChartMode::Delete, ChartMode::Resize, ChartMode::Move,
                           ChartMode::Edit, ChartMode::TakenUp}) {
        double k = 0.4;
        EXPECT_EQ(enlargeMargin(k, mode), MarginStep::Ignored) << static_cast<int>(mode);
        EXPECT_EQ(shrinkMargin(k, mode), MarginStep::Ignored) << static_cast<int>(mode);
        EXPECT_EQ(k, 0.4);
    }
    double k = 0.4;
    // In View mode only enlargeMargin acts: shrinking leaves 0.4 as it is, while enlarging steps
    // it to 0.2.
    EXPECT_EQ(shrinkMargin(k, ChartMode::View), MarginStep::Ignored);
    EXPECT_EQ(k, 0.4);
    EXPECT_EQ(enlargeMargin(k, ChartMode::View), MarginStep::Redraw);
    EXPECT_EQ(k, 0.2);
}

}  // namespace
