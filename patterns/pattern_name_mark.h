#pragma once

#include "chart/canvas.h"
#include "chart/mark_space.h"

#include <QString>

// Where the recognisers write a found pattern's name on the price chart: the
// chart's canvas and the places its candles and marks already take, its bar step,
// and the font size the user chose.
struct NameMarkPlace {
    Canvas& image;
    MarkSpace& space;
    double barStep = 0;
    int fontSize = 9;
};

// The name written downwards from the bar's left edge x in bold blue Ming type, one
// character under the other: a character that is two bytes in the program's code
// page (every non-ASCII one) moves 20 pixels, an ASCII one 10. The name stands
// above its bar's candle, where it covers neither a candle nor an earlier mark
// (names of neighbouring bars stack), and a dashed line in the pen's colour runs
// from the name to the candle through the middle of the bar where nothing else is
// in its way. Only what fits is drawn: a name taller than the chart stops at the
// chart's height and has no line, and on a chart too crowded to hold the whole name
// clear of the other marks it stops at the characters that have room (none when its
// first has none). Pen, brush and font are as before afterwards.
void drawPatternName(const NameMarkPlace& place, double x, const QString& name);
