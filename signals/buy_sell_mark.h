#pragma once

#include "chart/canvas.h"
#include "chart/mark_space.h"
#include "signals/buy_sell_points.h"

#include <QString>

// Where the buy and sell marks go: the price chart's canvas and the places its
// candles and marks already take, its bar step, and the font size chosen for the
// chart's vertical marks.
struct BSMarkPlace {
    Canvas& image;
    MarkSpace& space;
    double barStep = 0;
    int fontSize = 9;
};

// The mark of one point: its text written downwards one character under the other
// from the left edge of the bar whose centre is at x; in blue on 15-pixel rows
// under the bar's candle for a buy point, in green on 10-pixel rows above it for a
// sell point; rows grow where the font is taller, so that characters never touch,
// and a text taller than half the chart goes on in further columns, read as
// vertical text is: from the right column to the left.
// The mark stands inside the chart where it covers no earlier mark and, where room
// is left, no candle (marks of neighbouring bars, and the buy and sell marks of one
// bar, stack or move aside), on a patch that makes it read on the chart's ground.
// A final one-byte character (the "." that ends every mark) is left out. Nothing
// else is drawn. The brush is left clear; the canvas's font is as before afterwards.
void DrawBSMark(const BSMarkPlace& place, BSKind kind, const QString& text, double x);
