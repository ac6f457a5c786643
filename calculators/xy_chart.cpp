#include "calculators/xy_chart.h"

#include <QChart>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void fitRange(QValueAxis* axis, double low, double high)
{
    if (low > high) {
        low = 0;
        high = 1;
    }
    const double span = high - low;
    const double margin = span > 0 ? span * 0.08 : std::max(std::fabs(high) * 0.5, 0.01);
    axis->setRange(low - margin, high + margin);
    axis->applyNiceNumbers();
}

}  // namespace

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

void fitAxes(QValueAxis* x, QValueAxis* y, std::initializer_list<const QXYSeries*> series)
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
    fitRange(x, xLow, xHigh);
    fitRange(y, yLow, yHigh);
}
