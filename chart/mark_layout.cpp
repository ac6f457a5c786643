#include "chart/mark_layout.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kGap = 2;       // free pixels between a mark and what it stands next to
constexpr int kScanStep = 4;  // the grid the last resort tries places on

long long overlap(const QRect& a, const QRect& b)
{
    const QRect both = a & b;
    return static_cast<long long>(both.width()) * both.height();
}

class Search {
public:
    Search(const QRect& chart, const MarkWish& wish) : chart_(chart), wish_(wish) {}

    // The first free place in any column, nearest column first, or none.
    std::optional<QRect> anyColumn(const std::vector<const QRect*>& inTheWay) const
    {
        const int first = chart_.left();
        const int last = chart_.right() + 1 - wish_.size.width();
        if (last < first) return std::nullopt;
        const int own = std::clamp(wish_.left, first, last);
        const int step = std::max(1, (wish_.size.width() + kGap + 1) / 2);
        for (int k = 0; own - k * step >= first || own + k * step <= last; ++k)
            for (const int left : {own + k * step, own - k * step}) {
                if (left < first || left > last || (k == 0 && left != own)) continue;
                if (std::optional<QRect> r = column(left, inTheWay)) return r;
            }
        return std::nullopt;
    }

private:
    // The wished side of the candle, then the other, in the column at `left`.
    std::optional<QRect> column(int left, const std::vector<const QRect*>& inTheWay) const
    {
        if (std::optional<QRect> r = side(left, wish_.above, inTheWay)) return r;
        return side(left, !wish_.above, inTheWay);
    }

    std::optional<QRect> side(int left, bool up, const std::vector<const QRect*>& inTheWay) const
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
            const QRect* obstacle = nullptr;
            for (const QRect* o : inTheWay)
                if (o->intersects(around)) {
                    obstacle = o;
                    break;
                }
            if (!obstacle) return r;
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

}  // namespace

std::optional<QRect> placeMarkClear(const QRect& chart, const std::vector<QRect>& candles,
                                    const std::vector<QRect>& marks, const MarkWish& wish)
{
    std::vector<const QRect*> inTheWay;
    inTheWay.reserve(marks.size());
    for (const QRect& m : marks) inTheWay.push_back(&m);
    const Search search(chart, wish);
    std::vector<const QRect*> everything = inTheWay;
    everything.reserve(marks.size() + candles.size());
    for (const QRect& c : candles) everything.push_back(&c);
    if (std::optional<QRect> r = search.anyColumn(everything)) return r;
    // Over the candles, marks pack best in rows from the chart's top down.
    const MarkWish fromTop{wish.size, wish.left, QRect(), false};
    return Search(chart, fromTop).anyColumn(inTheWay);
}

QRect placeMark(const QRect& chart, const std::vector<QRect>& candles, const std::vector<QRect>& marks,
                const MarkWish& wish)
{
    if (std::optional<QRect> r = placeMarkClear(chart, candles, marks, wish)) return *r;
    // The mark's own column wins a tie.
    return leastCovering(chart, wish.size, QPoint(wish.left, chart.top()), kScanStep, marks, candles);
}

QRect slidePast(QRect cell, const std::vector<QRect>& taken)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& t : taken)
            if (cell.intersects(t)) {
                cell.moveLeft(t.right() + 1 + kLabelGap);
                moved = true;
            }
    }
    return cell;
}

QRect leastCovering(const QRect& area, QSize size, QPoint preferred, int step, const std::vector<QRect>& marks,
                    const std::vector<QRect>& candles)
{
    const int lastLeft = std::max(area.right() + 1 - size.width(), area.left());
    const int lastTop = std::max(area.bottom() + 1 - size.height(), area.top());
    using Cost = std::pair<long long, long long>;
    const auto costOf = [&](const QRect& r) {
        Cost cost{0, 0};
        for (const QRect& m : marks) cost.first += overlap(r, m);
        for (const QRect& c : candles) cost.second += overlap(r, c);
        return cost;
    };
    QRect best(QPoint(std::clamp(preferred.x(), area.left(), lastLeft), std::clamp(preferred.y(), area.top(), lastTop)),
               size);
    Cost fewest = costOf(best);
    // Nothing covers fewer than none.
    for (int top = area.top(); top <= lastTop && fewest != Cost{0, 0}; top += step)
        for (int left = area.left(); left <= lastLeft && fewest != Cost{0, 0}; left += step) {
            const QRect r(QPoint(left, top), size);
            const Cost cost = costOf(r);
            if (cost < fewest) {
                fewest = cost;
                best = r;
            }
        }
    return best;
}
