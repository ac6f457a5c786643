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

// The bars a pattern's name tells of, by the left edges of the first and of the last
// (the bar that ends the pattern).
struct PatternBars {
    double first = 0;
    double last = 0;
};

// The name written downwards from the last bar's left edge in bold blue Ming type,
// one character under the other: a character that is two bytes in the program's
// code page (every non-ASCII one) moves 20 pixels, an ASCII one 10. The name stands
// above the last bar's candle, where it covers neither a candle nor an earlier mark
// (names of neighbouring bars stack), and a dashed line in the pen's colour runs
// from the name to the candle through the middle of the bar where nothing else is
// in its way. The name stands over its pattern's bars, at every size of the chart:
// it moves aside only as far as it still overlaps them, never onto other bars. Only
// what fits there is drawn: a name taller than the chart stops at the chart's
// height and has no line, and on a chart too crowded to hold the whole name clear of
// the other marks it stops at the characters that have room (none when its first
// has none). Bars with no finite place get no name. Pen, brush and font are as
// before afterwards.
void drawPatternName(const NameMarkPlace& place, const PatternBars& bars, const QString& name);
