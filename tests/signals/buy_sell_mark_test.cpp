#include "signals/buy_sell_mark.h"

#include <QRect>
#include <gtest/gtest.h>
#include <limits>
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

// A point with no finite place gets no mark: nothing is drawn, at column 0 or anywhere.
TEST(DrawBSMark, APointWithNoFinitePlaceIsNotDrawn)
{
    for (const double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()})
        for (const BSKind kind : {BSKind::Buy, BSKind::Sell}) {
            const Canvas c = marked(kind, QStringLiteral("買進訊號."), x);
            EXPECT_TRUE(inked(c, 0x0000FF).isEmpty() && inked(c, 0x008000).isEmpty()) << x;
            EXPECT_TRUE(c.image() == blank().image()) << x;
        }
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

// The pixels where two pictures differ, boxed.
QRect differing(const Canvas& a, const Canvas& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// A text too tall for one column goes on in further columns, read as vertical text
// is: down the rightmost column first, then down each column to its left.
TEST(DrawBSMark, ColumnsOfALongTextReadFromRightToLeft)
{
    constexpr int kCount = 20;
    const QString filler(kCount, QChar(0x53E3));  // "口"
    // Where the k-th character stands: the pixels that change when only it changes.
    std::vector<QRect> places;
    for (const BSKind kind : {BSKind::Buy, BSKind::Sell}) {
        SCOPED_TRACE(kind == BSKind::Buy ? "buy" : "sell");
        const Canvas plain = marked(kind, filler + '.');
        const QRect whole = inked(plain, kind == BSKind::Buy ? 0x0000FF : 0x008000);
        places.clear();
        for (int k = 0; k < kCount; ++k) {
            QString text = filler;
            text[k] = QChar(0x7532);  // "甲"
            places.push_back(differing(plain, marked(kind, text + '.')));
            ASSERT_FALSE(places.back().isEmpty()) << k;
        }
        EXPECT_GT(whole.width(), 2 * places.front().width());  // more than one column
        // The first character at the top of the rightmost column, the last in the leftmost.
        EXPECT_LE(places.front().top(), whole.top() + 2);
        EXPECT_GE(places.front().right(), whole.right() - 2);
        EXPECT_LE(places.back().left(), whole.left() + 2);
        int columns = 1;
        for (int k = 1; k < kCount; ++k) {
            const QRect& before = places[k - 1];
            const QRect& now = places[k];
            if (now.top() > before.top()) {  // on down the same column
                EXPECT_EQ(now.left(), before.left()) << k;
                continue;
            }
            // The next column starts at the top, left of the one just read.
            ++columns;
            EXPECT_LT(now.right(), before.left()) << k;
            EXPECT_EQ(now.top(), places.front().top()) << k;
        }
        EXPECT_GE(columns, 2);
    }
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
