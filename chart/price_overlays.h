#pragma once

#include <array>

class ChartDrawing;
class QuoteTable;
struct ChartView;
struct SeriesColors;

// Which price overlays a drawing shows and with which periods. The defaults are
// the boxes of a new window and the periods of a query's first drawing; a redraw
// takes the periods of the window's indicator settings.
struct OverlayChoice {
    std::array<bool, 6> Average{true, true, true, false, false, false};
    bool SAR = false;
    std::array<int, 6> Periods{5, 10, 22, 66, 132, 200};
    int SARPeriod = 6;
};

// The drawings compute their columns with the choice's periods (computeIndicators).
// Averages 1 to 3: computed (all three) only when at least one is chosen.
void DrawShortMAs(ChartView& view, ChartDrawing& draw, QuoteTable& table, const OverlayChoice& choice,
                  const SeriesColors& colors);
// Averages 4 to 6: always computed, drawn when chosen.
void DrawLongMAs(ChartView& view, ChartDrawing& draw, QuoteTable& table, const OverlayChoice& choice,
                 const SeriesColors& colors);
// The SAR as a dotted line; the callers run it only when it is chosen.
void DrawSAR(ChartView& view, ChartDrawing& draw, QuoteTable& table, int period, const SeriesColors& colors);
