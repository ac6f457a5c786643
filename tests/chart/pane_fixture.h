#pragma once

#include "chart/canvas.h"
#include "chart/color_scheme.h"
#include "chart/indicator_panes.h"
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "state/tfmstk998.h"

#include <QString>
#include <initializer_list>
#include <vector>

// A quote table, a shared state (scheme "2": white ground, black frame) and a pane
// image 100 pixels high, so that a value v on a 0-to-100 scale lies on row
// 5 + 90 - 90 * v / 100 (100 -> 5, 80 -> 23, 50 -> 50, 20 -> 77, 0 -> 95).
struct PaneBench {
    PaneBench();

    // Bars of the given closes: open = close, high = close + 1, low = close - 1
    // (or the close itself for `closeAtExtreme`), volume 1000.
    void loadCloses(const std::vector<double>& closes, bool closeAtLow = false);
    // Writes one column's texts from row 1 on ("" leaves a cell empty) and makes
    // the table as long as the longest column written.
    void setColumn(int column, const std::vector<const char*>& texts);

    PaneSource source(int firstVisibleRow, double barWidth);

    QuoteTable table;
    Tfmstk998 shared;
    IndicatorPeriods periods;
    SeriesColors colors;
    Canvas image{200, 100};
};

// Pixels of one colour in a column or a row of the image.
int countInColumn(const Canvas& image, int x, Canvas::Color color);
int countInRow(const Canvas& image, int y, Canvas::Color color);
