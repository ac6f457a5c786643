#include "chart/floating_panels.h"

#include "chart/pane_readings.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <tuple>

namespace {

// The share of the price chart the panels may cover together.
constexpr double kMostCovered = 0.4;
// The panels shrink in 16 steps of a twentieth of their built size, down to a fifth.
constexpr int kScaleSteps = 16;
constexpr double kScaleStep = 0.05;
// Below this a panel shows too little of its text to be read.
constexpr QSize kSmallest(120, 90);
// Between two panels, so that their frames stand apart.
constexpr int kGap = 4;

long long areaOf(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

QSize scaled(QSize built, double scale)
{
    const auto side = [scale](int full, int smallest) {
        return std::min(full, std::max(static_cast<int>(full * scale), smallest));
    };
    return {side(built.width(), kSmallest.width()), side(built.height(), kSmallest.height())};
}

// The starts worth trying along one axis for a panel `size` long between `low` and
// `high` (the last start that keeps it inside): the ends, its home, and flush
// against either side of every span that may be in its way.
std::vector<int> starts(int low, int high, int size, int home, const std::vector<std::pair<int, int>>& spans)
{
    std::vector<int> s{low, high, home};
    for (const auto& [begin, end] : spans) {
        s.push_back(begin - size);
        s.push_back(end);
    }
    for (int& v : s) v = std::clamp(v, low, std::max(low, high));
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

struct Arrangement {
    std::vector<QRect> places;
    bool apart = true;      // no panel on another, on what is kept, or out of sight
    long long covered = 0;  // pixels of the price chart under the panels
};

Arrangement arrange(const PanelRoom& room, const std::vector<FloatingPanel>& panels, double scale)
{
    std::vector<QRect> kept = room.kept;
    const QRect& chart = room.priceChart;
    kept.emplace_back(chart.topLeft(), QSize(std::min(kAxisLabelStrip, chart.width()), chart.height()));
    // The largest first: it takes the place nearest its home, the smaller ones fit round it.
    std::vector<std::size_t> order(panels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return areaOf(QRect(QPoint(), panels[a].built)) > areaOf(QRect(QPoint(), panels[b].built));
    });
    Arrangement a;
    a.places.resize(panels.size());
    std::vector<QRect> placed;  // each with the gap round it
    for (std::size_t i : order) {
        const QSize size = scaled(panels[i].built, scale);
        const QPoint home = panels[i].home;
        std::vector<std::pair<int, int>> xSpans, ySpans;
        for (const std::vector<QRect>* rects : {&kept, &placed})
            for (const QRect& r : *rects) {
                xSpans.emplace_back(r.left(), r.right() + 1);
                ySpans.emplace_back(r.top(), r.bottom() + 1);
            }
        xSpans.emplace_back(chart.left(), chart.right() + 1);
        ySpans.emplace_back(chart.top(), chart.bottom() + 1);
        const QRect& sight = room.sight;
        const std::vector<int> xs =
            starts(sight.left(), sight.right() + 1 - size.width(), size.width(), home.x(), xSpans);
        const std::vector<int> ys =
            starts(sight.top(), sight.bottom() + 1 - size.height(), size.height(), home.y(), ySpans);
        // Covering nothing it must not comes first, then covering little of the chart,
        // then standing near home.
        std::tuple<long long, long long, int> best{-1, 0, 0};
        QRect bestPlace;
        for (int x : xs)
            for (int y : ys) {
                const QRect r(QPoint(x, y), size);
                long long clash = areaOf(r) - areaOf(r & sight);
                for (const std::vector<QRect>* rects : {&kept, &placed})
                    for (const QRect& k : *rects) clash += areaOf(r & k);
                const std::tuple<long long, long long, int> cost{clash, areaOf(r & chart),
                                                                 std::abs(x - home.x()) + std::abs(y - home.y())};
                if (std::get<0>(best) < 0 || cost < best) {
                    best = cost;
                    bestPlace = r;
                }
            }
        a.apart = a.apart && std::get<0>(best) == 0;
        a.covered += std::get<1>(best);
        a.places[i] = bestPlace;
        placed.push_back(bestPlace.adjusted(-kGap, -kGap, kGap, kGap));
    }
    return a;
}

}  // namespace

std::vector<QRect> placeFloatingPanels(const PanelRoom& room, const std::vector<FloatingPanel>& panels)
{
    const double most = kMostCovered * static_cast<double>(areaOf(room.priceChart));
    Arrangement a;
    for (int step = 0; step <= kScaleSteps; ++step) {
        a = arrange(room, panels, 1.0 - step * kScaleStep);
        if (a.apart && static_cast<double>(a.covered) <= most) break;
    }
    return a.places;
}
