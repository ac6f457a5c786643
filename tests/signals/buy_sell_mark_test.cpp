#include "signals/buy_sell_mark.h"

#include <QRect>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr Canvas::Color kWhite = 0xFFFFFF;

Canvas blank()
{
    Canvas c(120, 260);
    c.setBrush(kWhite);
    c.rectangle(0, 0, 120, 260);
    return c;
}

// The box around every pixel of a colour; empty when there is none.
QRect inked(const Canvas& c, Canvas::Color color)
{
    QRect box;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) == color) box |= QRect(x, y, 1, 1);
    return box;
}

// On a chart without candles a mark stands from row 2 down.
Canvas marked(BSKind kind, const QString& text, double x = 40.5, double step = 9)
{
    Canvas c = blank();
    MarkSpace space;
    DrawBSMark({c, space, step, 9}, kind, text, x);
    return c;
}

TEST(DrawBSMark, BuyMarksAreBlueFrom15PixelRowsAtTheBarsLeftEdge)
{
    const Canvas c = marked(BSKind::Buy, QStringLiteral("買"));
    const QRect box = inked(c, 0x0000FF);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 36);  // 40.5 - 4.5
    EXPECT_LT(box.left(), 40);
    EXPECT_GE(box.top(), 2);
    EXPECT_LT(box.bottom(), 17);
    EXPECT_TRUE(inked(c, 0x008000).isEmpty());
}

TEST(DrawBSMark, SellMarksAreGreenFrom10PixelRows)
{
    const Canvas c = marked(BSKind::Sell, QStringLiteral("賣賣"));
    const QRect box = inked(c, 0x008000);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.top(), 2);
    EXPECT_LT(box.bottom(), 28);  // row 2 from 12, a 12-pixel character
    EXPECT_GE(box.bottom(), 12);  // the second character is drawn below the first
    EXPECT_TRUE(inked(c, 0x0000FF).isEmpty());
}

// A buy mark stands under its bar's candle, a sell mark over it; marks of the same
// and of neighbouring bars stack instead of covering each other or a candle.
TEST(DrawBSMark, MarksStandOffTheCandleAndStackWithTheirNeighbours)
{
    Canvas c = blank();
    MarkSpace space;
    const QRect candle(36, 100, 9, 40);  // rows 100 to 139
    space.addCandle(c, candle);
    space.addCandle(c, QRect(45, 90, 9, 60));
    const BSMarkPlace place{c, space, 9, 9};
    DrawBSMark(place, BSKind::Buy, QStringLiteral("買進."), 40.5);
    DrawBSMark(place, BSKind::Sell, QStringLiteral("賣出."), 40.5);
    DrawBSMark(place, BSKind::Buy, QStringLiteral("買超."), 49.5);
    const std::vector<QRect> marks = space.marks(c);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_GT(marks[0].top(), candle.bottom());  // buy under
    EXPECT_LT(marks[1].bottom(), candle.top());  // sell over
    EXPECT_GT(marks[2].top(), 149);              // under its own, longer candle
    for (std::size_t i = 0; i < marks.size(); ++i)
        for (std::size_t k = i + 1; k < marks.size(); ++k) EXPECT_FALSE(marks[i].intersects(marks[k])) << i << k;
    EXPECT_GT(inked(c, 0x0000FF).height(), 40);
    EXPECT_FALSE(inked(c, 0x008000).isEmpty());
}

TEST(DrawBSMark, OneCharacterARowAndTheClosingDotLeftOut)
{
    // The final one-byte character is not drawn, a final two-byte one is.
    EXPECT_EQ(marked(BSKind::Buy, QStringLiteral("買進.")).image(),
              marked(BSKind::Buy, QStringLiteral("買進")).image());
    EXPECT_NE(marked(BSKind::Buy, QStringLiteral("買進")).image(), marked(BSKind::Buy, QStringLiteral("買")).image());
    // Characters stack: a longer text reaches further down, a dot between reasons shows.
    const QRect two = inked(marked(BSKind::Buy, QStringLiteral("賣超.買進訊號.")), 0x0000FF);
    const QRect one = inked(marked(BSKind::Buy, QStringLiteral("賣超買進訊號.")), 0x0000FF);
    EXPECT_GE(two.bottom(), 6 * 15 + 2);
    EXPECT_GT(two.bottom(), one.bottom());
    EXPECT_LE(two.right() - two.left(), 16);  // one column
}

TEST(DrawBSMark, LeavesTheCanvasFontAsItWas)
{
    Canvas c = blank();
    const QFont before = c.font();
    MarkSpace space;
    DrawBSMark({c, space, 9, 12}, BSKind::Sell, QStringLiteral("賣出訊號."), 60);
    EXPECT_EQ(c.font(), before);
}

}  // namespace
