#pragma once

#include "chart/bar_data.h"
#include "state/chart_records.h"

#include <QImage>
#include <QString>

// What is wrong with the labels of a daily chart's date strip `strip` over its
// bars, or nothing. Each bar that starts a period (a year, or with `months` a
// month) has its period's label drawn alone at its column, as the chart draws it
// in `chart`'s colours; where the strip shows exactly that, the label is shown
// there, and every bar it stands over must be of the year it names. Any other
// mark on the strip is a label that stands at no bar of its period.
QString dateStripFault(const QImage& strip, const StkDataList& bars, bool months, const ChartSlice& chart);
