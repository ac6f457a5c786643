// The placement of the chart's marks and floating panels ends, whatever it is fed:
// sizes and places at the ends of the int range, negative sizes, a search step of
// zero. Each placement runs on a thread of its own with a time limit, so that one
// that would loop for good fails instead of hanging the suite.
#include "chart/floating_panels.h"
#include "chart/mark_layout.h"
#include "chart/mark_space.h"
#include "tests/support/ends_within.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 5s;
const QRect kChart(1, 1, 398, 298);
const QRect kEverything(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX));
const QRect kHuge(QPoint(-(1 << 29), -(1 << 29)), QPoint(1 << 29, 1 << 29));
const QRect kWidest(QPoint(1 - (1 << 30), 1 - (1 << 30)), QPoint((1 << 30) - 1, (1 << 30) - 1));

struct MarkCase {
    const char* name;
    QRect chart;
    std::vector<QRect> candles;
    std::vector<QRect> marks;
    MarkWish wish;
};

const MarkCase kMarkCases[] = {
    {"WidestChartFull", kWidest, {kEverything}, {kWidest}, {QSize(12, 40), 0, {}, true, {}}},
    {"HugeChartFull", kHuge, {kHuge}, {kHuge}, {QSize(12, 40), 100, {}, true, {}}},
    {"MarkAtTheRangesEnd",
     kChart,
     {QRect(INT_MAX - 5, 0, 5, 5)},
     {QRect(QPoint(0, INT_MIN), QPoint(INT_MAX, 5))},
     {QSize(12, 40), INT_MAX, QRect(QPoint(INT_MAX - 3, INT_MIN), QPoint(INT_MAX, INT_MAX)), true, {}}},
    {"NegativeSize",
     kChart,
     {QRect(10, 10, 5, 200)},
     {QRect(0, 0, 400, 150)},
     {QSize(-(1 << 30), 40), 0, {}, true, {}}},
    {"SizeOfTheWholeRange", kChart, {}, {QRect(0, 0, 400, 300)}, {QSize(INT_MAX, INT_MAX), INT_MIN, {}, false, {}}},
    {"ColumnsAtTheRangesEnds", kHuge, {}, {kHuge}, {QSize(12, 40), 0, {}, true, ColumnSpan{INT_MIN, INT_MAX}}},
};

class BoundedMarkPlacement : public ::testing::TestWithParam<MarkCase> {};

// Every place given lies in the raster the chart has there, at the size asked.
TEST_P(BoundedMarkPlacement, EndsAndGivesAPlaceOnlyForAMarkSize)
{
    const MarkCase c = GetParam();
    const auto placed = endsWithin(kLimit, [c] { return placeMark(c.chart, c.candles, c.marks, c.wish); });
    ASSERT_TRUE(placed) << "the placement did not end";
    if (!isMarkSize(c.wish.size)) {
        EXPECT_FALSE(*placed);
        return;
    }
    ASSERT_TRUE(*placed);
    EXPECT_EQ((*placed)->size(), c.wish.size);
    EXPECT_TRUE((*placed)->intersects(c.chart));
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundedMarkPlacement, ::testing::ValuesIn(kMarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The last resort's grid ends at any step, a step of none or below included.
TEST(BoundedMarkPlacement, TheLeastCoveredPlaceEndsAtAnyStep)
{
    for (const int step : {0, -4, INT_MIN, INT_MAX}) {
        const auto placed = endsWithin(kLimit, [step] {
            return leastCovering(kChart, QSize(40, 100), QPoint(50, 50), step, {QRect(0, 0, 400, 300)});
        });
        ASSERT_TRUE(placed) << "step " << step;
        ASSERT_TRUE(*placed) << "step " << step;
        EXPECT_TRUE(kChart.contains(**placed)) << "step " << step;
    }
}

// A label slid past places that reach the end of the range ends, where it was or
// past them.
TEST(BoundedMarkPlacement, ALabelSlidPastPlacesAtTheRangesEndEnds)
{
    const std::vector<QRect> taken{QRect(QPoint(-1000, 0), QPoint(INT_MAX, 10)), kEverything};
    const auto slid = endsWithin(kLimit, [taken] { return slidePast(QRect(0, 0, 10, 10), taken); });
    ASSERT_TRUE(slid) << "the slide did not end";
}

// On a real picture, a mark of no size or one beyond the raster takes nothing and
// is placed nowhere.
TEST(BoundedMarkPlacement, AMarkWithNoSizeTakesNoPlace)
{
    for (const QSize size : {QSize(0, 10), QSize(-5, 10), QSize(10, INT_MIN), QSize(INT_MAX, INT_MAX)}) {
        const auto marks = endsWithin(kLimit, [size] {
            Canvas chart(400, 300);
            MarkSpace space;
            const QRect taken = space.take(chart, size, 10, 10, true, QStringLiteral("t")).mark;
            const bool clear = space.takeClear(chart, size, 10, 10, true, QStringLiteral("c")).has_value();
            return std::make_pair(taken, clear || !space.marks(chart).empty());
        });
        ASSERT_TRUE(marks) << size.width() << "x" << size.height();
        EXPECT_TRUE(marks->first.isEmpty()) << size.width() << "x" << size.height();
        EXPECT_FALSE(marks->second) << size.width() << "x" << size.height();
    }
}

// Floating panels in rooms of any size, with marks and sizes at the ends of the
// range, get one place each in bounded time.
TEST(BoundedPanelPlacement, RoomsOfAnySizeEnd)
{
    const std::vector<PanelToPlace> panels{
        {{300, 210}, {40, 60}}, {{INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}, {{-200, -170}, {350, 60}}};
    for (const QRect& chart : {kHuge, kEverything, QRect(0, 0, 1 << 24, 1 << 24)}) {
        PanelRoom room{chart, chart, {QRect(0, 0, 100, 100)}, {chart, QRect(5, 5, 1 << 30, 20)}};
        const auto places = endsWithin(kLimit, [room, panels] { return placeFloatingPanels(room, panels); });
        ASSERT_TRUE(places) << chart.width();
        EXPECT_EQ(places->size(), panels.size());
    }
}

}  // namespace
