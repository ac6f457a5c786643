#pragma once

#include "canvas.h"

#include <QString>

// Where the recognisers write a found pattern's name on the price chart: the
// chart's canvas, its margin and bar step, and the font size the user chose.
struct NameMarkPlace {
    Canvas& image;
    double margin = 0;
    double barStep = 0;
    int fontSize = 9;
};

// The name written downwards at the bar's x in bold blue Ming type, one character
// under the other: a character that is two bytes in the program's code page
// (every non-ASCII one) moves 20 pixels, an ASCII one 10, the first wide one at
// margin + 20. Then a dashed line in the pen's colour from below the name to the
// bottom of the chart, through the middle of the bar. Only what fits is drawn:
// the characters from the first whose top falls below the chart on, and then no
// line. Pen, brush and font are as before afterwards.
void DrawPatternName(const NameMarkPlace& place, double x, const QString& name);
