/*
 * Pins down Canvas drawing rules that the chart code relies on. Rectangles take their left and top
 * edges but not their right and bottom ones. A clear brush draws only the outline, and lines leave
 * out their end pixel. Pen patterns run on from one line to the next, and far-off coordinates are
 * clipped. Text fills a cell sized by textWidth and lineHeight. An Xor pen can be undone by
 * drawing again. generation counts only whole-picture fills and resizes, and StateSaver brings the
 * pen, brush and font back. blank() starts most tests from a canvas filled with kBack, holding
 * kPen and kFill.
 */
#include "chart/canvas.h"

#include <gtest/gtest.h>

namespace {

constexpr Canvas::Color kBack = 0xFFFFFF;
constexpr Canvas::Color kPen = 0x112233;
constexpr Canvas::Color kFill = 0x445566;

// The full fill is drawn in kBack for both pen and brush before kPen and kFill are set, so any
// pixel not equal to kBack comes from the test's own drawing.
Canvas blank(int w = 20, int h = 20)
{
    Canvas c(w, h);
    c.setPen(kBack);
    c.setBrush(kBack);
    c.rectangle(0, 0, w, h);
    c.setPen(kPen);
    c.setBrush(kFill);
    return c;
}

TEST(Canvas, RectangleCoversLeftAndTopEdgeButNotRightAndBottom)
{
    Canvas c = blank();
    // Covers x 2 to 6 and y 3 to 8, with kPen on those edge pixels and kFill inside.
    c.rectangle(2, 3, 7, 9);
    EXPECT_EQ(c.pixel(2, 3), kPen);  // top-left corner
    EXPECT_EQ(c.pixel(6, 8), kPen);  // the last covered column and row carry the outline
    EXPECT_EQ(c.pixel(4, 3), kPen);
    EXPECT_EQ(c.pixel(2, 6), kPen);
    EXPECT_EQ(c.pixel(4, 6), kFill);  // inside
    EXPECT_EQ(c.pixel(7, 5), kBack);  // right edge left out
    EXPECT_EQ(c.pixel(4, 9), kBack);  // bottom edge left out
    EXPECT_EQ(c.pixel(1, 5), kBack);
}

TEST(Canvas, RectangleWithSwappedCornersAndEmptyRectangles)
{
    Canvas c = blank();
    // Swapped corners are ordered before drawing, so the right and bottom edges are still the ones
    // left out.
    c.rectangle(7, 9, 2, 3);  // same cover as (2, 3)-(7, 9)
    EXPECT_EQ(c.pixel(2, 3), kPen);
    EXPECT_EQ(c.pixel(6, 8), kPen);
    EXPECT_EQ(c.pixel(7, 9), kBack);

    Canvas e = blank();
    e.rectangle(4, 4, 4, 10);  // no width
    e.rectangle(4, 4, 10, 4);  // no height
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(e.pixel(x, y), kBack) << x << "," << y;
}

TEST(Canvas, ClearBrushDrawsOnlyTheOutline)
{
    Canvas c = blank();
    c.setBrushStyle(Canvas::BrushStyle::Clear);
    c.rectangle(2, 2, 10, 10);
    EXPECT_EQ(c.pixel(2, 2), kPen);
    EXPECT_EQ(c.pixel(5, 5), kBack);
}

struct LineCase {
    int x1, y1, x2, y2;
    int lastX, lastY;  // the last pixel drawn, one before the end point
};

class CanvasLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, LeavesOutTheEndPixel)
{
    const LineCase& l = GetParam();
    Canvas c = blank();
    c.line(l.x1, l.y1, l.x2, l.y2);
    EXPECT_EQ(c.pixel(l.x1, l.y1), kPen);
    EXPECT_EQ(c.pixel(l.lastX, l.lastY), kPen);
    EXPECT_EQ(c.pixel(l.x2, l.y2), kBack);
}

// Horizontal in both directions, vertical in both directions, and both diagonals. In each case the
// last pixel is one step short of the end point.
INSTANTIATE_TEST_SUITE_P(Directions, CanvasLine,
                         ::testing::Values(LineCase{2, 5, 10, 5, 9, 5}, LineCase{10, 5, 2, 5, 3, 5},
                                           LineCase{4, 2, 4, 12, 4, 11}, LineCase{4, 12, 4, 2, 4, 3},
                                           LineCase{1, 1, 8, 8, 7, 7}, LineCase{8, 1, 1, 8, 2, 7}));

TEST(Canvas, ZeroLengthLineDrawsNothing)
{
    Canvas c = blank();
    c.line(5, 5, 5, 5);
    EXPECT_EQ(c.pixel(5, 5), kBack);
}

TEST(Canvas, DottedPenDrawsThreeOnThreeOffAndRunsOnAcrossLines)
{
    Canvas c = blank(30, 5);
    c.setPen(kPen, Canvas::PenStyle::Dotted);
    // The first line draws x 0 to 7. The second starts at 8 and carries on the 3-on, 3-off run in
    // progress, so x 8 is still on. Restarting the pattern would instead put x 11 to 13 off.
    c.line(0, 2, 8, 2);
    c.line(8, 2, 20, 2);
    const bool expected[] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1};
    for (int x = 0; x < 20; ++x) EXPECT_EQ(c.pixel(x, 2) == kPen, expected[x]) << x;
}

TEST(Canvas, LinesOffTheImageAreClipped)
{
    Canvas c = blank();
    // Endpoints thousands of pixels outside a 20 by 20 image still draw the whole visible row and
    // column.
    c.line(-30000, 5, 30000, 5);
    c.line(5, -30000, 5, 30000);
    EXPECT_EQ(c.pixel(0, 5), kPen);
    EXPECT_EQ(c.pixel(19, 5), kPen);
    EXPECT_EQ(c.pixel(5, 19), kPen);
}

TEST(Canvas, TextWithSolidBrushFillsItsCellAndClearBrushKeepsTheBackground)
{
    Canvas solid = blank(60, 30);
    solid.setFontColor(0xFF0000);
    solid.textOut(5, 5, QStringLiteral("12"));
    EXPECT_EQ(solid.pixel(5, 5), kFill);  // the cell's corner takes the brush
    bool red = false;
    for (int x = 5; x < 25; ++x)
        for (int y = 5; y < 20; ++y) red = red || solid.pixel(x, y) == 0xFF0000;
    EXPECT_TRUE(red);
    EXPECT_EQ(solid.pixel(4, 4), kBack);  // nothing above or left of the top-left corner

    Canvas clear = blank(60, 30);
    clear.setBrushStyle(Canvas::BrushStyle::Clear);
    clear.setFontColor(0xFF0000);
    clear.textOut(5, 5, QStringLiteral("12"));
    EXPECT_EQ(clear.pixel(5, 5), kBack);
}

// textWidth and lineHeight give the cell that textOut fills, in whatever font the
// canvas has: the marks measured with them are as wide as what is written.
TEST(Canvas, TextWidthAndLineHeightAreTheCellOfTheCanvasFont)
{
    // Both the label font and a bold font are checked. The filled cell ends exactly at textWidth
    // to the right and lineHeight below.
    for (const QFont& font : {Canvas::labelFont(), Canvas::boldMingFont(14)}) {
        SCOPED_TRACE(font.family().toStdString());
        Canvas c = blank(120, 60);
        c.setFont(font);
        c.setFontColor(0xFF0000);
        const QString text = QStringLiteral("1234");
        c.textOut(5, 5, text);
        const int right = 5 + c.textWidth(text);
        const int bottom = 5 + c.lineHeight();
        EXPECT_EQ(c.pixel(right - 1, 5), kFill);
        EXPECT_EQ(c.pixel(right, 5), kBack);
        EXPECT_EQ(c.pixel(5, bottom - 1), kFill);
        EXPECT_EQ(c.pixel(5, bottom), kBack);
    }
}

TEST(Canvas, DashDotDotPenRunsNineOnThenTwoDots)
{
    Canvas c = blank(60, 5);
    c.setPen(kPen, Canvas::PenStyle::DashDotDot);
    c.line(0, 3, 50, 3);
    // A 24-pixel period: 9 on, then 3 off, 3 on, 3 off, 3 on and 3 off.
    const auto on = [](int x) {
        const int p = x % 24;
        return p < 9 || (p >= 12 && p < 15) || (p >= 18 && p < 21);
    };
    for (int x = 0; x < 50; ++x) EXPECT_EQ(c.pixel(x, 3) == kPen, on(x)) << x;
}

TEST(Canvas, XorPenDrawnTwiceGivesThePictureBack)
{
    Canvas c = blank(40, 40);
    c.setPen(0x00FF00);
    c.line(0, 20, 40, 20);  // something under the figures
    const QImage before = c.image();
    c.setPenMode(Canvas::PenMode::Xor);
    c.setPen(0xFFFF00);
    c.setBrushStyle(Canvas::BrushStyle::Clear);
    c.line(3, 3, 30, 25);
    c.rectangle(5, 10, 35, 30);
    c.line(20, 0, 20, 39);
    // Pixel (20,20) is drawn once, over the earlier line, so it holds the xor of the two colours.
    // Pixel (20,10) lies on both the rectangle's top edge and the vertical line, so it is xored
    // twice and returns to kBack.
    EXPECT_EQ(c.pixel(20, 20), 0x00FF00u ^ 0xFFFF00u);  // combined with what lies under it
    EXPECT_EQ(c.pixel(20, 10), kBack);                  // two figures cross there
    c.line(3, 3, 30, 25);
    c.rectangle(5, 10, 35, 30);
    c.line(20, 0, 20, 39);
    EXPECT_EQ(c.image(), before);
}

TEST(Canvas, GenerationCountsWholePicturesOnly)
{
    // Built directly rather than through blank(), whose full fill would itself count.
    Canvas c(20, 10);
    const auto first = c.generation();
    c.setPen(kPen);
    c.setBrush(kFill);
    // Neither a rectangle one column short of the width nor a line changes the generation. Neither
    // does an outline-only full rectangle. Only a filled rectangle over the whole canvas, or a
    // resize, adds one.
    c.rectangle(0, 0, 19, 10);  // not the whole width
    c.line(0, 0, 20, 10);
    EXPECT_EQ(c.generation(), first);
    c.setBrushStyle(Canvas::BrushStyle::Clear);
    c.rectangle(0, 0, 20, 10);  // an outline keeps the picture
    EXPECT_EQ(c.generation(), first);
    c.setBrush(kFill);
    c.rectangle(0, 0, 20, 10);
    EXPECT_EQ(c.generation(), first + 1);
    c.resize(30, 10);
    EXPECT_EQ(c.generation(), first + 2);
}

}  // namespace

namespace {

TEST(CanvasPens, DashedLineRunsEighteenOnSixOff)
{
    Canvas c = blank(60, 5);
    c.setPen(kPen, Canvas::PenStyle::Dash);
    c.line(0, 2, 60, 2);
    // A 24-pixel period with 18 on and 6 off.
    for (int x = 0; x < 60; ++x) EXPECT_EQ(c.pixel(x, 2), x % 24 < 18 ? kPen : kBack) << x;
}

TEST(CanvasPens, StateSaverRestoresPenBrushAndFont)
{
    Canvas c = blank();
    c.setFontColor(0x010203);
    const QFont before = c.font();
    {
        // Whatever is set inside the scope is undone when the saver is destroyed. The state read
        // afterwards matches what blank() and the setFontColor call left.
        const Canvas::StateSaver saved(c);
        c.setPen(0x0000FF, Canvas::PenStyle::Dash);
        c.setPenMode(Canvas::PenMode::Xor);
        c.setBrush(0xFF0000, Canvas::BrushStyle::Clear);
        c.setFontColor(0xFF0000);
        c.setFont(Canvas::boldMingFont(12));
    }
    const Canvas::State s = c.state();
    EXPECT_EQ(s.penColor, kPen);
    EXPECT_EQ(s.penStyle, Canvas::PenStyle::Solid);
    EXPECT_EQ(s.penMode, Canvas::PenMode::Copy);
    EXPECT_EQ(s.brushColor, kFill);
    EXPECT_EQ(s.brushStyle, Canvas::BrushStyle::Solid);
    EXPECT_EQ(s.fontColor, 0x010203u);
    EXPECT_EQ(s.font, before);
    EXPECT_TRUE(Canvas::boldMingFont(12).bold());
    EXPECT_EQ(Canvas::boldMingFont(12).pixelSize(), 16);
}

}  // namespace
