#include "chart/floating_panels.h"

#include "chart/layout_raster.h"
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
// Between two panels, so that their frames stand apart.
constexpr int kGap = 4;

long long areaOf(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

QSize scaled(QSize built, double scale)
{
    const auto side = [scale](int full, int smallest) {
        return std::min(full, std::max(static_cast<int>(full * scale), smallest));
    };
    return {side(built.width(), kSmallestPanel.width()), side(built.height(), kSmallestPanel.height())};
}

// The most cells the marks are counted in: a chart of more pixels is counted in
// squares of a few pixels, so that counting costs the same at any size.
constexpr long long kMostCells = 1 << 22;

// The pixels of the price chart under the marks, summed from its top left corner,
// so that the mark pixels under any box are counted at once.
class MarkPixels {
public:
    MarkPixels(const QRect& chart, const std::vector<QRect>& marks) : chart_(chart)
    {
        if (marks.empty() || chart.isEmpty()) return;
        while ((static_cast<long long>(chart.width()) / cell_ + 1) * (chart.height() / cell_ + 1) > kMostCells)
            cell_ *= 2;
        columns_ = (chart.width() + cell_ - 1) / cell_;
        const int rows = (chart.height() + cell_ - 1) / cell_;
        // Each mark adds one at its first cell and takes it back past its last, so
        // that summing gives how many marks cover each cell, in one pass whatever
        // their sizes.
        std::vector<int> marksOn(static_cast<std::size_t>(columns_ + 1) * (rows + 1), 0);
        const auto cellOf = [&](int x, int y) -> int& {
            return marksOn[static_cast<std::size_t>(y) * (columns_ + 1) + x];
        };
        for (const QRect& m : marks) {
            const QRect r = (m & chart).translated(-chart.topLeft());
            if (r.isEmpty()) continue;
            const int x0 = r.left() / cell_, x1 = r.right() / cell_ + 1;
            const int y0 = r.top() / cell_, y1 = r.bottom() / cell_ + 1;
            ++cellOf(x0, y0);
            --cellOf(x1, y0);
            --cellOf(x0, y1);
            ++cellOf(x1, y1);
        }
        // sums_ at (x, y): the covered cells left of column x and above row y.
        sums_.assign(static_cast<std::size_t>(columns_ + 1) * (rows + 1), 0);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns_; ++x) {
                cellOf(x, y) += (x > 0 ? cellOf(x - 1, y) : 0) + (y > 0 ? cellOf(x, y - 1) : 0) -
                                (x > 0 && y > 0 ? cellOf(x - 1, y - 1) : 0);
                at(x + 1, y + 1) = (cellOf(x, y) > 0) + at(x, y + 1) + at(x + 1, y) - at(x, y);
            }
    }
    long long under(const QRect& box) const
    {
        if (sums_.empty()) return 0;
        const QRect r = (box & chart_).translated(-chart_.topLeft());
        if (r.isEmpty()) return 0;
        const int x0 = r.left() / cell_, x1 = r.right() / cell_ + 1;
        const int y0 = r.top() / cell_, y1 = r.bottom() / cell_ + 1;
        return (at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0)) * cell_ * cell_;
    }

private:
    long long& at(int x, int y) { return sums_[static_cast<std::size_t>(y) * (columns_ + 1) + x]; }
    long long at(int x, int y) const { return sums_[static_cast<std::size_t>(y) * (columns_ + 1) + x]; }
    QRect chart_;
    int cell_ = 1;
    int columns_ = 0;
    std::vector<long long> sums_;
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
    // Pixels of the price chart under the panels that would rather shrink onto free ground.
    long long coveredByShrinking = 0;

    // Worse arrangements compare greater; the first with nothing to regret is taken.
    // Marks only move a panel: one made smaller to keep off them would show its
    // text in a scroll box, which is worse than covering a mark.
    std::tuple<long long, long long, bool, bool> regret(double most) const
    {
        return {clash, newest, coveredByShrinking > 0, static_cast<double>(covered) > most};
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
            if (panels_[i].cramped == WhenCramped::ShrinkOntoFreeGround) a.coveredByShrinking += std::get<3>(cost);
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

namespace {

// The room and the panels with every rectangle cut to the raster and every size
// within it, so that the arithmetic of the places stays in range.
PanelRoom inRaster(const PanelRoom& room)
{
    PanelRoom kept{room.sight & kLayoutRaster, room.priceChart & kLayoutRaster, {}, {}};
    for (const QRect& r : room.kept) kept.kept.push_back(r & kLayoutRaster);
    for (const QRect& r : room.marks) kept.marks.push_back(r & kLayoutRaster);
    return kept;
}

std::vector<PanelToPlace> inRaster(const std::vector<PanelToPlace>& panels)
{
    std::vector<PanelToPlace> kept;
    kept.reserve(panels.size());
    for (const PanelToPlace& p : panels)
        kept.push_back({p.built.expandedTo(QSize(0, 0)).boundedTo(kLayoutRaster.size()),
                        QPoint(std::clamp(p.home.x(), kLayoutRaster.left(), kLayoutRaster.right()),
                               std::clamp(p.home.y(), kLayoutRaster.top(), kLayoutRaster.bottom())),
                        p.cramped});
    return kept;
}

}  // namespace

std::vector<QRect> placeFloatingPanels(const PanelRoom& anyRoom, const std::vector<PanelToPlace>& anyPanels)
{
    if (anyPanels.empty()) return {};
    const PanelRoom room = inRaster(anyRoom);
    const std::vector<PanelToPlace> panels = inRaster(anyPanels);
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
