#pragma once

#include "calculators/axis_fit.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <initializer_list>

class QCategoryAxis;
class QChart;
class QXYSeries;

// The plain x-y charts of the calculators: value axes whose ticks read the round
// numbers they stand for, series on them, and ranges that follow the points.

// A value axis added to the chart on the given side. Its labels are the axis'
// categories, one standing on each tick, so that each reads the number `axisTicks`
// gives it.
QCategoryAxis* makeAxis(QChart* chart, const QString& title, Qt::Alignment side);
// Adds the series to the chart on the two axes.
void attachSeries(QChart* chart, QXYSeries* series, QCategoryAxis* x, QCategoryAxis* y);
// The points in ascending order of x, points of equal x in their given order.
QList<QPointF> sortedByX(QList<QPointF> points);
// Puts an axis back as a chart without points shows it: 0 to 1 on five ticks.
void resetAxis(QCategoryAxis* axis);
// Lays the axis out to hold [low, high] as `fitRange` does; leaves it as it was
// when no axis holds the range.
AxisFit fitAxis(QCategoryAxis* axis, double low, double high);
// Sets both axes to hold every point of the series as `fitRange` lays them out.
// An axis whose points fit no axis (`TooWide`, `TooNarrow`, the horizontal one
// named first) is left as it was.
AxisFit fitAxes(QCategoryAxis* x, QCategoryAxis* y, std::initializer_list<const QXYSeries*> series);
