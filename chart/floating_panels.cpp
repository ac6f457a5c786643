#include "chart/floating_panels.h"

#include "chart/pane_readings.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <tuple>

namespace {

// The share of the price chart the panels may cover together: under half.
constexpr double kMostCovered = 0.48;
// A panel shrinks in 16 steps of a twentieth of its built size, down to a fifth.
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

// The pixels of the price chart under the marks, summed from its top left corner,
// so that the mark pixels under any box are counted at once.
class MarkPixels {
public:
    MarkPixels(const QRect& chart, const std::vector<QRect>& marks) : chart_(chart)
    {
        if (marks.empty() || chart.isEmpty()) return;
        const int w = chart.width() + 1;
        sums_.assign(static_cast<std::size_t>(w) * (chart.height() + 1), 0);
        for (const QRect& m : marks) {
            const QRect r = (m & chart).translated(-chart.topLeft());
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) at(x + 1, y + 1) = 1;
        }
        for (int y = 1; y <= chart.height(); ++y)
            for (int x = 1; x <= chart.width(); ++x) at(x, y) += at(x - 1, y) + at(x, y - 1) - at(x - 1, y - 1);
    }
    long long under(const QRect& box) const
    {
        if (sums_.empty()) return 0;
        const QRect r = (box & chart_).translated(-chart_.topLeft());
        if (r.isEmpty()) return 0;
        return static_cast<long long>(at(r.right() + 1, r.bottom() + 1)) - at(r.left(), r.bottom() + 1) -
               at(r.right() + 1, r.top()) + at(r.left(), r.top());
    }

private:
    int& at(int x, int y) { return sums_[static_cast<std::size_t>(y) * (chart_.width() + 1) + x]; }
    int at(int x, int y) const { return sums_[static_cast<std::size_t>(y) * (chart_.width() + 1) + x]; }
    QRect chart_;
    std::vector<int> sums_;
};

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

// What a place costs, the first difference deciding: covering what it must not
// (what is kept, another panel, the price labels, ground out of sight), covering
// marks, covering the newest bars, covering the price chart, standing far from home.
using Cost = std::tuple<long long, long long, long long, long long, int>;

struct Arrangement {
    std::vector<QRect> places;
    long long clash = 0;    // pixels on what no panel may cover
    long long newest = 0;   // pixels of the newest bars under the panels
    long long covered = 0;  // pixels of the price chart under the panels

    // Worse arrangements compare greater; the first with nothing to regret is taken.
    // Marks only move a panel: one made smaller to keep off them would show its
    // text in a scroll box, which is worse than covering a mark.
    std::tuple<long long, long long, bool> regret(double most) const
    {
        return {clash, newest, static_cast<double>(covered) > most};
    }
};

class Arranger {
public:
    Arranger(const PanelRoom& room, const std::vector<PanelToPlace>& panels)
        : room_(room), panels_(panels), kept_(room.kept), newest_(newestBars(room.priceChart)),
          markPixels_(room.priceChart, room.marks)
    {
        const QRect& chart = room.priceChart;
        kept_.emplace_back(chart.topLeft(), QSize(std::min(kAxisLabelStrip, chart.width()), chart.height()));
    }

    // The panels set one after the other, the largest first at `first`, the rest at `rest`.
    Arrangement arrange(const std::vector<std::size_t>& order, double first, double rest) const
    {
        Arrangement a;
        a.places.resize(panels_.size());
        std::vector<QRect> placed;  // each with the gap round it
        for (std::size_t i : order) {
            const QSize size = scaled(panels_[i].built, i == order.front() ? first : rest);
            const auto [place, cost] = bestPlace(size, panels_[i].home, placed);
            a.clash += std::get<0>(cost);
            a.newest += std::get<2>(cost);
            a.covered += std::get<3>(cost);
            a.places[i] = place;
            placed.push_back(place.adjusted(-kGap, -kGap, kGap, kGap));
        }
        return a;
    }

private:
    std::pair<QRect, Cost> bestPlace(QSize size, QPoint home, const std::vector<QRect>& placed) const
    {
        const QRect& chart = room_.priceChart;
        const QRect& sight = room_.sight;
        std::vector<std::pair<int, int>> xSpans, ySpans;
        for (const std::vector<QRect>* rects : {&kept_, &placed})
            for (const QRect& r : *rects) {
                xSpans.emplace_back(r.left(), r.right() + 1);
                ySpans.emplace_back(r.top(), r.bottom() + 1);
            }
        for (const QRect& r : {chart, newest_}) {
            xSpans.emplace_back(r.left(), r.right() + 1);
            ySpans.emplace_back(r.top(), r.bottom() + 1);
        }
        const std::vector<int> xs =
            starts(sight.left(), sight.right() + 1 - size.width(), size.width(), home.x(), xSpans);
        const std::vector<int> ys =
            starts(sight.top(), sight.bottom() + 1 - size.height(), size.height(), home.y(), ySpans);
        std::optional<Cost> best;
        QRect bestPlace;
        for (int x : xs)
            for (int y : ys) {
                const QRect r(QPoint(x, y), size);
                long long clash = areaOf(r) - areaOf(r & sight);
                for (const std::vector<QRect>* rects : {&kept_, &placed})
                    for (const QRect& k : *rects) clash += areaOf(r & k);
                const Cost cost{clash, markPixels_.under(r), areaOf(r & newest_), areaOf(r & chart),
                                std::abs(x - home.x()) + std::abs(y - home.y())};
                if (!best || cost < *best) {
                    best = cost;
                    bestPlace = r;
                }
            }
        return {bestPlace, *best};
    }

    const PanelRoom& room_;
    const std::vector<PanelToPlace>& panels_;
    std::vector<QRect> kept_;
    QRect newest_;
    MarkPixels markPixels_;
};

}  // namespace

QRect newestBars(const QRect& priceChart)
{
    const int third = priceChart.width() / 3;
    return {priceChart.right() + 1 - third, priceChart.top(), third, priceChart.height()};
}

std::vector<QRect> placeFloatingPanels(const PanelRoom& room, const std::vector<PanelToPlace>& panels)
{
    if (panels.empty()) return {};
    const double most = kMostCovered * static_cast<double>(areaOf(room.priceChart));
    // The largest first: it takes the place nearest its home, the smaller ones fit round it.
    std::vector<std::size_t> order(panels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return areaOf(QRect(QPoint(), panels[a].built)) > areaOf(QRect(QPoint(), panels[b].built));
    });
    const Arranger arranger(room, panels);
    // The smaller panels are made smaller first; the largest shrinks only when
    // they cannot be set at any size round it.
    std::optional<Arrangement> best;
    for (int first = 0; first <= kScaleSteps; ++first)
        for (int rest = 0; rest <= kScaleSteps; ++rest) {
            const Arrangement a = arranger.arrange(order, 1.0 - first * kScaleStep, 1.0 - rest * kScaleStep);
            const auto regret = a.regret(most);
            if (!best || regret < best->regret(most)) best = a;
            if (regret == decltype(regret){}) return a.places;
            if (panels.size() == 1) break;
        }
    return best->places;
}
