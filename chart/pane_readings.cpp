#include "chart/pane_readings.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int kInset = 2;  // from the pane's edges
constexpr int kGap = 6;    // between two readings of a row

// The right end of a row `width` wide in the rows from `top`, `height` high: the
// pane's right edge, or the left of a panel in the way; nullopt when the row finds
// no room right of the axis labels. `below` gets the lowest row under the panels
// in the way.
std::optional<int> rowEnd(const QRect& pane, int top, int width, int height, const std::vector<QRect>& covered,
                          int& below)
{
    const int rightmost = pane.right() + 1 - kInset;
    const int leftmost = pane.left() + kAxisLabelStrip + kInset;
    std::vector<QRect> inTheWay;
    for (const QRect& c : covered)
        if (c.top() < top + height && c.bottom() >= top && c.left() < rightmost && c.right() >= leftmost)
            inTheWay.push_back(c);
    std::vector<int> ends{rightmost};
    for (const QRect& c : inTheWay) ends.push_back(std::min(rightmost, c.left() - kGap));
    std::sort(ends.begin(), ends.end(), std::greater<>());
    for (int end : ends) {
        const QRect row(end - width, top, width, height);
        if (row.left() < leftmost) break;
        if (std::none_of(inTheWay.begin(), inTheWay.end(), [&](const QRect& c) { return c.intersects(row); }))
            return end;
    }
    below = top + 1;
    for (const QRect& c : inTheWay) below = std::max(below, c.bottom() + 1);
    return std::nullopt;
}

}  // namespace

std::vector<std::optional<QPoint>> placePaneReadings(const QRect& pane, const std::vector<QSize>& sizes,
                                                     const std::vector<QRect>& covered)
{
    std::vector<std::optional<QPoint>> places(sizes.size());
    const int room = pane.width() - kAxisLabelStrip - 2 * kInset;
    int top = pane.top() + kInset;
    std::size_t i = 0;
    while (i < sizes.size()) {
        // As many readings as the row holds; one too wide for any row is left out.
        std::size_t end = i;
        int width = 0;
        int height = 0;
        while (end < sizes.size()) {
            const int wanted = width + (end > i ? kGap : 0) + sizes[end].width();
            if (wanted > room) break;
            width = wanted;
            height = std::max(height, sizes[end].height());
            ++end;
        }
        if (end == i) {
            ++i;
            continue;
        }
        std::optional<int> right;
        while (top + height <= pane.bottom() + 1 - kInset) {
            int below = top;
            right = rowEnd(pane, top, width, height, covered, below);
            if (right) break;
            top = below;
        }
        if (!right) break;
        int x = *right - width;
        for (std::size_t k = i; k < end; ++k) {
            places[k] = QPoint(x, top);
            x += sizes[k].width() + kGap;
        }
        top += height + 1;
        i = end;
    }
    return places;
}
