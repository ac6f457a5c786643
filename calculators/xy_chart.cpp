#include "calculators/xy_chart.h"

#include <QChart>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTicks = 5;

// A round step (1, 2 or 5 times a power of ten) near `rough`, a positive number no
// larger than a quarter of the largest finite one.
double roundStep(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double q = rough / power;
    return (q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10) * power;
}

// Holds [low, high] with a margin on round ticks. The margin is cut where it would
// take an end or the span past the largest finite number. Leaves the axis as it
// was when no axis holds the range.
AxisFit fitRange(QValueAxis* axis, double low, double high)
{
    constexpr double most = std::numeric_limits<double>::max();
    if (low > high) {
        low = 0;
        high = 1;
    }
    const double span = high - low;
    if (!std::isfinite(span)) return AxisFit::TooWide;
    const double margin = span > 0 ? span * 0.08 : std::max(std::fabs(high) * 0.5, 0.01);
    const double room = (most - span) / 2;
    const double from = low - std::min({margin, low + most, room});
    const double to = high + std::min({margin, most - high, room});
    // A round step is a tenth of the rough one at the least; below the smallest
    // normal number the powers of ten it is made of, and the chart's own, are 0.
    if (span > 0 && (to - from) / (kTicks - 1) / 10 < std::numeric_limits<double>::min()) return AxisFit::TooNarrow;
    // The chart's round range first rounds the whole span up to 1, 2, 5 or 10 times a
    // power of ten, up to ten times the span, and moves each end out to a round step
    // of at most that: past the largest finite number it is no range at all, so such
    // a span goes straight to the steps below.
    const double reach = 10 * (to - from);
    if (std::isfinite(reach) && std::isfinite(from - reach) && std::isfinite(to + reach)) {
        axis->setRange(from, to);
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(kTicks);
        axis->applyNiceNumbers();
        // The chart writes the fixed tick i as min + i * (max - min) / (count - 1).
        if (std::isfinite((axis->tickCount() - 1) * (axis->max() - axis->min()))) return AxisFit::Fits;
    }
    // Where that product (or the round range itself) runs past the largest finite
    // number, the ticks go from zero one round step at a time instead. The ticks go by
    // steps before the wide range goes in: fixed ticks over it would read "inf".
    axis->setTickAnchor(0);
    axis->setTickInterval(roundStep((to - from) / (kTicks - 1)));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setRange(from, to);
    return AxisFit::Fits;
}

}  // namespace

void resetAxis(QValueAxis* axis)
{
    // The range first: fixed ticks over a range too wide for them would read "inf".
    axis->setRange(0, 1);
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setTickCount(kTicks);
    // Nor do steps a wide range was drawn with stay behind.
    axis->setTickAnchor(0);
    axis->setTickInterval(0);
}

QValueAxis* makeAxis(QChart* chart, const QString& title, Qt::Alignment side)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(axis, side);
    return axis;
}

void attachSeries(QChart* chart, QXYSeries* series, QValueAxis* x, QValueAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QList<QPointF> sortedByX(QList<QPointF> points)
{
    std::stable_sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return points;
}

AxisFit fitAxes(QValueAxis* x, QValueAxis* y, std::initializer_list<const QXYSeries*> series)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    double xLow = inf, xHigh = -inf, yLow = inf, yHigh = -inf;
    for (const QXYSeries* s : series) {
        for (const QPointF& p : s->points()) {
            xLow = std::min(xLow, p.x());
            xHigh = std::max(xHigh, p.x());
            yLow = std::min(yLow, p.y());
            yHigh = std::max(yHigh, p.y());
        }
    }
    const AxisFit xFit = fitRange(x, xLow, xHigh);
    const AxisFit yFit = fitRange(y, yLow, yHigh);
    return xFit != AxisFit::Fits ? xFit : yFit;
}
