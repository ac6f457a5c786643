#pragma once

#include "chart/canvas.h"
#include "chart/color_scheme.h"
#include "chart/pane_kinds.h"
#include "indicators/indicator_periods.h"
#include "state/chart_records.h"

#include <QString>
#include <optional>

class QuoteTable;

// The two indicator sub-panes under the price chart. Each shows one of the nine
// kinds of pane_kinds.h: the kind's quote-table columns are computed over every
// loaded row, `FindPaneRange` sets the pane's scale, and the visible rows' values
// are drawn with the shared drawing routines, followed by the kind's grid or
// level lines.
//
// Every series seeds its own pen before its first stroke, since the pens are shared
// with the price chart and between the panes. A pane draws nothing on an empty
// range, and an empty cell (too little history) is skipped, so a line bridges it.

// What a pane draw reads besides its image.
struct PaneSource {
    QuoteTable& table;
    ChartSlice chart;
    int FirstVisibleRow = 0;  // quote-table row of the first visible bar
    double BarWidth = 0;      // pixels per bar
    const IndicatorPeriods& periods;
    const SeriesColors& colors;
};

// The nine drawers; each computes its columns with the period given, sets the
// range and draws the series as its kind's row of the table says.
void DrawVolumePane(const PaneSource& s, Canvas& image);
void DrawKDPane(const PaneSource& s, int kdPeriod, Canvas& image);
void DrawRSIPane(const PaneSource& s, int rsi1Period, int rsi2Period, Canvas& image);
void DrawBiasPane(const PaneSource& s, int biasPeriod, Canvas& image);
void DrawWilliamsPane(const PaneSource& s, int wrPeriod, Canvas& image);
void DrawMTMPane(const PaneSource& s, int mtmPeriod, int averagePeriod, Canvas& image);
void DrawOSCPane(const PaneSource& s, int mtmPeriod, int averagePeriod, Canvas& image);
void DrawMACDPane(const PaneSource& s, int ema1Period, int ema2Period, Canvas& image);
void DrawOBVPane(const PaneSource& s, Canvas& image);

// A whole pane as its list's handler draws it: cleared, the kind drawn with the
// periods of `s`, then its grid or level lines. The upper pane gives OBV the
// indicator grid, the lower one the price grid. Both panes compute the volume
// averages themselves, so the lower pane's Volume never shows averages left over
// from another drawing. No kind (nullopt) leaves the pane cleared.
enum class SubPane { Upper, Lower };
void drawSubPane(SubPane pane, std::optional<PaneKind> kind, const PaneSource& s, Canvas& image);

// What drawing a kind in the upper pane does to the two caption labels of the
// information page and to the indicator-reading choice: nullopt where it leaves
// them unchanged. A reading is applied only while a reading is chosen.
struct UpperPaneCaptions {
    std::optional<QString> lbD1;
    std::optional<QString> lbD2;
    std::optional<ReadingKind> reading;
};
UpperPaneCaptions upperPaneCaptions(std::optional<PaneKind> kind, const IndicatorPeriods& p);
