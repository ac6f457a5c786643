#include "waves/drawing_tools.h"

#include <algorithm>

namespace {

using Pass = Tfmstk997::Pass;

using Shape = DrawingTools::Shape;

// A kind's place in `SelectedShape`.
constexpr std::size_t indexOf(Shape kind) { return static_cast<std::size_t>(kind); }

// Whether a value is a kind of shape; a kind added after Tri fails the build here
// until kShapeKindCount counts it.
constexpr bool isShapeKind(Shape kind)
{
    switch (kind) {
    case Shape::Line:
    case Shape::Rect:
    case Shape::Tri: return true;
    }
    return false;
}
static_assert(!isShapeKind(static_cast<Shape>(DrawingTools::kShapeKindCount)),
              "a shape kind lies past kShapeKindCount");

// The mode an edit button's press starts on the taken-up shape; none without a button.
std::optional<ChartMode> editModeOf(DrawingTools::EditButton button)
{
    using B = DrawingTools::EditButton;
    switch (button) {
    case B::None: return std::nullopt;
    case B::Cut: return ChartMode::Delete;
    case B::Size: return ChartMode::Resize;
    case B::Move: return ChartMode::Move;
    }
    return std::nullopt;
}

template <class Record>
void loadLine(Tfmstk997::tLine& shape, const Record& r)
{
    shape = {r.x1, r.y1, r.x2, r.y2};
}

// Lines and rectangles are stored left end first, each y staying with its x.
template <class Record>
Record orderedRecord(const QString& windowName, const Tfmstk997::tLine& s, std::uint64_t shownIn)
{
    if (s.x2 >= s.x1) return Record{windowName, s.x1, s.x2, s.y1, s.y2, shownIn};
    return Record{windowName, s.x2, s.x1, s.y2, s.y1, shownIn};
}

}  // namespace

DrawingTools::DrawingTools(Tfmstk997& store, const QString& windowName, ChartModeOwner& window)
    : store_(store), windowName_(windowName), window_(window), clickCount_(window.clickCount()),
      seenMode_(window.viewMode())
{
    SelectedShape.fill(Tfmstk997::kNoShape);
}

bool DrawingTools::isDrawingMode(ChartMode mode)
{
    switch (mode) {
    case ChartMode::Draw:
    case ChartMode::Delete:
    case ChartMode::Resize:
    case ChartMode::Move:
    case ChartMode::Edit:
    case ChartMode::TakenUp: return true;
    case ChartMode::None:
    case ChartMode::View:
    case ChartMode::Wave: return false;
    }
    return false;
}

bool DrawingTools::shown(const std::optional<std::uint64_t>& drawnUnder, const Canvas& image) const
{
    return drawnUnder && *drawnUnder == image.generation();
}

void DrawingTools::drawCurrent(Canvas& image, Tfmstk997::Pass mode)
{
    if (!ShapeKind) return;
    switch (*ShapeKind) {
    case Shape::Line:
        store_.CurrentLine = line_;
        store_.DrawShapeLine(image, mode);
        break;
    case Shape::Rect:
        store_.CurrentRect = rect_;
        store_.DrawShapeRect(image, mode);
        break;
    case Shape::Tri:
        store_.CurrentTri = tri_;
        store_.DrawShapeTri(image, mode);
        break;
    }
}

void DrawingTools::setFirstPoint(int x, int y)
{
    if (!ShapeKind) return;
    switch (*ShapeKind) {
    case Shape::Line: line_ = {double(x), double(y), line_.x2, line_.y2}; break;
    case Shape::Rect: rect_ = {double(x), double(y), rect_.x2, rect_.y2}; break;
    case Shape::Tri: tri_ = {double(x), double(y), tri_.x2, tri_.y2, tri_.x3, tri_.y3}; break;
    }
}

void DrawingTools::updateCurrent(int x, int y)
{
    if (!ShapeKind) return;
    bool drawing = false;
    switch (mode()) {
    case ChartMode::Move: {
        const double dx = MoveStep.x, dy = MoveStep.y;
        const auto shift = [&](Tfmstk997::tLine& s) { s = {s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy}; };
        switch (*ShapeKind) {
        case Shape::Line: shift(line_); break;
        case Shape::Rect: shift(rect_); break;
        case Shape::Tri:
            tri_ = {tri_.x1 + dx, tri_.y1 + dy, tri_.x2 + dx, tri_.y2 + dy, tri_.x3 + dx, tri_.y3 + dy};
            break;
        }
        return;
    }
    case ChartMode::Draw: drawing = true; break;
    case ChartMode::Resize: break;
    // Only drawing, resizing and moving track an outline.
    case ChartMode::Delete:
    case ChartMode::Edit:
    case ChartMode::TakenUp:
    case ChartMode::None:
    case ChartMode::View:
    case ChartMode::Wave: return;
    }
    // Drawing or resizing: the second end follows the mouse; a triangle keeps its
    // right angle at the second corner, straight below or above the first.
    const auto follow = [&](Tfmstk997::tLine& s) {
        s.x2 = x;
        s.y2 = y;
    };
    switch (*ShapeKind) {
    case Shape::Line: follow(line_); break;
    case Shape::Rect: follow(rect_); break;
    case Shape::Tri:
        if (drawing) tri_.x2 = tri_.x1;
        tri_.y2 = y;
        tri_.x3 = x;
        tri_.y3 = y;
        break;
    }
}

void DrawingTools::storeCurrent(std::uint64_t shownIn)
{
    if (!ShapeKind) return;
    switch (*ShapeKind) {
    case Shape::Line:
        store_.LineList.push_back(orderedRecord<Tfmstk997::recordInfo>(windowName_, line_, shownIn));
        break;
    case Shape::Rect:
        store_.RectList.push_back(orderedRecord<Tfmstk997::recordRecInfo>(windowName_, rect_, shownIn));
        break;
    case Shape::Tri:
        store_.TriList.push_back(
            Tfmstk997::recordTriInfo{windowName_, tri_.x1, tri_.x2, tri_.y1, tri_.y2, tri_.x3, tri_.y3, shownIn});
        break;
    }
}

// ---- Modes ------------------------------------------------------------------

void DrawingTools::enter(ChartMode next)
{
    window_.setViewMode(next);
    seenMode_ = next;
}

void DrawingTools::sync(Canvas& image)
{
    if (mode() == seenMode_) return;
    leaveMode(image);
    seenMode_ = mode();
}

void DrawingTools::leaveMode(Canvas& image)
{
    if (ShapeSelected) {
        // The taken-up shape goes back to its list, shown in yellow again where
        // its mark still is.
        std::uint64_t shownIn = 0;
        if (shown(markShownIn_, image)) {
            drawCurrent(image, Pass::Outline);
            drawCurrent(image, Pass::Shape);
            shownIn = image.generation();
        } else if (shown(outlineShownIn_, image)) {
            shownIn = image.generation();
        }
        storeCurrent(shownIn);
        ShapeSelected = false;
    } else if (shown(outlineShownIn_, image)) {
        drawCurrent(image, Pass::Shape);  // a shape left half drawn
    }
    SelectedShape.fill(Tfmstk997::kNoShape);
    OutlinePending = false;
    outlineShownIn_.reset();
    markShownIn_.reset();
}

void DrawingTools::setViewMode(Canvas& image, ChartMode next)
{
    sync(image);
    if (next == mode()) return;
    leaveMode(image);
    clickCount_ = 0;
    enter(next);
}

void DrawingTools::rdsDrawClick(Canvas& image, int item)
{
    static const ChartMode kModes[3] = {ChartMode::View, ChartMode::Draw, ChartMode::Edit};
    if (item < 0 || item > 2) return;
    setViewMode(image, kModes[item]);
    Cursor = item == 0 ? ChartCursor::Default : ChartCursor::HandPoint;
}

void DrawingTools::chooseShapeKind(Canvas& image, Shape kind)
{
    sync(image);
    if (kind == ShapeKind) return;
    if (mode() == ChartMode::Draw && clickCount_ == 1) {
        if (shown(outlineShownIn_, image)) drawCurrent(image, Pass::Shape);
        outlineShownIn_.reset();
        OutlinePending = false;
        clickCount_ = 0;
    }
    ShapeKind = kind;
}

// ---- Mouse ------------------------------------------------------------------

void DrawingTools::mouseMove(Canvas& image, int x, int y)
{
    sync(image);
    const bool selected = ShapeSelected;
    switch (mode()) {
    case ChartMode::Draw: TrackShapeOutline(image, x, y); break;
    case ChartMode::Resize:
        if (selected) TrackShapeOutline(image, x, y);
        break;
    case ChartMode::Move:
        if (!selected) return;
        MoveStep = {x - GrabPoint.x, y - GrabPoint.y};
        GrabPoint = {x, y};
        TrackShapeOutline(image, x, y);
        break;
    case ChartMode::Edit: hover(x, y); break;
    // The taken-up shape waits for a press; the other three are not the tools' modes.
    case ChartMode::Delete:
    case ChartMode::TakenUp:
    case ChartMode::None:
    case ChartMode::View:
    case ChartMode::Wave: break;
    }
}

void DrawingTools::MouseDown(Canvas& image, int x, int y, bool editing, EditButton button)
{
    sync(image);
    const bool selected = ShapeSelected;
    if (mode() != ChartMode::Edit && editing && selected)
        if (const std::optional<ChartMode> next = editModeOf(button)) enter(*next);
    switch (mode()) {
    case ChartMode::Draw: AddShapePoint(image, x, y); break;
    case ChartMode::Delete:
        // The cut shape is gone for good: nothing takes it up again.
        if (selected) DeselectShape(image);
        ShapeSelected = false;
        enter(ChartMode::Edit);
        break;
    case ChartMode::Resize:
    case ChartMode::Move:
        if (!selected) return;
        DeselectShape(image);
        if (mode() == ChartMode::Move) {
            GrabPoint = {x, y};
            MoveStep = {0, 0};
        }
        ResizeShape(image);
        TrackShapeOutline(image, x, y);
        break;
    case ChartMode::Edit: DeleteShape(image); break;
    // Only a press with an edit button down acts on the taken-up shape; the other three are
    // not the tools' modes.
    case ChartMode::TakenUp:
    case ChartMode::None:
    case ChartMode::View:
    case ChartMode::Wave: break;
    }
}

void DrawingTools::mouseUp(Canvas& image)
{
    sync(image);
    switch (mode()) {
    case ChartMode::Resize:
    case ChartMode::Move: break;
    case ChartMode::Draw:
    case ChartMode::Delete:
    case ChartMode::Edit:
    case ChartMode::TakenUp:
    case ChartMode::None:
    case ChartMode::View:
    case ChartMode::Wave: return;  // only a resize or a move ends at the release
    }
    if (ShapeSelected) {
        ShapeSelected = false;
        ResizeShape(image);
    }
    enter(ChartMode::Edit);
}

void DrawingTools::hover(int x, int y)
{
    Cursor = ChartCursor::HandPoint;
    // A line found ends the hover; the other kinds' indexes stay as they were.
    for (std::size_t i = 0; i < kShapeKindCount; ++i) {
        const Shape kind = static_cast<Shape>(i);
        SelectedShape[i] = hitOf(kind, x, y);
        if (SelectedShape[i] == Tfmstk997::kNoShape) continue;
        Cursor = ChartCursor::SizeAll;
        if (kind == Shape::Line) return;
    }
}

int DrawingTools::hitOf(Shape kind, int x, int y) const
{
    const auto hit = [&](const auto& list, auto find) {
        return list.empty() ? Tfmstk997::kNoShape : find(windowName_, x, y, list);
    };
    switch (kind) {
    case Shape::Line: return hit(store_.LineList, &Tfmstk997::HitLine);
    case Shape::Rect: return hit(store_.RectList, &Tfmstk997::HitRect);
    case Shape::Tri: return hit(store_.TriList, &Tfmstk997::HitTri);
    }
    return Tfmstk997::kNoShape;
}

// ---- Operations -------------------------------------------------------------

void DrawingTools::AddShapePoint(Canvas& image, int x, int y)
{
    if (!ShapeKind) return;
    ++clickCount_;
    if (clickCount_ == 1) {
        setFirstPoint(x, y);
        OutlinePending = true;
        outlineShownIn_.reset();
    } else if (clickCount_ == 2) {
        // The shape ends at this press, whether or not the mouse moved since the first.
        trackOutline(image, x, y);
        storeCurrent(image.generation());
        clickCount_ = 0;
        OutlinePending = false;
        outlineShownIn_.reset();
    }
}

void DrawingTools::TrackShapeOutline(Canvas& image, int x, int y)
{
    if (clickCount_ != 1 || !ShapeKind) return;
    trackOutline(image, x, y);
}

void DrawingTools::trackOutline(Canvas& image, int x, int y)
{
    // A pending outline has not been drawn yet; a drawn one is removed from its
    // old place unless a redraw of the chart took it already.
    if (OutlinePending)
        OutlinePending = false;
    else if (shown(outlineShownIn_, image))
        drawCurrent(image, Pass::Shape);
    updateCurrent(x, y);
    drawCurrent(image, Pass::Shape);
    outlineShownIn_ = image.generation();
}

void DrawingTools::DeleteShape(Canvas& image)
{
    const auto takeUp = [&](Shape kind, auto& list, auto load) {
        const int index = SelectedShape[indexOf(kind)];
        if (index == Tfmstk997::kNoShape || index >= static_cast<int>(list.size())) return false;
        const auto& record = list[static_cast<std::size_t>(index)];
        if (record.WindowName != windowName_) return false;
        Cursor = ChartCursor::SizeAll;
        ShapeKind = kind;
        load(record);
        // A shape still shown turns from yellow into a blue outline; one that a
        // redraw took away shows only the outline.
        const bool visible = record.ShownIn != 0 && record.ShownIn == image.generation();
        drawCurrent(image, visible ? Pass::ShapeToOutline : Pass::Outline);
        markShownIn_ = image.generation();
        list.erase(list.begin() + index);
        enter(ChartMode::TakenUp);
        ShapeSelected = true;
        return true;
    };
    for (std::size_t i = 0; i < kShapeKindCount; ++i) {
        const Shape kind = static_cast<Shape>(i);
        bool taken = false;
        switch (kind) {
        case Shape::Line: taken = takeUp(kind, store_.LineList, [&](const auto& r) { loadLine(line_, r); }); break;
        case Shape::Rect: taken = takeUp(kind, store_.RectList, [&](const auto& r) { loadLine(rect_, r); }); break;
        case Shape::Tri:
            taken = takeUp(kind, store_.TriList, [&](const auto& r) { tri_ = {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3}; });
            break;
        }
        if (taken) return;
    }
}

void DrawingTools::DeselectShape(Canvas& image)
{
    if (shown(markShownIn_, image)) drawCurrent(image, Pass::Outline);
    markShownIn_.reset();
    SelectedShape.fill(Tfmstk997::kNoShape);
}

void DrawingTools::ResizeShape(Canvas& image)
{
    if (!ShapeKind) return;
    ++clickCount_;
    if (clickCount_ == 1) {
        OutlinePending = true;
    } else if (clickCount_ == 2) {
        storeCurrent(shown(outlineShownIn_, image) ? image.generation() : 0);
        clickCount_ = 0;
        OutlinePending = false;
        outlineShownIn_.reset();
    }
}
