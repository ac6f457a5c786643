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

TEST(MarkSpace, TheMemoGoesWhereItCoversNoMark)
{
    const QSize chart(400, 300);
    const QSize memo(200, 170);
    const std::vector<QRect> marks{QRect(0, 0, 30, 300), QRect(250, 0, 20, 120)};
    const QPoint at = placeClearOfMarks(chart, memo, marks, QPoint(240, 60));
    const QRect box(at, memo);
    EXPECT_TRUE(QRect(QPoint(0, 0), chart).contains(box));
    for (const QRect& m : marks) EXPECT_FALSE(box.intersects(m));
    // Where it stands clear it stays.
    EXPECT_EQ(placeClearOfMarks(chart, memo, {}, QPoint(120, 50)), QPoint(120, 50));
    // With no clear place at all it takes the one covering least.
    const QPoint least = placeClearOfMarks(chart, memo, {QRect(0, 0, 400, 150), QRect(0, 150, 10, 150)}, {0, 0});
    EXPECT_GE(least.x(), 10);
    EXPECT_EQ(least.y(), 130);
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
