/*
 * Helpers for charts whose value axes are category axes: each tick is a category label set at its
 * value, so a label reads the number it stands for. fitAxis and fitAxes lay the axes out to hold
 * the points using `fitRange`, and change an axis only when it fits. The series are attached to
 * both axes.
 */
#include "calculators/xy_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void applyLayout(QCategoryAxis* axis, const AxisLayout& layout)
{
    // Every old category is removed before the new layout, so no tick of an earlier range remains.
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    axis->setRange(layout.min, layout.max);
    const std::vector<AxisTick> ticks = axisTicks(layout);
    // With no ticks, the axis keeps its new range and shows no labels.
    if (ticks.empty()) return;
    // A label stands on the end of its category: the first category ends on the
    // first tick and starts just below it.
    axis->setStartValue(std::nextafter(ticks.front().value, -std::numeric_limits<double>::infinity()));
    for (const AxisTick& tick : ticks) axis->append(tick.label, tick.value);
}

}  // namespace

void resetAxis(QCategoryAxis* axis) { applyLayout(axis, AxisLayout{}); }

AxisFit fitAxis(QCategoryAxis* axis, double low, double high)
{
    const AxisFitting fitting = fitRange(low, high);
    // When the range does not fit, the axis keeps its earlier layout.
    if (fitting.fit == AxisFit::Fits) applyLayout(axis, fitting.layout);
    return fitting.fit;
}

QCategoryAxis* makeAxis(QChart* chart, const QString& title, Qt::Alignment side)
{
    auto* axis = new QCategoryAxis;
    axis->setTitleText(title);
    // Labels stand on their values rather than between them.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(axis, side);
    resetAxis(axis);
    return axis;
}

void attachSeries(QChart* chart, QXYSeries* series, QCategoryAxis* x, QCategoryAxis* y)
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

AxisFit fitAxes(QCategoryAxis* x, QCategoryAxis* y, std::initializer_list<const QXYSeries*> series)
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
    // Both axes are fitted even if the horizontal one fails; a horizontal failure is the one
    // reported.
    return xFit != AxisFit::Fits ? xFit : yFit;
}
