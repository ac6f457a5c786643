#pragma once

#include "chart/canvas.h"
#include "chart/chart_mode.h"
#include "waves/chart_cursor.h"
#include "waves/tfmstk997.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The drawing page's work on one analysis window's price chart: drawing new
// lines, rectangles and triangles (ChartMode::Draw), and editing them (Edit: the
// hover finds a shape of this window, a press takes it up as a blue outline,
// TakenUp; the next press deletes it (Delete), or resizes (Resize) or moves (Move)
// it until the release stores it again). The shapes live in the shape store.
//
// The window's mode and click count are shared with the wave analysis; every
// change of the mode from outside goes through setViewMode, which puts a taken-up shape
// back into its list, removes the outline of a shape left half drawn and starts
// the count afresh. A mode changed by the window itself (its query) is noticed at
// the next call and handled the same way. Marks are removed only from the
// picture they were drawn on: a full redraw of the chart has taken them already.
class DrawingTools {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    // The edit button that is down on the page.
    enum class EditButton { None, Cut, Size, Move };
    // The kinds of shape, in the order of the shape store's lists; Tri stays last.
    enum class Shape { Line, Rect, Tri };
    static constexpr std::size_t kShapeKindCount = static_cast<std::size_t>(Shape::Tri) + 1;

    DrawingTools(Tfmstk997& store, const QString& windowName, ChartModeOwner& window);

    // The kind drawn, or of the shape taken up; none until a shape button is pressed.
    std::optional<Shape> ShapeKind;
    // The shape under the mouse at the last hover: an index into each kind's list.
    std::array<int, kShapeKindCount> SelectedShape;
    bool ShapeSelected = false;  // while a shape is taken up
    // The outline of the shape in work is still to be drawn.
    bool OutlinePending = false;
    Point GrabPoint;
    Point MoveStep;
    // The cursor the tools last gave the chart.
    ChartCursor Cursor = ChartCursor::Default;

    // The window's interaction mode becomes `next`.
    void setViewMode(Canvas& image, ChartMode next);
    // `rdsDraw`: 0 "繪圖關閉" (View), 1 "繪圖開始" (Draw), 2 "繪圖編輯" (Edit).
    void rdsDrawClick(Canvas& image, int item);
    // A shape button. A shape of another kind left half drawn is dropped, so that
    // no outline of it stays behind.
    void chooseShapeKind(Canvas& image, Shape kind);

    // The chart's mouse in the drawing modes; `editing` when `rdsDraw` shows
    // "繪圖編輯", `button` the edit button that is down.
    void mouseMove(Canvas& image, int x, int y);
    void MouseDown(Canvas& image, int x, int y, bool editing, EditButton button);
    void mouseUp(Canvas& image);

    // Whether a mode belongs to these tools (Draw to TakenUp).
    static bool isDrawingMode(ChartMode mode);

private:
    ChartMode mode() const { return window_.viewMode(); }
    // A step of the tools' own from one of their modes to the next.
    void enter(ChartMode next);
    void sync(Canvas& image);
    void leaveMode(Canvas& image);
    void hover(int x, int y);
    // The index of this window's shape of `kind` under (x, y), or kNoShape.
    int hitOf(Shape kind, int x, int y) const;
    void AddShapePoint(Canvas& image, int x, int y);
    void TrackShapeOutline(Canvas& image, int x, int y);
    void trackOutline(Canvas& image, int x, int y);
    void DeleteShape(Canvas& image);
    void DeselectShape(Canvas& image);
    // Counts the press of a resize or move, or stores the shape at the release.
    void ResizeShape(Canvas& image);
    void storeCurrent(std::uint64_t shownIn);
    void drawCurrent(Canvas& image, Tfmstk997::Pass mode);
    void setFirstPoint(int x, int y);
    void updateCurrent(int x, int y);
    bool shown(const std::optional<std::uint64_t>& drawnUnder, const Canvas& image) const;

    Tfmstk997& store_;
    QString windowName_;
    ChartModeOwner& window_;
    int& clickCount_;
    ChartMode seenMode_;
    // This window's shape in work; the store's current shape of its kind is set
    // from it before every drawing, so that another window's work cannot change it.
    Tfmstk997::tLine line_;
    Tfmstk997::tLine rect_;
    Tfmstk997::tTri tri_;
    // The picture generations the outline of the shape in work and the blue mark
    // of the taken-up shape were drawn under; empty when not drawn.
    std::optional<std::uint64_t> outlineShownIn_;
    std::optional<std::uint64_t> markShownIn_;
};
