#include "chart/bar_readout.h"
#include "chart/mark_space.h"
#include "chart/pane_readings.h"

#include <gtest/gtest.h>

namespace {

Canvas blank(int width, int height)
{
    Canvas c(width, height);
    c.rectangle(0, 0, width, height);
    return c;
}

// Marks of neighbouring bars, wider than a bar, stack above their candles without
// covering each other or any candle; one with no room above goes below.
TEST(MarkSpace, NeighbouringMarksStackClearOfEachOtherAndTheCandles)
{
    Canvas chart = blank(200, 300);
    MarkSpace space;
    std::vector<QRect> candles;
    for (int i = 0; i < 5; ++i) {
        candles.emplace_back(10 + 6 * i, 150 + 3 * i, 5, 40);
        space.addCandle(chart, candles.back());
    }
    std::vector<QRect> marks;
    for (int i = 0; i < 5; ++i) {
        const MarkSpace::Placement p =
            space.take(chart, QSize(14, 40), 10 + 6 * i, 12 + 6 * i, true, QStringLiteral("name %1").arg(i));
        EXPECT_EQ(p.candle, candles[static_cast<std::size_t>(i)]);
        marks.push_back(p.mark);
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_TRUE(chart.image().rect().contains(marks[i])) << i;
        for (const QRect& c : candles) EXPECT_FALSE(marks[i].intersects(c)) << i;
        for (std::size_t k = i + 1; k < marks.size(); ++k) EXPECT_FALSE(marks[i].intersects(marks[k])) << i << k;
    }
    EXPECT_LT(marks[0].bottom(), candles[0].top());
    EXPECT_EQ(space.marks(chart), marks);

    // No room above a candle at the top: the mark goes under it.
    space.addCandle(chart, QRect(150, 5, 5, 20));
    const QRect under = space.take(chart, QSize(14, 40), 150, 152, true, QStringLiteral("top")).mark;
    EXPECT_GT(under.top(), 24);
}

TEST(MarkSpace, TheSameMarkDrawnAgainKeepsItsPlaceAndANewDrawingStartsEmpty)
{
    Canvas chart = blank(100, 200);
    MarkSpace space;
    space.addCandle(chart, QRect(20, 100, 5, 30));
    const QRect first = space.take(chart, QSize(12, 30), 20, 22, true, QStringLiteral("a")).mark;
    EXPECT_EQ(space.take(chart, QSize(12, 30), 20, 22, true, QStringLiteral("a")).mark, first);
    EXPECT_NE(space.take(chart, QSize(12, 30), 20, 22, true, QStringLiteral("b")).mark, first);
    EXPECT_EQ(space.marks(chart).size(), 2u);
    chart.rectangle(0, 0, 100, 200);  // the chart drawn anew
    EXPECT_TRUE(space.marks(chart).empty());
    EXPECT_TRUE(space.isFree(chart, QRect(0, 0, 100, 200)));
}

// The price scale's labels stand at the chart's left edge, where the first bars'
// marks want to go: a mark keeps off them, inside the chart, while the memo may
// cover them (they are no marks).
TEST(MarkSpace, MarksKeepOffTheScaleLabels)
{
    Canvas chart = blank(200, 300);
    MarkSpace space;
    const QRect candle(6, 150, 5, 40);
    space.addCandle(chart, candle);
    std::vector<QRect> labels;
    for (int row = 5; row < 290; row += 70) {
        labels.emplace_back(5, row, 25, 12);
        space.addScaleLabel(chart, labels.back());
    }
    const QRect mark = space.take(chart, QSize(14, 60), 6, 8, true, QStringLiteral("first bar")).mark;
    EXPECT_TRUE(MarkSpace::chartOf(chart).contains(mark));
    for (const QRect& l : labels) EXPECT_FALSE(mark.intersects(l)) << l.y();
    EXPECT_FALSE(mark.intersects(candle));
    EXPECT_EQ(space.marks(chart), std::vector<QRect>{mark});
    EXPECT_FALSE(space.isFree(chart, labels.front()));
    chart.rectangle(0, 0, 200, 300);  // the chart drawn anew
    EXPECT_TRUE(space.isFree(chart, labels.front()));
}

// A chart picture of 400 x 300 whose marks stand inside kChart.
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
    Canvas chart = blank(400, 300);
    ASSERT_EQ(MarkSpace::chartOf(chart), kChart);
    MarkSpace space;
    const std::vector<QRect> candles = zigzag(c.bars, c.tall);
    for (const QRect& candle : candles) space.addCandle(chart, candle);
    std::vector<QSize> sizes;
    std::vector<QRect> places;
    const auto take = [&](QSize size, const QRect& candle, int left, bool above) {
        const MarkSpace::Placement p =
            space.take(chart, size, left, candle.left() + 2, above, QStringLiteral("mark %1").arg(places.size()));
        EXPECT_EQ(p.candle, candle) << places.size();
        sizes.push_back(size);
        places.push_back(p.mark);
    };
    for (int i = 0; i < c.bars; i += c.everyBar ? 1 : 2) {
        const QRect& candle = candles[static_cast<std::size_t>(i)];
        take(c.mark, candle, candle.left(), false);
        if (c.everyBar) take(QSize(c.mark.width(), c.mark.height() / 2), candle, candle.left(), true);
    }
    const QRect& clicked = candles[static_cast<std::size_t>(c.bars / 2)];
    take(QSize(60, 52), clicked, clicked.left() + 2, true);  // the candle mark, last
    EXPECT_EQ(space.marks(chart), places);
    bool clearOfCandles = true;
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].size(), sizes[i]) << i;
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
TEST(MarkSpace, AMarkWithRoomStandsBesideItsCandle)
{
    Canvas chart = blank(400, 300);
    MarkSpace space;
    const QRect candle(100, 100, 5, 40);
    space.addCandle(chart, candle);
    const auto take = [&](QSize size, int left, bool above, const QString& what) {
        return space.take(chart, size, left, left + 2, above, what).mark;
    };
    const QRect below = take(QSize(12, 50), 100, false, QStringLiteral("below"));
    EXPECT_EQ(below, QRect(100, 142, 12, 50));
    const QRect above = take(QSize(12, 50), 100, true, QStringLiteral("above"));
    EXPECT_EQ(above, QRect(100, 48, 12, 50));
    // No room on either side in its column: the nearest column with room.
    const QRect aside = take(QSize(12, 120), 100, true, QStringLiteral("aside"));
    EXPECT_NE(aside.left(), 100);
    EXPECT_LT(std::abs(aside.left() - 100), 30);
    for (const QRect& r : {candle, below, above}) EXPECT_FALSE(aside.intersects(r));
    // Without a candle: from the chart's top down.
    EXPECT_EQ(take(QSize(12, 50), 200, false, QStringLiteral("no candle")).topLeft(), QPoint(200, 2));
}

// A mark finds the one free corner of a crowded chart, however far from its bar;
// on a chart with no free place left it still lies inside it, covering the least.
TEST(MarkSpace, AFarFreePlaceOrTheLeastCoveredOneInside)
{
    Canvas chart = blank(400, 300);
    MarkSpace space;
    for (const QRect& label : {QRect(1, 1, 398, 150), QRect(1, 151, 300, 148)}) space.addLabel(chart, label);
    const QRect corner = space.take(chart, QSize(40, 100), 50, 50, true, QStringLiteral("corner")).mark;
    EXPECT_TRUE(kChart.contains(corner));
    EXPECT_TRUE(QRect(301, 151, 98, 148).contains(corner));

    chart.rectangle(0, 0, 400, 300);  // drawn anew
    const std::vector<QRect> full{QRect(1, 1, 398, 150), QRect(1, 151, 398, 148)};
    for (const QRect& label : full) space.addLabel(chart, label);
    const QRect least = space.take(chart, QSize(40, 100), 50, 50, true, QStringLiteral("least")).mark;
    EXPECT_TRUE(kChart.contains(least));
    EXPECT_EQ(least, QRect(50, 1, 40, 100)) << "every place covers as much: the mark's own column";
}

// Readings over a pane: in rows at its top right, never in the axis-label strip at
// its left, never past its edges; what finds no room is left out.
TEST(PaneReadings, RowsAtTheTopRightInsideThePane)
{
    const QRect pane(10, 400, 300, 60);
    const std::vector<QSize> sizes{{90, 16}, {90, 16}, {80, 16}, {80, 16}};
    const auto at = placePaneReadings(pane, sizes);
    ASSERT_EQ(at.size(), sizes.size());
    std::vector<QRect> placed;
    for (std::size_t i = 0; i < at.size(); ++i) {
        ASSERT_TRUE(at[i]) << i;
        const QRect r(*at[i], sizes[i]);
        EXPECT_TRUE(pane.contains(r)) << i;
        EXPECT_GE(r.left(), pane.left() + kAxisLabelStrip) << i;
        for (const QRect& other : placed) EXPECT_FALSE(r.intersects(other)) << i;
        placed.push_back(r);
    }
    EXPECT_EQ(at[0]->y(), at[1]->y());  // two to a row in 300 pixels
    EXPECT_GT(at[2]->y(), at[0]->y());
    EXPECT_EQ(placed[1].right(), pane.right() - 2);

    // A pane too low for a second row shows the first row only.
    const auto low = placePaneReadings(QRect(10, 400, 300, 30), sizes);
    EXPECT_TRUE(low[0] && low[1]);
    EXPECT_FALSE(low[2] || low[3]);
    // A reading wider than the pane's free width is left out.
    EXPECT_FALSE(placePaneReadings(QRect(0, 0, 100, 60), {{90, 16}})[0]);
}

// A panel over a pane: the readings' row ends left of it, or goes down below it
// where no room is left beside it, and stays out of the axis-label strip.
TEST(PaneReadings, RowsKeepOffThePanelsOverThePane)
{
    const QRect pane(10, 400, 300, 60);
    const std::vector<QSize> sizes{{90, 16}, {90, 16}};
    const struct {
        const char* what;
        QRect panel;
        int top;  // of the row, when it is placed
    } cases[] = {{"a panel at the right", QRect(280, 380, 30, 40), 402},
                 {"a panel over the whole top right", QRect(100, 380, 210, 40), 420},
                 {"a panel over the whole pane", QRect(0, 380, 320, 100), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = placePaneReadings(pane, sizes, {c.panel});
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (c.top < 0) {
                EXPECT_FALSE(at[i]) << i;
                continue;
            }
            ASSERT_TRUE(at[i]) << i;
            const QRect r(*at[i], sizes[i]);
            EXPECT_EQ(r.top(), c.top) << i;
            EXPECT_TRUE(pane.contains(r)) << i;
            EXPECT_GE(r.left(), pane.left() + kAxisLabelStrip) << i;
            EXPECT_FALSE(r.intersects(c.panel)) << i;
        }
    }
}

TEST(DayLineBar, TheBarOfADateOrTheNearestInView)
{
    StkDataList bars;
    for (const char* d : {"2002/05/13", "2002/05/17", "2002/05/24"}) {
        StkData::tStkData b;
        b.Date = QString::fromLatin1(d);
        bars.push_back(b);
    }
    EXPECT_EQ(barOnOrAfter(bars, QDate(2002, 5, 13)), 0);
    EXPECT_EQ(barOnOrAfter(bars, QDate(2002, 5, 14)), 1);  // the week that holds the day
    EXPECT_EQ(barOnOrAfter(bars, QDate(2002, 5, 1)), 0);   // scrolled out to the left
    EXPECT_EQ(barOnOrAfter(bars, QDate(2002, 6, 1)), 2);   // scrolled out to the right
    EXPECT_EQ(barOnOrAfter(bars, QDate()), -1);
    EXPECT_EQ(barOnOrAfter({}, QDate(2002, 5, 13)), -1);
}

}  // namespace
