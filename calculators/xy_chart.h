#pragma once

#include "calculators/axis_fit.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <initializer_list>

class QChart;
class QValueAxis;
class QXYSeries;

// The plain x-y charts of the Beta window: value axes, series on them, and
// ranges that follow the points.

// A value axis added to the chart on the given side.
QValueAxis* makeAxis(QChart* chart, const QString& title, Qt::Alignment side);
// Adds the series to the chart on the two axes.
void attachSeries(QChart* chart, QXYSeries* series, QValueAxis* x, QValueAxis* y);
// The points in ascending order of x, points of equal x in their given order.
QList<QPointF> sortedByX(QList<QPointF> points);
// Puts an axis back as a chart without points shows it: 0 to 1 on five ticks.
void resetAxis(QValueAxis* axis);
// Sets both axes to hold every point of the series as `fitRange` lays them out.
// An axis whose points fit no axis (`TooWide`, `TooNarrow`, the horizontal one
// named first) is left as it was.
AxisFit fitAxes(QValueAxis* x, QValueAxis* y, std::initializer_list<const QXYSeries*> series);
