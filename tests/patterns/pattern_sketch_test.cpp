/*
 * Checks the pattern sketch: a palette of candle shapes placed on a canvas of three 30-pixel day
 * columns, with tops snapped to a 15-pixel grid. MeasureBar records a shape's day code and the
 * heights of its close and open above the base. Once all three days are measured, BuildKTypeId
 * joins the three day codes and a digit string into a key. placementsOfKey goes the other way,
 * turning a key and three stored tops into a place for each day's shape, and the grid functions
 * draw the canvas lines.
 */
#include "chart/canvas.h"
#include "patterns/pattern_sketch.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>

namespace {

using sketch::kCanvas;
using sketch::PaletteShape;
using sketch::PatternSketch;

// Looks a shape up by name through shapeIndex; the tests pass only names the palette holds.
const PaletteShape& shapeNamed(const char* name)
{
    return sketch::paletteShapes()[sketch::shapeIndex(QString::fromLatin1(name))];
}

// A shape's top-left for a place on the canvas (canvas pixels).
QPoint onCanvas(int x, int y) { return kCanvas.topLeft() + QPoint(x, y); }

TEST(PatternSketchPalette, HoldsSevenKindsThreeTimes)
{
    const auto& shapes = sketch::paletteShapes();
    std::set<QString> names;
    for (const PaletteShape& s : shapes) names.insert(QString::fromLatin1(s.name));
    // Twenty-one distinct names: seven shapes, each in a plain, an a and a b form.
    EXPECT_EQ(names.size(), 21u);
    EXPECT_EQ(shapeNamed("DSP1").palettePlace, QPoint(10, 30));
    EXPECT_EQ(shapeNamed("DSP1b").palettePlace, QPoint(70, 30));
    EXPECT_EQ(shapeNamed("USP2a").palettePlace, QPoint(40, 340));
    EXPECT_EQ(shapeNamed("ESP1b").palettePlace, QPoint(70, 450));
    // A shape code is a size letter, L, M or S for sizes 1, 2 and 3 and E for the flat shape,
    // followed by a colour digit: 1 for the U shapes, 2 for D and 0 for E.
    EXPECT_EQ(shapeNamed("USP3").ShapeCode(), QStringLiteral("S1"));
    EXPECT_EQ(shapeNamed("DSP2a").ShapeCode(), QStringLiteral("M2"));
    EXPECT_EQ(shapeNamed("ESP1a").ShapeCode(), QStringLiteral("E0"));
    // Long shapes are 90 high and flat ones 5; the StoredTops table shows medium ones at 60.
    EXPECT_EQ(shapeNamed("USP1").height, 90);
    EXPECT_EQ(shapeNamed("ESP1").height, 5);
    EXPECT_EQ(sketch::shapeIndex(QStringLiteral("XSP1")), -1);
    // Both orders hold every shape once.
    for (const auto* order : {&sketch::carryOrder(), &sketch::collectOrder()})
        EXPECT_EQ(std::set<int>(order->begin(), order->end()).size(), 21u);
    // Both orders are permutations of the 21 indices but differ: carrying starts with USP1, while
    // collecting puts DSP1b fifth.
    EXPECT_EQ(sketch::paletteShapes()[sketch::carryOrder()[0]].name, std::string_view("USP1"));
    EXPECT_EQ(sketch::paletteShapes()[sketch::collectOrder()[4]].name, std::string_view("DSP1b"));
}

TEST(PatternSketchPlaces, SnapsTopsToTheGridTowardTheCanvasTop)
{
    // Offsets from the canvas top are cut to a multiple of 15 toward the top: 100 becomes 90, and
    // 105, which is 7 × 15, stays.
    EXPECT_EQ(sketch::snappedTop(kCanvas.top() + 100), kCanvas.top() + 90);
    EXPECT_EQ(sketch::snappedTop(kCanvas.top() + 105), kCanvas.top() + 105);
    EXPECT_EQ(sketch::snappedTop(kCanvas.top()), kCanvas.top());
    // A palette shape above the canvas top moves toward it: 30 becomes 41.
    EXPECT_EQ(sketch::snappedTop(30), 41);
}

// dx is the offset from the canvas left, day the expected 1-based day or none, and fallsBack
// whether a shape dropped there returns to the palette.
struct DayCase {
    int dx;
    std::optional<int> day;
    bool fallsBack;
};
class DayColumns : public testing::TestWithParam<DayCase> {};
TEST_P(DayColumns, EveryPlaceOnTheCanvasIsOneDay)
{
    const DayCase& c = GetParam();
    EXPECT_EQ(sketch::dayOfLeft(kCanvas.left() + c.dx), c.day) << c.dx;
    EXPECT_EQ(sketch::fallsBackToPalette(kCanvas.left() + c.dx), c.fallsBack) << c.dx;
}
// Day columns are 30 wide from the left edge: 0–29 is day 1, 30–59 day 2 and 60–90 day 3. From 91
// the place still reads as day 3 but sends the shape back, and a negative offset is no day.
INSTANTIATE_TEST_SUITE_P(Table, DayColumns,
                         testing::Values(DayCase{-1, std::nullopt, false}, DayCase{-50, std::nullopt, false},
                                         DayCase{0, 1, false}, DayCase{29, 1, false}, DayCase{30, 2, false},
                                         DayCase{59, 2, false}, DayCase{60, 3, false}, DayCase{90, 3, false},
                                         DayCase{91, 3, true}, DayCase{119, 3, true}));

TEST(PatternSketchMeasure, RisingLongShapeNinetyBelowTheTop)
{
    PatternSketch s;
    // Heights are measured up from the base at 386. The top is 56 + 90 = 146, so the close, a
    // rising shape's top, is 386 − 146 = 240, and the open, 90 lower, is 150.
    s.MeasureBar(shapeNamed("USP1"), onCanvas(5, 90));
    EXPECT_EQ(s.BarHeights[0], 240);  // close
    EXPECT_EQ(s.BarHeights[3], 150);  // open
    // The day code is the day number followed by the shape code, here 1 and L1.
    EXPECT_EQ(s.DayBarCodes[0], QStringLiteral("1L1"));
    EXPECT_EQ(s.BarTops[0], kCanvas.top() + 90);
    // measured marks which days have a shape; day 2 has none yet.
    EXPECT_TRUE(s.measured[0]);
    EXPECT_FALSE(s.measured[1]);
}

TEST(PatternSketchMeasure, WorkedKeyAndItsNearestNeighbour)
{
    // Day 2's close level with day 1's close, day 3 inside day 2's body.
    PatternSketch s;
    // The tops are 206, 176 and 191 in canvas coordinates, the same tops the placement test feeds
    // back in.
    s.MeasureBar(shapeNamed("USP1"), onCanvas(5, 150));
    s.MeasureBar(shapeNamed("DSP3"), onCanvas(35, 120));
    s.MeasureBar(shapeNamed("ESP1"), onCanvas(65, 135));
    // The key is the three day codes, 1L1, 2S2 and 3E0, followed by twelve digits comparing the
    // days' levels.
    EXPECT_EQ(s.BuildKTypeId(), QStringLiteral("1L12S23E0211113131111"));
    // Day 3 level with day 2's open: two digits change.
    s.MeasureBar(shapeNamed("ESP1"), onCanvas(65, 120));
    EXPECT_EQ(s.BuildKTypeId(), QStringLiteral("1L12S23E0211112121111"));
}

TEST(PatternSketchMeasure, AMissingDayGivesNoKey)
{
    PatternSketch s;
    s.MeasureBar(shapeNamed("USP1"), onCanvas(5, 150));
    s.MeasureBar(shapeNamed("DSP3"), onCanvas(35, 120));
    // This point is ESP1b's palette place, outside any day column, so day 3 stays unmeasured and
    // BuildKTypeId gives a single space instead of a key.
    s.MeasureBar(shapeNamed("ESP1"), QPoint(70, 450));  // still on the palette
    EXPECT_EQ(s.BuildKTypeId(), QStringLiteral(" "));
}

// The lowest grid place of each falling shape rests on the canvas bottom: its
// close height is 0 and it is still a day.
TEST(PatternSketchMeasure, FallingShapesOnTheBottomAreDays)
{
    for (const char* name : {"DSP1", "DSP2", "DSP3"}) {
        const PaletteShape& falling = shapeNamed(name);
        // Snapping the base minus the height lands on the grid for each falling size, so the
        // shape's bottom lies exactly on the base.
        const int top = sketch::snappedTop(sketch::kBase - falling.height);
        ASSERT_EQ(top + falling.height, sketch::kBase) << name;
        PatternSketch s;
        s.MeasureBar(shapeNamed("USP1"), onCanvas(5, 0));
        s.MeasureBar(falling, QPoint(kCanvas.left() + 35, top));
        s.MeasureBar(shapeNamed("USP3"), onCanvas(65, 0));
        // A falling shape's close is its bottom, at height 0 on the base, and its open is its top,
        // the shape's height above.
        EXPECT_EQ(s.BarHeights[1], 0) << name;
        EXPECT_EQ(s.BarHeights[4], falling.height) << name;
        // All three days are measured, so the key has its full 21 characters: nine for the day
        // codes and twelve digits.
        EXPECT_EQ(s.BuildKTypeId().size(), 21) << name;
    }
}

TEST(PatternSketchMeasure, TheLaterShapeInOneColumnGivesTheDay)
{
    PatternSketch s;
    s.MeasureBar(shapeNamed("DSP1"), onCanvas(5, 30));
    // Both points fall in day 1's 0–29 column, so USP3 overwrites DSP1's code, top and close: 386
    // − (56 + 60) = 270.
    s.MeasureBar(shapeNamed("USP3"), onCanvas(10, 60));
    EXPECT_EQ(s.DayBarCodes[0], QStringLiteral("1S1"));
    EXPECT_EQ(s.BarTops[0], kCanvas.top() + 60);
    EXPECT_EQ(s.BarHeights[0], 270);
}

TEST(PatternSketchPlaces, AKeyPutsItsShapesBackInTheirColumns)
{
    // Stored tops are truncated, 206.7 to 206, and x is the left of each day column: 125, 155 and
    // 185.
    const auto places = sketch::placementsOfKey(QStringLiteral("1L12S23E0211113131111"), {206.7, 176, 191});
    ASSERT_TRUE(places[0] && places[1] && places[2]);
    EXPECT_EQ(places[0]->topLeft, QPoint(125, 206));
    EXPECT_EQ(places[1]->topLeft, QPoint(155, 176));
    EXPECT_EQ(places[2]->topLeft, QPoint(185, 191));
    // A placement accepts any form of the matching shape, such as USP1b for 1L1, but not another
    // shape, such as DSP1.
    EXPECT_TRUE(sketch::servesPlacement(shapeNamed("USP1b"), *places[0]));
    EXPECT_FALSE(sketch::servesPlacement(shapeNamed("DSP1"), *places[0]));
    EXPECT_TRUE(sketch::servesPlacement(shapeNamed("DSP3a"), *places[1]));
    EXPECT_FALSE(sketch::servesPlacement(shapeNamed("DSP2"), *places[1]));
    EXPECT_TRUE(sketch::servesPlacement(shapeNamed("ESP1"), *places[2]));

    // Colour "0" takes the flat shape whatever the letter; an unknown letter or colour places nothing.
    const auto odd = sketch::placementsOfKey(QStringLiteral("1X12M93L0"), {1, 2, 3});
    EXPECT_FALSE(odd[0]);
    EXPECT_FALSE(odd[1]);
    ASSERT_TRUE(odd[2]);
    EXPECT_TRUE(sketch::servesPlacement(shapeNamed("ESP1a"), *odd[2]));
}

// A stored top within the canvas is kept; any other goes whole to the nearer
// edge (the bottom for a long, a medium and a flat shape: 386 − 90, − 60, − 5),
// and no number is cast that an int cannot hold.
struct StoredTopCase {
    double top;
    std::array<int, 3> placed;
    bool moved;
};
class StoredTops : public testing::TestWithParam<StoredTopCase> {};
TEST_P(StoredTops, PutTheShapeOnTheCanvas)
{
    const StoredTopCase& c = GetParam();
    // The same top is given to a long, a medium and a flat shape, each in its own column, 30
    // pixels apart.
    const auto places = sketch::placementsOfKey(QStringLiteral("1L12M13E0211113131111"), {c.top, c.top, c.top});
    for (int d = 0; d < 3; ++d) {
        ASSERT_TRUE(places[d]) << d;
        EXPECT_EQ(places[d]->topLeft.y(), c.placed[d]) << c.top << " day " << d + 1;
        EXPECT_EQ(places[d]->topLeft.x(), 125 + 30 * d);
        EXPECT_EQ(places[d]->movedToEdge, c.moved) << c.top;
    }
}
constexpr double kInf = std::numeric_limits<double>::infinity();
// Tops from 56 up to just below 386 are kept, truncated, and 55.9 moves to 56. A top of 386 or
// more, up to infinity, becomes 386 minus the height: 296, 326 or 381. Negative extremes and NaN
// become 56, and every moved top is flagged.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredTops,
    testing::Values(StoredTopCase{206.7, {206, 206, 206}, false}, StoredTopCase{56, {56, 56, 56}, false},
                    StoredTopCase{385.9, {385, 385, 385}, false}, StoredTopCase{55.9, {56, 56, 56}, true},
                    StoredTopCase{386, {296, 326, 381}, true}, StoredTopCase{2147483648.0, {296, 326, 381}, true},
                    StoredTopCase{1e300, {296, 326, 381}, true}, StoredTopCase{kInf, {296, 326, 381}, true},
                    StoredTopCase{-1e300, {56, 56, 56}, true}, StoredTopCase{-kInf, {56, 56, 56}, true},
                    StoredTopCase{std::numeric_limits<double>::quiet_NaN(), {56, 56, 56}, true}));

TEST(PatternSketchGrid, LinesEveryFifteenDownAndThirtyAcross)
{
    // The canvas is filled with colour 0, so only grid lines carry the colour 0xFFFF00.
    Canvas c(kCanvas.width(), kCanvas.height());
    c.setPen(0);
    c.setBrush(0);
    c.rectangle(0, 0, c.width(), c.height());
    sketch::DrawHorizontalGrid(c, 22, 100, 0, 0xFFFF00);
    sketch::DrawVerticalGrid(c, 4, 100, 0, 0xFFFF00);
    std::vector<int> rows, cols;
    for (int y = 0; y < c.height(); ++y)
        if (c.pixel(c.width() / 2 + 7, y) == 0xFFFF00) rows.push_back(y);
    // Columns are sampled at y = 7, between the horizontal lines at 0 and 15.
    for (int x = 0; x < c.width(); ++x)
        if (c.pixel(x, 7) == 0xFFFF00) cols.push_back(x);
    // The line of i = 0 falls on the image's bottom and right edge, outside it;
    // truncation may put a line one pixel above its exact place.
    ASSERT_EQ(rows.size(), 22u);
    for (int i = 1; i <= 22; ++i) {
        // The 22 lines lie 15 apart, counting up from 330 to 0 for i = 22; rows is in ascending y,
        // so line i is rows[22 − i].
        const int exact = 330 - 15 * i;
        EXPECT_TRUE(rows[22 - i] == exact || rows[22 - i] == exact - 1) << i << " " << rows[22 - i];
    }
    // Vertical lines are drawn every 30 pixels from the left: 0, 30, 60 and 90.
    EXPECT_EQ(cols, (std::vector<int>{0, 30, 60, 90}));

    // On a 10-by-10 canvas these arguments draw no pixel in the colour.
    Canvas empty(10, 10);
    sketch::DrawHorizontalGrid(empty, 4, 5, 5, 0xFFFF00);
    sketch::DrawVerticalGrid(empty, 4, 5, 6, 0xFFFF00);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_NE(empty.pixel(x, y), 0xFFFF00u);
}

}  // namespace
