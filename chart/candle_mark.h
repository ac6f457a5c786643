#pragma once

#include "bar_data.h"
#include "canvas.h"

#include <QStringList>

// The candle mark a day-line click writes beside the day line: the bar's date and
// its four prices, in blue on a clear brush so that the chart shows through.
// Every price line is its letter and a colon before the price ("L:58.00").
QStringList KMarkLines(const StkData::tStkData& bar);

// The five lines 10 pixels apart, the first with its top-left corner at (x, y).
// Marks pile up: each call writes another until the chart is drawn again.
void DrawKMark(Canvas& image, const StkData::tStkData& bar, int x, int y);
