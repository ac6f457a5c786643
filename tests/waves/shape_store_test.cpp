/*
 * Tests the shape store's XOR drawing, hit tests and per-window forgetting. Each draw method takes
 * its coordinates from the store's current line, rectangle or triangle and XORs them onto a
 * canvas, so drawing the same shape twice restores the picture. The Shape pass draws yellow, the
 * Outline pass draws blue, and ShapeToOutline switches a drawn shape from one colour to the other.
 * The hit tests return an index into the whole list they are given, or kNoShape.
 */
#include "waves/tfmstk997.h"

#include <gtest/gtest.h>

namespace {

// The pixel checks below expect white XOR these colours, so Shape draws yellow and Outline draws
// blue.
constexpr Canvas::Color kYellow = 0xFFFF00;
constexpr Canvas::Color kBlue = 0x0000FF;

// A picture with a different colour at nearly every pixel, so that an XOR that
// does not restore shows anywhere.
Canvas chartPicture(int w = 240, int h = 180)
{
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The mask keeps only the 24 colour bits, so every coordinate gives an RGB value and
            // no two neighbours share one.
            c.setPen(static_cast<Canvas::Color>((x * 7919 + y * 104729) & 0xFFFFFF));
            c.line(x, y, x + 1, y);
        }
    return c;
}

// ---- XOR drawing ------------------------------------------------------------

using Draw = void (Tfmstk997::*)(Canvas&, Tfmstk997::Pass);

// One row serves all three shapes: draw picks the method, and place fills every current shape, so
// the field the method does not read is simply ignored.
struct XorCase {
    const char* name;
    Draw draw;
    Tfmstk997::tLine shape;  // line or rectangle
    Tfmstk997::tTri tri;     // triangle
};

// The offset moves every corner by the same amount, which is how the move test steps a shape
// across the picture.
void place(Tfmstk997& s, const XorCase& c, double dx = 0, double dy = 0)
{
    const auto& l = c.shape;
    s.CurrentLine = s.CurrentRect = {l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy};
    const auto& t = c.tri;
    s.CurrentTri = {t.x1 + dx, t.y1 + dy, t.x2 + dx, t.y2 + dy, t.x3 + dx, t.y3 + dy};
}

class ShapeXor : public ::testing::TestWithParam<XorCase> {};

TEST_P(ShapeXor, AddThenDeleteRestoresEveryPixel)
{
    const XorCase& c = GetParam();
    Tfmstk997 store;
    Canvas image = chartPicture();
    const QImage before = image.image();
    place(store, c);
    (store.*c.draw)(image, Tfmstk997::Pass::Shape);
    // The first draw has to change the picture, or the restore checked below would prove nothing.
    EXPECT_NE(image.image(), before);
    (store.*c.draw)(image, Tfmstk997::Pass::Shape);
    EXPECT_EQ(image.image(), before);
    // Drawing has to leave the pen in Copy mode, so XOR never reaches later ordinary drawing.
    EXPECT_EQ(image.penMode(), Canvas::PenMode::Copy);
}

TEST_P(ShapeXor, AddMoveDeleteRestoresEveryPixel)
{
    const XorCase& c = GetParam();
    Tfmstk997 store;
    Canvas image = chartPicture();
    const QImage before = image.image();
    place(store, c);
    (store.*c.draw)(image, Tfmstk997::Pass::Shape);
    // Moved as the tools move it: off at the old place, on at the new one, in steps.
    for (int step = 1; step <= 3; ++step) {
        (store.*c.draw)(image, Tfmstk997::Pass::Shape);
        // The draw before this one erases the shape at its old place. The draw after it puts the
        // shape at the new place, 9 right and 4 up per step.
        place(store, c, 9 * step, -4 * step);
        (store.*c.draw)(image, Tfmstk997::Pass::Shape);
    }
    (store.*c.draw)(image, Tfmstk997::Pass::Shape);
    EXPECT_EQ(image.image(), before);
}

TEST_P(ShapeXor, TakenUpItTurnsBlueAndTheBlueGoesToo)
{
    const XorCase& c = GetParam();
    Tfmstk997 store;
    Canvas image = chartPicture();
    const QImage before = image.image();
    place(store, c);
    // This is the reference picture: the blue outline alone on an untouched picture.
    Canvas blueOnly = chartPicture();
    (store.*c.draw)(blueOnly, Tfmstk997::Pass::Outline);

    (store.*c.draw)(image, Tfmstk997::Pass::Shape);
    (store.*c.draw)(image, Tfmstk997::Pass::ShapeToOutline);
    // ShapeToOutline has to remove the yellow and add the blue in one pass, leaving no yellow
    // trace.
    EXPECT_EQ(image.image(), blueOnly.image());
    (store.*c.draw)(image, Tfmstk997::Pass::Outline);
    EXPECT_EQ(image.image(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeXor,
    ::testing::Values(XorCase{"line", &Tfmstk997::DrawShapeLine, {20, 30, 150, 110}, {}},
                      XorCase{"steep line", &Tfmstk997::DrawShapeLine, {60, 10, 70, 160}, {}},
                      XorCase{"rectangle", &Tfmstk997::DrawShapeRect, {30, 120, 90, 40}, {}},
                      XorCase{"triangle", &Tfmstk997::DrawShapeTri, {}, {100, 50, 100, 90, 160, 90}},
                      XorCase{"leftward triangle", &Tfmstk997::DrawShapeTri, {}, {100, 50, 100, 90, 40, 90}},
                      XorCase{"flat triangle", &Tfmstk997::DrawShapeTri, {}, {100, 50, 100, 50, 160, 50}}));

TEST(ShapeStore, ATriangleIsThreeLinesWithEachCornerOnce)
{
    Tfmstk997 store;
    Canvas image(200, 120);  // white
    store.CurrentTri = {100, 50, 100, 90, 160, 90};
    store.DrawShapeTri(image, Tfmstk997::Pass::Shape);
    const Canvas::Color yellowOnWhite = 0xFFFFFF ^ kYellow;
    // Each corner is shared by two edges, so XOR would cancel it if it were drawn twice. A corner
    // shows yellow only when it is drawn once. The other three points lie on the edges.
    for (auto [x, y] : {std::pair{100, 50}, {100, 90}, {160, 90}, {100, 70}, {130, 90}, {130, 70}})
        EXPECT_EQ(image.pixel(x, y), yellowOnWhite) << x << "," << y;
    EXPECT_EQ(image.pixel(120, 80), 0xFFFFFFu);  // inside stays
}

TEST(ShapeStore, ARectangleIsAnOutlineOnly)
{
    Tfmstk997 store;
    Canvas image(100, 100);
    store.CurrentRect = {10, 80, 50, 40};
    store.DrawShapeRect(image, Tfmstk997::Pass::Outline);
    EXPECT_EQ(image.pixel(10, 40), 0xFFFFFF ^ kBlue);
    // The far edges sit one pixel short of x2 and y2: the outline covers 10..49 by 40..79.
    EXPECT_EQ(image.pixel(49, 79), 0xFFFFFF ^ kBlue);
    EXPECT_EQ(image.pixel(30, 60), 0xFFFFFFu);
}

// ---- Finding ----------------------------------------------------------------

struct HitCase {
    double x, y;
    int expected;
};

// The record keeps both x values before both y values, so corner pairs are reordered here.
Tfmstk997::recordInfo line(const char* window, double x1, double y1, double x2, double y2)
{
    return {window, x1, x2, y1, y2};
}

TEST(ShapeStore, LinesAreFoundWithinFivePixelsOfTheStraightLine)
{
    const std::vector<Tfmstk997::recordInfo> lines{line("w", 100, 50, 200, 150), line("w", 0, 0, 10, 39)};
    // Distance is measured vertically from the line's y at the click's x, within 5 inclusive, and
    // the line is not cut off at its ends.
    const HitCase cases[] = {
        {150, 105, 0},                    // g = 100, difference 5
        {150, 106, Tfmstk997::kNoShape},  // difference 6
        {300, 253, 0},                    // beyond the line's end
        {150, 95, 0},                     // 5 above
        {150, 94, Tfmstk997::kNoShape},
        {1, 8, 1},  // g = 3.9 truncated to 3
        {1, 9, Tfmstk997::kNoShape},
    };
    for (const HitCase& c : cases) EXPECT_EQ(Tfmstk997::HitLine("w", c.x, c.y, lines), c.expected) << c.x << "," << c.y;
}

TEST(ShapeStore, AVerticalLineIsFoundInABandBesideIt)
{
    const std::vector<Tfmstk997::recordInfo> lines{line("w", 80, 20, 80, 120)};
    // A vertical line is hit within 5 pixels to either side, at any y.
    const HitCase cases[] = {
        {80, 70, 0}, {85, 70, 0}, {75, 300, 0}, {86, 70, Tfmstk997::kNoShape}, {74, 70, Tfmstk997::kNoShape}};
    for (const HitCase& c : cases) EXPECT_EQ(Tfmstk997::HitLine("w", c.x, c.y, lines), c.expected) << c.x << "," << c.y;
}

TEST(ShapeStore, RectanglesAreFoundInsideTheirEdges)
{
    const std::vector<Tfmstk997::recordRecInfo> rects{{"w", 10, 20, 80, 40}};
    // The y values are given as 80 then 40. Both orders work, and all four edges count as inside.
    const HitCase cases[] = {{10, 40, 0},
                             {20, 80, 0},
                             {15, 60, 0},
                             {21, 60, Tfmstk997::kNoShape},
                             {15, 81, Tfmstk997::kNoShape},
                             {9, 60, Tfmstk997::kNoShape},
                             {15, 39, Tfmstk997::kNoShape}};
    for (const HitCase& c : cases) EXPECT_EQ(Tfmstk997::HitRect("w", c.x, c.y, rects), c.expected) << c.x << "," << c.y;
}

TEST(ShapeStore, TrianglesAreFoundInTheirBoxEitherWayDrawn)
{
    const std::vector<Tfmstk997::recordTriInfo> tris{{"w", 100, 100, 50, 90, 160, 90}};
    // The test uses the corners' bounding box: (150,55) lies outside the triangle, above its
    // slanted edge, yet it still counts as a hit.
    const HitCase cases[] = {{130, 70, 0},
                             {100, 50, 0},
                             {150, 55, 0},
                             {90, 70, Tfmstk997::kNoShape},
                             {161, 70, Tfmstk997::kNoShape},
                             {130, 91, Tfmstk997::kNoShape}};
    for (const HitCase& c : cases) EXPECT_EQ(Tfmstk997::HitTri("w", c.x, c.y, tris), c.expected) << c.x << "," << c.y;

    // Third corner left of the first: found like any other.
    const std::vector<Tfmstk997::recordTriInfo> leftward{{"w", 100, 100, 50, 90, 40, 90}};
    EXPECT_EQ(Tfmstk997::HitTri("w", 70, 70, leftward), 0);
    EXPECT_EQ(Tfmstk997::HitTri("w", 40, 90, leftward), 0);
    EXPECT_EQ(Tfmstk997::HitTri("w", 101, 70, leftward), Tfmstk997::kNoShape);
}

TEST(ShapeStore, TheFirstStoredShapeOfTheWindowIsFound)
{
    // The indices count every record, including those of other windows. Where two rectangles both
    // hold the point, the earlier one wins.
    const std::vector<Tfmstk997::recordRecInfo> rects{
        {"other", 0, 100, 0, 100}, {"w", 10, 60, 10, 60}, {"w", 20, 80, 20, 80}};
    EXPECT_EQ(Tfmstk997::HitRect("w", 30, 30, rects), 1);
    EXPECT_EQ(Tfmstk997::HitRect("w", 70, 70, rects), 2);
    EXPECT_EQ(Tfmstk997::HitRect("other", 30, 30, rects), 0);
    EXPECT_EQ(Tfmstk997::HitRect("none", 30, 30, rects), Tfmstk997::kNoShape);
    EXPECT_EQ(Tfmstk997::HitRect("w", 30, 30, {}), Tfmstk997::kNoShape);
    EXPECT_EQ(Tfmstk997::HitLine("w", 30, 30, {}), Tfmstk997::kNoShape);
    EXPECT_EQ(Tfmstk997::HitTri("w", 30, 30, {}), Tfmstk997::kNoShape);
}

TEST(ShapeStore, ForgettingAWindowLeavesTheOthers)
{
    Tfmstk997 store;
    store.LineList = {line("a", 0, 0, 10, 10), line("b", 0, 0, 10, 10)};
    store.RectList = {{"a", 0, 10, 0, 10}};
    store.TriList = {{"b", 0, 0, 0, 10, 10, 10}};
    // Every record of window "a" goes from all three lists, and the order of the rest is kept.
    store.forgetWindow("a");
    ASSERT_EQ(store.LineList.size(), 1u);
    EXPECT_EQ(store.LineList[0].WindowName, "b");
    EXPECT_TRUE(store.RectList.empty());
    EXPECT_EQ(store.TriList.size(), 1u);
}

}  // namespace
