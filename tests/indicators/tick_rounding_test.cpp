/*
 * Pins RoundToTick on examples from each price band, whose ticks run 0.01, 0.05, 0.1, 0.5, 1 and 5
 * as the cases show (7.23 becomes 7.25, 1232 becomes 1235). It also covers negative and zero input
 * and the exact double that is returned.
 */
#include "indicators/tick_rounding.h"

#include <gtest/gtest.h>

namespace {

struct TickCase {
    double price;
    double rounded;
};

class RoundToTickCases : public ::testing::TestWithParam<TickCase> {};

TEST_P(RoundToTickCases, LandsOnTheBandsTick)
{
    EXPECT_DOUBLE_EQ(RoundToTick(GetParam().price), GetParam().rounded) << GetParam().price;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, RoundToTickCases,
    ::testing::Values(TickCase{4.567, 4.57}, TickCase{7.21, 7.2}, TickCase{7.22, 7.2}, TickCase{7.23, 7.25},
                      TickCase{7.29, 7.25}, TickCase{23.44, 23.4}, TickCase{23.45, 23.5}, TickCase{33.36, 33.4},
                      TickCase{52.1, 52}, TickCase{52.2, 52.5}, TickCase{52.9, 52.5}, TickCase{88.18, 88.5},
                      TickCase{149.97, 150}, TickCase{150, 150}, TickCase{150.4, 150}, TickCase{150.5, 151},
                      TickCase{999.6, 1000}, TickCase{1231, 1230}, TickCase{1232, 1235}, TickCase{1239.6, 1240},
                      TickCase{1500, 1500}, TickCase{14.996, 15}, TickCase{49.996, 50}, TickCase{-3.456, -3.46},
                      TickCase{0, 0}, TickCase{21.483, 21.5}, TickCase{24.717, 24.7}, TickCase{8.03, 8.05}));

// The result is computed as 12.3 plus 0.05 in double, so it equals that sum bit for bit rather
// than the double written as 12.35.
TEST(RoundToTick, TheRaisedResultIsTheDoubleSum)
{
    EXPECT_EQ(RoundToTick(12.34), 12.3 + 0.05);
    EXPECT_EQ(RoundToTick(12.34), 12.350000000000001);
}

// A remainder of 0.4 of a tick or more rounds up: 7.23 is 0.03 over 7.2 in a 0.05 band, which is
// past 0.02.
TEST(RoundToTick, TheDigitsAtTheThresholdOfEachBand)
{
    // 0.05 x 0.4 and 0.1 x 0.4 come out just above 0.02 and 0.04: digits 2 and 4 stay below.
    EXPECT_DOUBLE_EQ(RoundToTick(5.12), 5.1);
    EXPECT_DOUBLE_EQ(RoundToTick(5.13), 5.15);
    EXPECT_DOUBLE_EQ(RoundToTick(15.14), 15.1);
    EXPECT_DOUBLE_EQ(RoundToTick(15.15), 15.2);
    // 0.5 x 0.4 and 5 x 0.4 are exact: digit 2 reaches them.
    EXPECT_DOUBLE_EQ(RoundToTick(60.1), 60);
    EXPECT_DOUBLE_EQ(RoundToTick(60.2), 60.5);
    EXPECT_DOUBLE_EQ(RoundToTick(1001), 1000);
    EXPECT_DOUBLE_EQ(RoundToTick(1002), 1005);
}

}  // namespace
