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
            const QRect* obstacle = nullptr;
            for (const QRect* o : inTheWay)
                if (o->intersects(r)) {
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

// Of the places on a grid over the chart, the one covering the fewest pixels of
// marks, then of candles.
QRect leastCovering(const QRect& chart, const std::vector<QRect>& candles, const std::vector<QRect>& marks,
                    const MarkWish& wish)
{
    const int lastLeft = std::max(chart.right() + 1 - wish.size.width(), chart.left());
    const int lastTop = std::max(chart.bottom() + 1 - wish.size.height(), chart.top());
    const auto costOf = [&](const QRect& r) {
        std::pair<long long, long long> cost{0, 0};
        for (const QRect& m : marks) cost.first += overlap(r, m);
        for (const QRect& c : candles) cost.second += overlap(r, c);
        return cost;
    };
    // The mark's own column wins a tie.
    QRect best(QPoint(std::clamp(wish.left, chart.left(), lastLeft), chart.top()), wish.size);
    std::pair<long long, long long> fewest = costOf(best);
    for (int top = chart.top(); top <= lastTop; top += kScanStep)
        for (int left = chart.left(); left <= lastLeft; left += kScanStep) {
            const QRect r(QPoint(left, top), wish.size);
            const std::pair<long long, long long> cost = costOf(r);
            if (cost < fewest) {
                fewest = cost;
                best = r;
            }
        }
    return best;
}

}  // namespace

QRect placeMark(const QRect& chart, const std::vector<QRect>& candles, const std::vector<QRect>& marks,
                const MarkWish& wish)
{
    std::vector<const QRect*> inTheWay;
    inTheWay.reserve(marks.size());
    for (const QRect& m : marks) inTheWay.push_back(&m);
    const Search search(chart, wish);
    std::vector<const QRect*> everything = inTheWay;
    everything.reserve(marks.size() + candles.size());
    for (const QRect& c : candles) everything.push_back(&c);
    if (std::optional<QRect> r = search.anyColumn(everything)) return *r;
    // Over the candles, marks pack best in rows from the chart's top down.
    const MarkWish fromTop{wish.size, wish.left, QRect(), false};
    if (std::optional<QRect> r = Search(chart, fromTop).anyColumn(inTheWay)) return *r;
    return leastCovering(chart, candles, marks, wish);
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
