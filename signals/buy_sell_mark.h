#pragma once

#include "buy_sell_points.h"
#include "canvas.h"

#include <QString>

// Where the buy and sell marks go: the price chart's canvas, its margin and bar
// step, and the font size chosen for the chart's vertical marks.
struct BSMarkPlace {
    Canvas& image;
    double margin = 0;
    double barStep = 0;
    int fontSize = 9;
};

// The mark of one point: its text written downwards one character under the other
// from the left edge of the bar whose centre is at x, starting near the top of the
// chart whatever the bar's prices; in blue on 15-pixel rows for a buy point, in
// green on 10-pixel rows for a sell point, without a background. A final one-byte
// character (the "." that ends every mark) is left out. Nothing else is drawn. The
// brush is left clear; the canvas's font is as before afterwards.
void DrawBSMark(const BSMarkPlace& place, BSKind kind, const QString& text, double x);
