/*
 * Keeps the rectangles that candles, price-scale labels and placed marks take on one drawing of a
 * canvas, and answers placement requests through placeMark or placeMarkClear. Every entry point
 * first compares the canvas's generation with the one recorded, so the first call on a new drawing
 * empties all three lists before anything is added or searched. take and takeClear build a
 * MarkWish and share find, which attaches the candle under the requested column, clamps the wanted
 * left edge into the chart, and either reuses an identical earlier mark or records the new place.
 * isFree, marks and scaleLabels treat a canvas of another generation as having nothing taken.
 */
#include "chart/mark_space.h"

#include "chart/contrast.h"

#include <algorithm>

void MarkSpace::forgetEarlierDrawing(const Canvas& image)
{
    // Returning early on the same generation keeps what this drawing has recorded so far; a new
    // generation means every rectangle belonged to the old picture.
    if (image.generation() == generation_) return;
    generation_ = image.generation();
    candles_.clear();
    scaleLabels_.clear();
    marks_.clear();
}

void MarkSpace::addCandle(const Canvas& image, const QRect& area)
{
    forgetEarlierDrawing(image);
    // Empty areas are dropped, so find never attaches an empty candle, and an empty
    // Placement::candle always means that no candle covers the column.
    if (!area.isEmpty()) candles_.push_back(area);
}

// Only isFree uses this, and only as a yes or no answer, so the order in which the lists are
// searched does not change any result.
const QRect* MarkSpace::firstInTheWay(const QRect& r) const
{
    for (const QRect& c : candles_)
        if (c.intersects(r)) return &c;
    for (const QRect& l : scaleLabels_)
        if (l.intersects(r)) return &l;
    for (const Mark& m : marks_)
        if (m.place.intersects(r)) return &m.place;
    return nullptr;
}

MarkSpace::Placement MarkSpace::take(const Canvas& image, QSize size, int left, int column, bool above,
                                     const QString& what)
{
    // A failed search comes back as a default Placement with both rectangles empty, which callers
    // draw nowhere.
    return find(image, {size, left, QRect(), above, std::nullopt}, column, what, false).value_or(Placement{});
}

std::optional<MarkSpace::Placement> MarkSpace::takeClear(const Canvas& image, QSize size, int left, int column,
                                                         bool above, const QString& what,
                                                         std::optional<ColumnSpan> within)
{
    return find(image, {size, left, QRect(), above, within}, column, what, true);
}

std::optional<MarkSpace::Placement> MarkSpace::find(const Canvas& image, const MarkWish& asked, int column,
                                                    const QString& what, bool clearOnly)
{
    forgetEarlierDrawing(image);
    const QRect chart = chartOf(image);
    if (chart.isEmpty() || !isMarkSize(asked.size)) return std::nullopt;
    MarkWish wish = asked;
    Placement p;
    // When several candles cover the column, the last one added wins; with none, the candle stays
    // empty and the mark stands from the chart's top edge down.
    for (const QRect& c : candles_)
        if (c.left() <= column && column <= c.right()) p.candle = c;
    wish.candle = p.candle;
    // Clamping before the repeat check makes two requests whose lefts clamp to the same edge count
    // as one mark. For example, with an 800-pixel image the chart runs from 1 to 798, so a mark
    // 100 wide has lefts up to 699, and a request at 750 becomes 699.
    wish.left = std::clamp(wish.left, chart.left(), std::max(chart.right() + 1 - wish.size.width(), chart.left()));
    // Labels from addLabel carry an empty name, so they never match; a repeated named mark gets
    // its earlier place and adds nothing, so it never blocks itself.
    for (const Mark& m : marks_)
        if (!m.what.isEmpty() && m.what == what && m.place.size() == wish.size && m.wantedLeft == wish.left) {
            p.mark = m.place;
            return p;
        }
    // Marks and scale labels alike are never covered.
    std::vector<QRect> taken = marks(image);
    taken.insert(taken.end(), scaleLabels_.begin(), scaleLabels_.end());
    const std::optional<QRect> place =
        clearOnly ? placeMarkClear(chart, candles_, taken, wish) : placeMark(chart, candles_, taken, wish);
    if (!place) return std::nullopt;
    p.mark = *place;
    // The clamped left is stored, so a later repeat is compared with the same value it will
    // compute.
    marks_.push_back({p.mark, what, wish.left});
    return p;
}

void MarkSpace::addLabel(const Canvas& image, const QRect& area)
{
    forgetEarlierDrawing(image);
    if (!area.isEmpty()) marks_.push_back({area, QString(), area.left()});
}

void MarkSpace::addScaleLabel(const Canvas& image, const QRect& area)
{
    forgetEarlierDrawing(image);
    if (!area.isEmpty()) scaleLabels_.push_back(area);
}

// The chart lies one pixel in from each edge; an image two pixels or less across gives an empty
// chart, and find then places nothing.
QRect MarkSpace::chartOf(const Canvas& image) { return image.image().rect().adjusted(1, 1, -1, -1); }

void MarkSpace::back(Canvas& image, const QRect& mark, Canvas::Color text) const
{
    const Canvas::StateSaver saved(image);
    const Canvas::Color patch = readsOn(text, ground_) ? ground_ : backingFor(text);
    image.setPenMode(Canvas::PenMode::Copy);
    image.setPen(patch);
    image.setBrush(patch);
    // QRect's right() and bottom() are the last pixels inside it, so one is added to give the
    // edges just past them.
    image.rectangle(mark.left(), mark.top(), mark.right() + 1, mark.bottom() + 1);
}

bool MarkSpace::isFree(const Canvas& image, const QRect& area) const
{
    // On a canvas of another generation nothing recorded applies, so every area counts as free
    // even before forgetEarlierDrawing has run for it.
    return image.generation() != generation_ || !firstInTheWay(area);
}

std::vector<QRect> MarkSpace::marks(const Canvas& image) const
{
    std::vector<QRect> places;
    // Being const, a stale record is not cleared here but reported as empty.
    if (image.generation() != generation_) return places;
    for (const Mark& m : marks_) places.push_back(m.place);
    return places;
}

std::vector<QRect> MarkSpace::scaleLabels(const Canvas& image) const
{
    if (image.generation() != generation_) return {};
    return scaleLabels_;
}
