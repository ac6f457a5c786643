#include "chart/mark_layout.h"

#include "chart/layout_raster.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kGap = 2;       // free pixels between a mark and what it stands next to
constexpr int kScanStep = 4;  // the grid the last resort tries places on

// The parts of `rects` inside the raster; those wholly outside it left out.
std::vector<QRect> inRaster(const std::vector<QRect>& rects)
{
    std::vector<QRect> kept;
    kept.reserve(rects.size());
    for (const QRect& r : rects)
        if (const QRect part = r & kLayoutRaster; !part.isEmpty()) kept.push_back(part);
    return kept;
}

long long overlap(const QRect& a, const QRect& b)
{
    const QRect both = a & b;
    return static_cast<long long>(both.width()) * both.height();
}

class Search {
public:
    Search(const QRect& chart, const MarkWish& wish) : chart_(chart), wish_(wish) {}

    // The first free place in any column the mark may take, nearest column first, or none.
    std::optional<QRect> anyColumn(const std::vector<QRect>& inTheWay) const
    {
        int first = chart_.left();
        int last = chart_.right() + 1 - wish_.size.width();
        if (wish_.within) {
            // Every place overlaps the columns asked for.
            const int from = std::clamp(wish_.within->first, -kRasterLimit, kRasterLimit);
            const int to = std::clamp(wish_.within->last, -kRasterLimit, kRasterLimit);
            if (to < from) return std::nullopt;
            first = std::max(first, from + 1 - wish_.size.width());
            last = std::min(last, to);
        }
        if (last < first) return std::nullopt;
        const int own = std::clamp(wish_.left, first, last);
        const int step = std::max(1, (wish_.size.width() + kGap + 1) / 2);
        for (int k = 0; own - k * step >= first || own + k * step <= last; ++k)
            for (const int left : {own + k * step, own - k * step}) {
                if (left < first || left > last || (k == 0 && left != own)) continue;
                if (std::optional<QRect> r = column(left, inTheWay)) return r;
            }
        // The columns the steps pass over at the ends: the last room a mark bound to
        // its bars has, next to the mark beside them.
        if (wish_.within)
            for (const int left : {first, last})
                if (std::optional<QRect> r = column(left, inTheWay)) return r;
        return std::nullopt;
    }

private:
    // The wished side of the candle, then the other, in the column at `left`.
    std::optional<QRect> column(int left, const std::vector<QRect>& inTheWay) const
    {
        if (std::optional<QRect> r = side(left, wish_.above, inTheWay)) return r;
        return side(left, !wish_.above, inTheWay);
    }

    // Each turn moves the mark past the obstacle it met, always the same way, so it
    // meets each obstacle once at most.
    std::optional<QRect> side(int left, bool up, const std::vector<QRect>& inTheWay) const
    {
        const bool none = wish_.candle.isEmpty();
        // Without a candle the mark stands from the chart's top edge down, one row in.
        const int top = none ? chart_.top() : wish_.candle.top();
        const int bottom = none ? chart_.top() - kGap : wish_.candle.bottom();
        QRect r(QPoint(left, 0), wish_.size);
        if (up)
            r.moveBottom(std::min(top - 1 - kGap, chart_.bottom()));
        else
            r.moveTop(std::max(bottom + 1 + kGap, chart_.top()));
        while (r.top() >= chart_.top() && r.bottom() <= chart_.bottom()) {
            // A mark keeps its gap on every side, also from a mark in the next column.
            const QRect around = r.adjusted(-kGap, -kGap, kGap, kGap);
            const auto obstacle =
                std::find_if(inTheWay.begin(), inTheWay.end(), [&](const QRect& o) { return o.intersects(around); });
            if (obstacle == inTheWay.end()) return r;
            if (up)
                r.moveBottom(obstacle->top() - 1 - kGap);
            else
                r.moveTop(obstacle->bottom() + 1 + kGap);
        }
        return std::nullopt;
    }

    const QRect& chart_;
    const MarkWish& wish_;
};

// The wish with its candle inside the raster (none when it lies wholly outside).
MarkWish inRaster(const MarkWish& wish)
{
    MarkWish kept = wish;
    kept.candle = wish.candle & kLayoutRaster;
    return kept;
}

}  // namespace

bool isMarkSize(QSize size)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= 2 * kRasterLimit &&
           size.height() <= 2 * kRasterLimit;
}

std::optional<QRect> placeMarkClear(const QRect& chart, const std::vector<QRect>& candles,
                                    const std::vector<QRect>& marks, const MarkWish& wish)
{
    const QRect room = chart & kLayoutRaster;
    if (room.isEmpty() || !isMarkSize(wish.size)) return std::nullopt;
    const MarkWish kept = inRaster(wish);
    const std::vector<QRect> inTheWay = inRaster(marks);
    std::vector<QRect> everything = inTheWay;
    const std::vector<QRect> candlesKept = inRaster(candles);
    everything.insert(everything.end(), candlesKept.begin(), candlesKept.end());
    if (std::optional<QRect> r = Search(room, kept).anyColumn(everything)) return r;
    // Over the candles, marks pack best in rows from the chart's top down.
    const MarkWish fromTop{kept.size, kept.left, QRect(), false, kept.within};
    return Search(room, fromTop).anyColumn(inTheWay);
}

std::optional<QRect> placeMark(const QRect& chart, const std::vector<QRect>& candles, const std::vector<QRect>& marks,
                               const MarkWish& wish)
{
    if (std::optional<QRect> r = placeMarkClear(chart, candles, marks, wish)) return r;
    // The mark's own column wins a tie.
    return leastCovering(chart, wish.size, QPoint(wish.left, chart.top()), kScanStep, marks, candles);
}

QRect slidePast(QRect cell, const std::vector<QRect>& taken)
{
    if (!kLayoutRaster.contains(cell)) return cell;
    // The cell only moves right, past one place each turn, so each place is passed once at most.
    const std::vector<QRect> kept = inRaster(taken);
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& t : kept)
            if (cell.intersects(t)) {
                cell.moveLeft(t.right() + 1 + kLabelGap);
                moved = true;
            }
    }
    return cell;
}

int coveringStep(const QRect& room, QSize size, int step)
{
    const int spanX = std::max(room.width() - size.width(), 0);
    const int spanY = std::max(room.height() - size.height(), 0);
    // A step past the raster's width tries the first place of each row alone.
    return std::clamp(std::max({step, spanX / kMostTriesPerSide, spanY / kMostTriesPerSide}), 1, kLayoutRaster.width());
}

std::optional<QRect> leastCovering(const QRect& area, QSize size, QPoint preferred, int step,
                                   const std::vector<QRect>& marks, const std::vector<QRect>& candles)
{
    const QRect room = area & kLayoutRaster;
    if (room.isEmpty() || !isMarkSize(size)) return std::nullopt;
    const std::vector<QRect> marksKept = inRaster(marks);
    const std::vector<QRect> candlesKept = inRaster(candles);
    const int lastLeft = std::max(room.right() + 1 - size.width(), room.left());
    const int lastTop = std::max(room.bottom() + 1 - size.height(), room.top());
    step = coveringStep(room, size, step);
    using Cost = std::pair<long long, long long>;
    const auto costOf = [&](const QRect& r) {
        Cost cost{0, 0};
        for (const QRect& m : marksKept) cost.first += overlap(r, m);
        for (const QRect& c : candlesKept) cost.second += overlap(r, c);
        return cost;
    };
    QRect best(QPoint(std::clamp(preferred.x(), room.left(), lastLeft), std::clamp(preferred.y(), room.top(), lastTop)),
               size);
    Cost fewest = costOf(best);
    // Nothing covers fewer than none.
    for (int top = room.top(); top <= lastTop && fewest != Cost{0, 0}; top += step)
        for (int left = room.left(); left <= lastLeft && fewest != Cost{0, 0}; left += step) {
            const QRect r(QPoint(left, top), size);
            const Cost cost = costOf(r);
            if (cost < fewest) {
                fewest = cost;
                best = r;
            }
        }
    return best;
}
