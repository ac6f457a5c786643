#include "indicators/day_limits.h"

#include <gtest/gtest.h>

namespace {

struct LimitCase {
    double close;
    int percent;
    double up;
    double down;
};

class DayLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(DayLimits, StayOnTheGridAndWithinTheLimit)
{
    const LimitCase& c = GetParam();
    EXPECT_EQ(limitUpPrice(c.close, c.percent), c.up) << c.close << " +" << c.percent << "%";
    EXPECT_EQ(limitDownPrice(c.close, c.percent), c.down) << c.close << " -" << c.percent << "%";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayLimits,
    ::testing::Values(
        // 1314.5 and 1075.5 lie between the 5 ticks; 52.173 between the 0.5 ticks.
        LimitCase{1195, 10, 1310, 1080}, LimitCase{47.43, 10, 52, 42.7}, LimitCase{51, 7, 54.5, 47.5},
        LimitCase{8.05, 7, 8.6, 7.5}, LimitCase{23.1, 7, 24.7, 21.5},
        // Limits exactly on a tick stay there.
        LimitCase{1000, 10, 1100, 900}, LimitCase{1000, 7, 1070, 930}, LimitCase{50, 10, 55, 45},
        LimitCase{100, 7, 107, 93},
        // Across the border at 5: 0.01 below, 0.05 from 5 on.
        LimitCase{4.6, 10, 5.05, 4.14}, LimitCase{4.55, 10, 5, 4.1}, LimitCase{5.5, 10, 6.05, 4.95},
        // Around 10, inside the 0.05 band.
        LimitCase{9.1, 10, 10, 8.2}, LimitCase{11.1, 10, 12.2, 10},
        // Across the border at 15: 0.05 below, 0.1 from 15 on.
        LimitCase{13.65, 10, 15, 12.3}, LimitCase{16.66, 10, 18.3, 15}, LimitCase{14.02, 7, 15, 13.05},
        // Across the border at 50: 0.1 below, 0.5 from 50 on.
        LimitCase{45.5, 10, 50, 41}, LimitCase{55.6, 10, 61, 50.5}, LimitCase{46.73, 7, 50, 43.5},
        LimitCase{53.74, 7, 57.5, 50},
        // Around 100, inside the 0.5 band.
        LimitCase{91, 10, 100, 82}, LimitCase{111.1, 10, 122, 100},
        // Across the border at 150: 0.5 below, 1 from 150 on.
        LimitCase{136.4, 10, 150, 123}, LimitCase{140.19, 7, 150, 130.5},
        // Around 500, inside the 1 band.
        LimitCase{455, 10, 500, 410}, LimitCase{555.5, 10, 611, 500},
        // Across the border at 1000: 1 below, 5 from 1000 on.
        LimitCase{909.5, 10, 1000, 819}, LimitCase{1111, 10, 1220, 1000}, LimitCase{1112, 10, 1220, 1005},
        LimitCase{934.6, 7, 1000, 870}, LimitCase{1075.27, 7, 1150, 1005},
        // Products whose double lies on the wrong side of a tick: 1.1 × 0.9 is 0.99 and
        // 1.9 × 1.1 is 2.09, on the grid themselves.
        LimitCase{1.1, 10, 1.21, 0.99}, LimitCase{1.9, 10, 2.09, 1.71}));

}  // namespace
