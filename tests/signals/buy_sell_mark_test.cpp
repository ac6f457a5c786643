#include "buy_sell_mark.h"

#include <QRect>
#include <gtest/gtest.h>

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

Canvas marked(BSKind kind, const QString& text, double x = 40.5, double step = 9)
{
    Canvas c = blank();
    DrawBSMark({c, 5, step, 9}, kind, text, x);
    return c;
}

TEST(DrawBSMark, BuyMarksAreBlueFrom15PixelRowsAtTheBarsLeftEdge)
{
    const Canvas c = marked(BSKind::Buy, QStringLiteral("買"));
    const QRect box = inked(c, 0x0000FF);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 36);  // 40.5 - 4.5
    EXPECT_LT(box.left(), 40);
    EXPECT_GE(box.top(), 20);   // row 1: 15 + margin 5
    EXPECT_LT(box.bottom(), 35);
    EXPECT_TRUE(inked(c, 0x008000).isEmpty());
}

TEST(DrawBSMark, SellMarksAreGreenFrom10PixelRows)
{
    const Canvas c = marked(BSKind::Sell, QStringLiteral("賣賣"));
    const QRect box = inked(c, 0x008000);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.top(), 15);     // row 1: 10 + margin 5
    EXPECT_LT(box.bottom(), 38);  // row 2 from 25, a 12-pixel character
    EXPECT_GE(box.bottom(), 25);  // the second character is drawn below the first
    EXPECT_TRUE(inked(c, 0x0000FF).isEmpty());
}

TEST(DrawBSMark, OneCharacterARowAndTheClosingDotLeftOut)
{
    // The final one-byte character is not drawn, a final two-byte one is.
    EXPECT_EQ(marked(BSKind::Buy, QStringLiteral("買進.")).image(), marked(BSKind::Buy, QStringLiteral("買進")).image());
    EXPECT_NE(marked(BSKind::Buy, QStringLiteral("買進")).image(), marked(BSKind::Buy, QStringLiteral("買")).image());
    // Characters stack: a longer text reaches further down, a dot between reasons shows.
    const QRect two = inked(marked(BSKind::Buy, QStringLiteral("賣超.買進訊號.")), 0x0000FF);
    const QRect one = inked(marked(BSKind::Buy, QStringLiteral("賣超買進訊號.")), 0x0000FF);
    EXPECT_GE(two.bottom(), 6 * 15 + 5);
    EXPECT_GT(two.bottom(), one.bottom());
    EXPECT_LE(two.right() - two.left(), 16);  // one column
}

TEST(DrawBSMark, LeavesTheCanvasFontAsItWas)
{
    Canvas c = blank();
    const QFont before = c.font();
    DrawBSMark({c, 5, 9, 12}, BSKind::Sell, QStringLiteral("賣出訊號."), 60);
    EXPECT_EQ(c.font(), before);
}

}  // namespace
