#pragma once

#include "chart/bar_data.h"
#include "chart/canvas.h"
#include "chart/mark_space.h"

#include <QStringList>

// The candle mark a day-line click writes beside the day line: the bar's date and
// its four prices, in blue on a patch that makes it read on the chart's ground.
// Every price line is its letter and a colon before the price ("L:58.00").
QStringList kMarkLines(const StkData::tStkData& bar);

// The five lines 10 pixels apart (further where the font is taller), starting at
// the day line's column x, stood above the bar's candle (or below it, or further
// off) where they cover no earlier mark and, where room is left, no candle. Marks pile up: each call writes another
// until the chart is drawn again. Gives the place the mark took.
QRect DrawKMark(Canvas& image, MarkSpace& space, const StkData::tStkData& bar, int x);
