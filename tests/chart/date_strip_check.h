#pragma once

#include "chart/bar_data.h"
#include "state/chart_records.h"

#include <QImage>
#include <QString>
#include <QStringList>

// What is wrong with the labels of a daily chart's date strip `strip` over its
// bars, or nothing. Each bar that starts a period (a year, or with `months` a
// month) has its period's label drawn alone at its column, as the chart draws it
// in `chart`'s colours; where the strip shows exactly that, the label is shown
// there, and every bar it stands over must be of the year it names. Any other
// mark on the strip is a label that stands at no bar of its period.
QString dateStripFault(const QImage& strip, const StkDataList& bars, bool months, const ChartSlice& chart);

// The labels the strip shows, left to right, each as "label@date" with the date of
// the bar it stands at: a label of the period of any of the bars (a year, or with
// `months` a month), drawn alone at a bar's column as the chart draws it in
// `chart`'s colours, that the strip shows exactly and whole there (of bars narrower
// than a pixel sharing the column, at the one of the label's period).
QStringList stripLabels(const QImage& strip, const StkDataList& bars, bool months, const ChartSlice& chart);
