#include "chart/mark_layout.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const QRect kChart(1, 1, 398, 298);

// Candles of `bars` neighbouring bars 6 pixels apart, on a zigzag between rows 60
// and 240, each 5 pixels wide and `tall` high.
std::vector<QRect> zigzag(int bars, int tall)
{
    std::vector<QRect> candles;
    for (int i = 0; i < bars; ++i) candles.emplace_back(10 + 6 * i, 60 + (i * 37) % (180 - tall), 5, tall);
    return candles;
}

struct Crowd {
    const char* name;
    int bars;
    int tall;       // the candles' height
    QSize mark;     // every point's size
    bool everyBar;  // a buy and a sell point on every bar, else a buy on every other bar
    bool room;      // room for every mark beside the candles
};

class CrowdedMarks : public ::testing::TestWithParam<Crowd> {};

// Points on neighbouring bars, each wider than a bar and some taller than the room
// beside their candle, then a candle mark on a bar that has points: every mark lies
// inside the chart and covers no other, moving to further rows and columns; where
// the chart has room beside the candles no mark covers one.
TEST_P(CrowdedMarks, EveryMarkInsideAndClearOfEveryOther)
{
    const Crowd& c = GetParam();
    const std::vector<QRect> candles = zigzag(c.bars, c.tall);
    std::vector<MarkWish> wishes;
    for (int i = 0; i < c.bars; i += c.everyBar ? 1 : 2) {
        const QRect& candle = candles[static_cast<std::size_t>(i)];
        wishes.push_back({c.mark, candle.left(), candle, false});
        if (c.everyBar) wishes.push_back({QSize(c.mark.width(), c.mark.height() / 2), candle.left(), candle, true});
    }
    const QRect& clicked = candles[static_cast<std::size_t>(c.bars / 2)];
    wishes.push_back({QSize(60, 52), clicked.left() + 2, clicked, true});  // the candle mark, last
    const std::vector<QRect> places = layoutMarks(kChart, candles, wishes);
    ASSERT_EQ(places.size(), wishes.size());
    bool clearOfCandles = true;
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].size(), wishes[i].size) << i;
        EXPECT_TRUE(kChart.contains(places[i])) << i;
        for (std::size_t k = i + 1; k < places.size(); ++k)
            EXPECT_FALSE(places[i].intersects(places[k])) << i << "," << k;
        for (const QRect& candle : candles) clearOfCandles = clearOfCandles && !places[i].intersects(candle);
    }
    if (c.room) {
        EXPECT_TRUE(clearOfCandles);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CrowdedMarks,
                         ::testing::Values(Crowd{"OtherBar", 40, 30, QSize(12, 100), false, true},
                                           Crowd{"EveryBar", 40, 30, QSize(12, 60), true, true},
                                           Crowd{"TallCandles", 40, 120, QSize(14, 60), true, false},
                                           Crowd{"TallMarks", 40, 40, QSize(12, 140), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mark with room beside its candle stands there: under it when wished, next to it
// with a gap, in its own column.
TEST(MarkLayout, AMarkWithRoomStandsBesideItsCandle)
{
    const QRect candle(100, 100, 5, 40);
    const QRect below = placeMark(kChart, {candle}, {}, {QSize(12, 50), 100, candle, false});
    EXPECT_EQ(below, QRect(100, 142, 12, 50));
    const QRect above = placeMark(kChart, {candle}, {below}, {QSize(12, 50), 100, candle, true});
    EXPECT_EQ(above, QRect(100, 48, 12, 50));
    // No room on either side in its column: the nearest column with room.
    const QRect aside = placeMark(kChart, {candle}, {below, above}, {QSize(12, 120), 100, candle, true});
    EXPECT_NE(aside.left(), 100);
    EXPECT_LT(std::abs(aside.left() - 100), 30);
    for (const QRect& r : {candle, below, above}) EXPECT_FALSE(aside.intersects(r));
    // Without a candle: from the chart's top down.
    EXPECT_EQ(placeMark(kChart, {}, {}, {QSize(12, 50), 200, QRect(), false}).topLeft(), QPoint(200, 2));
}

// A mark finds the one free corner of a crowded chart, however far from its bar;
// on a chart with no free place left it still lies inside it, covering the least.
TEST(MarkLayout, AFarFreePlaceOrTheLeastCoveredOneInside)
{
    const std::vector<QRect> crowd{QRect(1, 1, 398, 150), QRect(1, 151, 300, 148)};
    const QRect corner = placeMark(kChart, {}, crowd, {QSize(40, 100), 50, QRect(), true});
    EXPECT_TRUE(kChart.contains(corner));
    for (const QRect& m : crowd) EXPECT_FALSE(corner.intersects(m));
    const std::vector<QRect> full{QRect(1, 1, 398, 150), QRect(1, 151, 398, 148)};
    const QRect least = placeMark(kChart, {}, full, {QSize(40, 100), 50, QRect(), true});
    EXPECT_TRUE(kChart.contains(least));
    EXPECT_EQ(least.size(), QSize(40, 100));
}

}  // namespace
