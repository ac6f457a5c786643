#include "calculators/xy_chart.h"

#include <QChart>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <limits>

namespace {

constexpr int kTicks = 5;

void applyLayout(QValueAxis* axis, const AxisLayout& layout)
{
    switch (layout.ticks) {
    case TickPlacement::Fixed:
        axis->setRange(layout.min, layout.max);
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(layout.count);
        return;
    case TickPlacement::Dynamic:
        // The ticks go by steps before the wide range goes in: fixed ticks over it
        // would read "inf".
        axis->setTickAnchor(layout.anchor);
        axis->setTickInterval(layout.interval);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setRange(layout.min, layout.max);
        return;
    }
}

// Lays the axis out to hold [low, high]; leaves it as it was when no axis holds it.
AxisFit fitAxis(QValueAxis* axis, double low, double high)
{
    const AxisFitting fitting = fitRange(low, high);
    if (fitting.fit == AxisFit::Fits) applyLayout(axis, fitting.layout);
    return fitting.fit;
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
    const AxisFit xFit = fitAxis(x, xLow, xHigh);
    const AxisFit yFit = fitAxis(y, yLow, yHigh);
    return xFit != AxisFit::Fits ? xFit : yFit;
}
