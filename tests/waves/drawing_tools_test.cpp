/*
 * Tests the chart drawing tools through Window, which owns a 300 x 200 canvas, holds the view mode
 * and click count that the tools read and write, and turns presses, moves and releases into the
 * tools' calls. Each test builds a Tfmstk997 store, draws or edits shapes, and then checks the
 * store's line, rectangle and triangle lists. It also compares the canvas pixel for pixel with
 * expected(), which draws the wanted figures on a fresh canvas with the store's own drawing calls.
 * Shapes carry their window's name, so two Windows sharing one store find only their own.
 */
#include "waves/drawing_tools.h"

#include <gtest/gtest.h>

namespace {

using Edit = DrawingTools::EditButton;
using Shape = DrawingTools::Shape;
// The redraw colour; a redrawn chart must equal kBlank, which comes from a fresh Canvas.
constexpr Canvas::Color kWhite = 0xFFFFFF;

// One window's drawing tools on a white price chart of 300 x 200.
struct Window : ChartModeOwner {
    Tfmstk997& store;
    // Tests also assign this field directly to act as the window changing its own mode behind the
    // tools' back.
    ChartMode ViewMode = ChartMode::View;
    // The tools reach this through clickCount(), which returns a reference, so they reset or count
    // it in place.
    int ClickCount = 0;
    Canvas image{300, 200};
    DrawingTools tools;

    // The name becomes the WindowName of each shape this window stores.
    explicit Window(Tfmstk997& s, const char* name = "fmstk001") : store(s), tools(s, name, *this) {}

    ChartMode viewMode() const override { return ViewMode; }
    void setViewMode(ChartMode mode) override { ViewMode = mode; }
    int& clickCount() override { return ClickCount; }

    void move(int x, int y) { tools.mouseMove(image, x, y); }
    // With the default None button, a press on a shape that is taken up does nothing.
    void press(int x, int y, Edit button = Edit::None, bool editing = true)
    {
        tools.MouseDown(image, x, y, editing, button);
    }
    void release() { tools.mouseUp(image); }
    // A drag as the mouse makes it: press, moves, release.
    void drag(int x1, int y1, int x2, int y2, Edit button)
    {
        press(x1, y1, button);
        // The midpoint gives the tools two move events, as a real drag would; drag(40, 50, 0, 20)
        // passes (20, 35) before ending at (0, 20).
        move((x1 + x2) / 2, (y1 + y2) / 2);
        move(x2, y2);
        release();
    }
    void drawShape(Shape kind, int x1, int y1, int x2, int y2)
    {
        tools.rdsDrawClick(image, 1);
        tools.chooseShapeKind(image, kind);
        press(x1, y1);
        move(x2, y2);
        // A second press at the end point finishes the shape, so the store holds it and the click
        // count drops back to 0.
        press(x2, y2);
    }
    // Button 2 of the draw/edit choice puts the window in ChartMode::Edit; button 1 selects Draw
    // and button 0 selects View.
    void edit() { tools.rdsDrawClick(image, 2); }
    // Another full painting of the chart, as a scroll or an activation makes it.
    void redraw()
    {
        // Paints over everything, including any outline the tools still take to be on screen.
        image.setPen(kWhite);
        image.setBrush(kWhite);
        image.rectangle(0, 0, image.width(), image.height());
    }
};

// One current shape as the store draws it: its kind, the pass and its points.
struct Figure {
    Shape shape;
    Tfmstk997::Pass pass;
    // Triangles use all three points; lines and rectangles use only x1, y1, x2 and y2.
    Tfmstk997::tTri at;
};
// kShown is the pass for a placed shape; kOutlined is the pass for a shape that is taken up for
// editing.
constexpr Tfmstk997::Pass kShown = Tfmstk997::Pass::Shape;
constexpr Tfmstk997::Pass kOutlined = Tfmstk997::Pass::Outline;

// The white picture with the given figures drawn once each, in XOR as the store draws.
QImage expected(std::initializer_list<Figure> figures)
{
    Tfmstk997 store;
    Canvas c(300, 200);
    // Figures go onto one canvas in list order, so overlapping figures combine as they do on the
    // chart.
    for (const auto& [shape, pass, t] : figures) {
        if (shape == Shape::Line) {
            store.CurrentLine = {t.x1, t.y1, t.x2, t.y2};
            store.DrawShapeLine(c, pass);
        } else if (shape == Shape::Rect) {
            store.CurrentRect = {t.x1, t.y1, t.x2, t.y2};
            store.DrawShapeRect(c, pass);
        } else {
            store.CurrentTri = t;
            store.DrawShapeTri(c, pass);
        }
    }
    return c.image();
}

// A chart with nothing drawn on it.
const QImage kBlank = Canvas(300, 200).image();

// ---- Drawing new shapes -----------------------------------------------------

TEST(DrawingTools, ALineDrawnRightToLeftIsStoredLeftEndFirst)
{
    Tfmstk997 store;
    Window w(store);
    w.tools.rdsDrawClick(w.image, 1);
    EXPECT_EQ(w.ViewMode, ChartMode::Draw);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::HandPoint);
    w.tools.chooseShapeKind(w.image, Shape::Line);
    // The first press starts the line and sets the click count to 1.
    w.press(200, 50);
    EXPECT_EQ(w.ClickCount, 1);
    w.move(150, 60);
    w.move(100, 80);
    w.press(100, 80);
    ASSERT_EQ(store.LineList.size(), 1u);
    const auto& r = store.LineList[0];
    EXPECT_EQ(r.WindowName, "fmstk001");
    // The end points are stored in x order, with each y kept next to its own x; the picture is
    // still drawn from (200, 50) to (100, 80).
    EXPECT_EQ(r.x1, 100);
    EXPECT_EQ(r.x2, 200);
    EXPECT_EQ(r.y1, 80);
    EXPECT_EQ(r.y2, 50);
    EXPECT_EQ(w.ClickCount, 0);
    // The line stays in yellow, and nothing of the outline at (150, 60) is left.
    EXPECT_EQ(w.image.image(), expected({{Shape::Line, kShown, {200, 50, 100, 80}}}));
}

TEST(DrawingTools, ATriangleHasItsRightAngleBelowTheFirstPress)
{
    Tfmstk997 store;
    Window w(store);
    w.tools.rdsDrawClick(w.image, 1);
    w.tools.chooseShapeKind(w.image, Shape::Tri);
    w.press(100, 50);
    w.move(130, 70);
    // The right angle takes its x from the first press and its y from the mouse: press (100, 50),
    // mouse (160, 90), corner (100, 90).
    w.move(160, 90);
    EXPECT_EQ(w.image.image(), expected({{Shape::Tri, kShown, {100, 50, 100, 90, 160, 90}}}));
    w.press(160, 90);
    ASSERT_EQ(store.TriList.size(), 1u);
    const auto& t = store.TriList[0];
    EXPECT_EQ((std::array<double, 6>{t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}),
              (std::array<double, 6>{100, 50, 100, 90, 160, 90}));
}

TEST(DrawingTools, PressesBeforeAShapeButtonStoreNothing)
{
    Tfmstk997 store;
    Window w(store);
    w.tools.rdsDrawClick(w.image, 1);
    // Draw mode alone is not enough: with no shape kind chosen, the presses neither start a shape
    // nor count.
    w.press(10, 10);
    w.move(50, 50);
    w.press(50, 50);
    EXPECT_TRUE(store.LineList.empty() && store.RectList.empty() && store.TriList.empty());
    EXPECT_EQ(w.ClickCount, 0);
    EXPECT_EQ(w.image.image(), kBlank);
}

TEST(DrawingTools, ASecondPressWithoutAMoveEndsTheShapeThere)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Rect, 200, 20, 250, 60);  // leaves other corners in the work shape
    w.tools.chooseShapeKind(w.image, Shape::Line);
    w.press(10, 10);
    // The end is taken from this press and not from the rectangle's corners that are left in the
    // work shape.
    w.press(50, 60);
    ASSERT_EQ(store.LineList.size(), 1u);
    EXPECT_EQ(store.LineList[0].x2, 50);
    EXPECT_EQ(store.LineList[0].y2, 60);
    EXPECT_EQ(w.image.image(),
              expected({{Shape::Rect, kShown, {200, 20, 250, 60}}, {Shape::Line, kShown, {10, 10, 50, 60}}}));
}

TEST(DrawingTools, AnotherShapeButtonDropsTheShapeLeftHalfDrawn)
{
    Tfmstk997 store;
    Window w(store);
    w.tools.rdsDrawClick(w.image, 1);
    w.tools.chooseShapeKind(w.image, Shape::Line);
    w.press(10, 10);
    w.move(80, 90);
    w.tools.chooseShapeKind(w.image, Shape::Rect);
    // Choosing another kind erases the half-drawn line and resets the count, so the next press
    // starts a new rectangle.
    EXPECT_EQ(w.image.image(), kBlank);
    EXPECT_EQ(w.ClickCount, 0);
    w.press(20, 20);
    w.move(40, 40);
    w.press(40, 40);
    EXPECT_EQ(store.RectList.size(), 1u);
    EXPECT_TRUE(store.LineList.empty());
}

// ---- Editing ----------------------------------------------------------------

TEST(DrawingTools, HoverTakeUpAndCut)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Rect, 20, 30, 120, 90);
    w.edit();
    EXPECT_EQ(w.ViewMode, ChartMode::Edit);
    // The cursor shows whether the mouse is over one of this window's shapes: HandPoint when it is
    // not, SizeAll when it is.
    w.move(200, 150);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::HandPoint);
    w.move(60, 60);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::SizeAll);

    // Taking a shape up removes it from its list and redraws it as an outline until it is put back
    // or cut.
    w.press(60, 60);
    EXPECT_EQ(w.ViewMode, ChartMode::TakenUp);
    EXPECT_TRUE(w.tools.ShapeSelected);
    EXPECT_EQ(w.tools.ShapeKind, Shape::Rect);
    EXPECT_TRUE(store.RectList.empty());
    EXPECT_EQ(w.image.image(), expected({{Shape::Rect, kOutlined, {20, 30, 120, 90}}}));

    // Without an edit button down, presses and moves do nothing.
    w.press(200, 150);
    w.move(10, 10);
    EXPECT_EQ(w.ViewMode, ChartMode::TakenUp);
    EXPECT_EQ(w.image.image(), expected({{Shape::Rect, kOutlined, {20, 30, 120, 90}}}));

    // Cut works wherever it is pressed; it erases the outline, drops the shape and returns to
    // Edit.
    w.press(250, 180, Edit::Cut);
    EXPECT_EQ(w.ViewMode, ChartMode::Edit);
    EXPECT_FALSE(w.tools.ShapeSelected);
    EXPECT_EQ(w.image.image(), kBlank);
    EXPECT_TRUE(store.RectList.empty());
    w.move(60, 60);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::HandPoint);

    // The cut shape never comes back, whatever is pressed later.
    w.tools.setViewMode(w.image, ChartMode::View);
    w.press(60, 60, Edit::Size);
    w.release();
    w.edit();
    w.press(60, 60, Edit::Move);
    w.release();
    EXPECT_TRUE(store.RectList.empty());
    EXPECT_EQ(w.image.image(), kBlank);
}

TEST(DrawingTools, ResizingARectangleMovesItsSecondCorner)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Rect, 10, 40, 50, 80);
    w.edit();
    w.move(30, 60);
    w.press(30, 60);
    // Size moves the second corner to the mouse, here from (50, 80) to (70, 100); the change is
    // stored on release.
    w.press(70, 100, Edit::Size);
    EXPECT_EQ(w.ViewMode, ChartMode::Resize);
    EXPECT_EQ(w.image.image(), expected({{Shape::Rect, kShown, {10, 40, 70, 100}}}));
    w.release();
    EXPECT_EQ(w.ViewMode, ChartMode::Edit);
    ASSERT_EQ(store.RectList.size(), 1u);
    const auto& r = store.RectList[0];
    EXPECT_EQ((std::array<double, 4>{r.x1, r.x2, r.y1, r.y2}), (std::array<double, 4>{10, 70, 40, 100}));

    // Dragged left of the first corner: stored with the corners exchanged.
    w.move(30, 60);
    w.press(30, 60);
    // The corner ends at (0, 20), left of and above (10, 40), so the stored x and y pairs are each
    // sorted while the picture keeps the order as dragged.
    w.drag(40, 50, 0, 20, Edit::Size);
    ASSERT_EQ(store.RectList.size(), 1u);
    const auto& s = store.RectList[0];
    EXPECT_EQ((std::array<double, 4>{s.x1, s.x2, s.y1, s.y2}), (std::array<double, 4>{0, 10, 20, 40}));
    EXPECT_EQ(s.WindowName, "fmstk001");
    EXPECT_EQ(w.image.image(), expected({{Shape::Rect, kShown, {10, 40, 0, 20}}}));
}

TEST(DrawingTools, MovingFollowsTheMouseWithoutAJump)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Line, 20, 20, 60, 40);
    w.edit();
    w.move(40, 30);
    w.press(40, 30);
    // The Move press is only the anchor; the line is not moved to the mouse.
    w.press(30, 30, Edit::Move);
    EXPECT_EQ(w.image.image(), expected({{Shape::Line, kShown, {20, 20, 60, 40}}}));
    w.move(33, 34);
    w.move(35, 38);
    // The line moves by the offset from the anchor: (35, 38) minus (30, 30) is (5, 8), so (20,
    // 20)–(60, 40) becomes (25, 28)–(65, 48).
    EXPECT_EQ(w.image.image(), expected({{Shape::Line, kShown, {25, 28, 65, 48}}}));
    w.release();
    ASSERT_EQ(store.LineList.size(), 1u);
    const auto& r = store.LineList[0];
    EXPECT_EQ((std::array<double, 4>{r.x1, r.x2, r.y1, r.y2}), (std::array<double, 4>{25, 65, 28, 48}));
    // (45, 38) lies on the moved line but not on the old one, whose y at x = 45 is 32.5, so the
    // stored position is the one searched.
    w.move(45, 38);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::SizeAll);
}

TEST(DrawingTools, ALeftwardTriangleIsEditedLikeAnyOther)
{
    Tfmstk997 store;
    Window w(store);
    // Press (100, 50) and end (40, 90) give a right angle at (100, 90), with the third point to
    // its left.
    w.drawShape(Shape::Tri, 100, 50, 40, 90);
    w.edit();
    w.move(70, 70);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::SizeAll);
    w.press(70, 70);
    EXPECT_EQ(w.tools.ShapeKind, Shape::Tri);
    // Sizing drags the third point to (30, 120); the right angle follows to (100, 120) and the
    // first point stays.
    w.drag(40, 90, 30, 120, Edit::Size);
    ASSERT_EQ(store.TriList.size(), 1u);
    const auto& t = store.TriList[0];
    EXPECT_EQ((std::array<double, 6>{t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}),
              (std::array<double, 6>{100, 50, 100, 120, 30, 120}));
    EXPECT_EQ(t.WindowName, "fmstk001");
    EXPECT_EQ(w.image.image(), expected({{Shape::Tri, kShown, {100, 50, 100, 120, 30, 120}}}));
}

TEST(DrawingTools, OnlyThisWindowsShapesAreFound)
{
    Tfmstk997 store;
    Window a(store, "fmstk001");
    Window b(store, "fmstk001_1");
    a.drawShape(Shape::Rect, 20, 20, 80, 80);
    b.edit();
    b.move(50, 50);
    // Window b neither sees nor takes up a's rectangle, though both share one store.
    EXPECT_EQ(b.tools.Cursor, ChartCursor::HandPoint);
    b.press(50, 50);
    EXPECT_EQ(b.ViewMode, ChartMode::Edit);
    EXPECT_EQ(store.RectList.size(), 1u);
}

TEST(DrawingTools, OfTwoOverlappingShapesTheFirstStoredIsTakenUp)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Rect, 20, 20, 80, 80);
    w.drawShape(Shape::Rect, 40, 40, 120, 120);
    w.edit();
    w.move(60, 60);
    // (60, 60) lies inside both rectangles; the one stored first, (20, 20)–(80, 80), is taken up,
    // so only the one with x1 = 40 stays listed.
    w.press(60, 60);
    ASSERT_EQ(store.RectList.size(), 1u);
    EXPECT_EQ(store.RectList[0].x1, 40);
}

TEST(DrawingTools, AResizeNeverTakesOutASecondShape)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Line, 0, 30, 200, 30);
    w.drawShape(Shape::Rect, 20, 50, 60, 90);
    w.edit();
    w.move(40, 70);  // over the rectangle only
    w.move(40, 30);  // over the line: the rectangle's index stays from the last hover
    w.press(40, 30);
    EXPECT_EQ(w.tools.ShapeKind, Shape::Line);
    // The line's second end goes from (200, 30) to (150, 10); the rectangle must survive in
    // RectList.
    w.drag(200, 30, 150, 10, Edit::Size);
    EXPECT_EQ(store.RectList.size(), 1u);
    ASSERT_EQ(store.LineList.size(), 1u);
    EXPECT_EQ(store.LineList[0].y2, 10);
    EXPECT_EQ(w.image.image(),
              expected({{Shape::Rect, kShown, {20, 50, 60, 90}}, {Shape::Line, kShown, {0, 30, 150, 10}}}));
}

// ---- Mode changes -----------------------------------------------------------

TEST(DrawingTools, AShapeTakenUpIsPutBackWhenTheModeChanges)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Rect, 20, 30, 120, 90);
    w.edit();
    w.move(60, 60);
    w.press(60, 60);
    // Any mode change while a shape is taken up puts it back in its list and draws it as placed.
    w.tools.setViewMode(w.image, ChartMode::Wave);  // the wave page took over
    EXPECT_EQ(w.ViewMode, ChartMode::Wave);
    EXPECT_FALSE(w.tools.ShapeSelected);
    ASSERT_EQ(store.RectList.size(), 1u);
    EXPECT_EQ(w.image.image(), expected({{Shape::Rect, kShown, {20, 30, 120, 90}}}));
    w.edit();
    w.move(60, 60);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::SizeAll);
}

TEST(DrawingTools, AModeChangedByTheWindowItselfIsNoticedAtTheNextEvent)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Line, 20, 30, 120, 90);
    w.edit();
    w.move(70, 60);
    w.press(70, 60);
    // A query: the window sets the view mode and paints the chart afresh.
    w.ViewMode = ChartMode::View;
    w.redraw();
    // The tools find the mode changed on this press, so they ignore Size and draw nothing on the
    // repainted chart.
    w.press(70, 60, Edit::Size);
    w.release();
    EXPECT_EQ(w.ViewMode, ChartMode::View);
    ASSERT_EQ(store.LineList.size(), 1u);
    EXPECT_EQ(w.image.image(), kBlank);  // neither blue nor yellow on the new picture
}

TEST(DrawingTools, AfterARedrawAShapeIsStillFoundAndTakenUpCleanly)
{
    Tfmstk997 store;
    Window w(store);
    w.drawShape(Shape::Rect, 20, 30, 120, 90);
    w.redraw();
    w.edit();
    w.move(60, 60);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::SizeAll);
    w.press(60, 60);
    // Only the outline shows, with nothing of the wiped drawing brought back.
    EXPECT_EQ(w.image.image(), expected({{Shape::Rect, kOutlined, {20, 30, 120, 90}}}));
    w.press(0, 0, Edit::Cut);
    EXPECT_EQ(w.image.image(), kBlank);
}

TEST(DrawingTools, TheClickCountStartsAfreshWhenTheModeChanges)
{
    Tfmstk997 store;
    Window w(store);
    w.ClickCount = 1;  // a wave pair left at its first click
    // Entering draw mode, and later edit mode, clears the count that the wave page left at 1.
    w.tools.rdsDrawClick(w.image, 1);
    EXPECT_EQ(w.ClickCount, 0);
    w.tools.chooseShapeKind(w.image, Shape::Line);
    w.press(10, 10);
    w.move(90, 90);
    w.tools.rdsDrawClick(w.image, 2);
    EXPECT_EQ(w.ClickCount, 0);
    EXPECT_EQ(w.image.image(), kBlank);  // the half-drawn line went with the mode
    // Button 0 leaves drawing for View with the default cursor, and the unfinished line is never
    // stored.
    w.tools.rdsDrawClick(w.image, 0);
    EXPECT_EQ(w.ViewMode, ChartMode::View);
    EXPECT_EQ(w.tools.Cursor, ChartCursor::Default);
    EXPECT_TRUE(store.LineList.empty());
}

TEST(DrawingTools, AnotherWindowsWorkDoesNotChangeTheShapeTakenUp)
{
    Tfmstk997 store;
    Window a(store, "fmstk001");
    Window b(store, "fmstk001_1");
    a.drawShape(Shape::Rect, 20, 30, 120, 90);
    a.edit();
    a.move(60, 60);
    a.press(60, 60);
    b.drawShape(Shape::Rect, 150, 150, 200, 190);
    // Putting back a's rectangle appends it after b's, at index 1, with a's name and its
    // coordinates from before it was taken up.
    a.tools.setViewMode(a.image, ChartMode::View);
    ASSERT_EQ(store.RectList.size(), 2u);
    EXPECT_EQ(store.RectList[1].WindowName, "fmstk001");
    EXPECT_EQ(store.RectList[1].x2, 120);
    EXPECT_EQ(a.image.image(), expected({{Shape::Rect, kShown, {20, 30, 120, 90}}}));
}

TEST(DrawingTools, DrawingModes)
{
    // Every mode that is drawn, edited or taken up counts as drawing; None, View and Wave do not.
    for (ChartMode mode :
         {ChartMode::Draw, ChartMode::Delete, ChartMode::Resize, ChartMode::Move, ChartMode::Edit, ChartMode::TakenUp})
        EXPECT_TRUE(DrawingTools::isDrawingMode(mode)) << static_cast<int>(mode);
    for (ChartMode mode : {ChartMode::None, ChartMode::View, ChartMode::Wave})
        EXPECT_FALSE(DrawingTools::isDrawingMode(mode)) << static_cast<int>(mode);
}

}  // namespace
