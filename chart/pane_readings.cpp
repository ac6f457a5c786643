#include "chart/pane_readings.h"

#include <algorithm>

namespace {
constexpr int kInset = 2;  // from the pane's edges
constexpr int kGap = 6;    // between two readings of a row
}  // namespace

std::vector<std::optional<QPoint>> placePaneReadings(const QRect& pane, const std::vector<QSize>& sizes)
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
        if (top + height > pane.bottom() + 1 - kInset) break;
        int x = pane.right() + 1 - kInset - width;
        for (std::size_t k = i; k < end; ++k) {
            places[k] = QPoint(x, top);
            x += sizes[k].width() + kGap;
        }
        top += height + 1;
        i = end;
    }
    return places;
}
