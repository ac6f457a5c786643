#pragma once

#include "chart/bar_data.h"
#include "chart/canvas.h"
#include "chart/color_scheme.h"
#include "chart/pane_kinds.h"
#include "indicators/indicator_periods.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

class QuoteTable;
class TextGrid;
struct ChartView;

// The readout of the bar under the day line: what the value strip above the chart,
// the information page and the value labels over the two sub-panes show for it.

// The bar whose slot holds pixel column x: bar i when X(i) < x < X(i + 1), the last
// bar for any x right of its left edge. -1 when none does (an empty list, x at or
// left of the first bar's edge, x exactly on a later bar's edge).
int barUnderX(const StkDataList& bars, int x);

// The bar the day line stays on when the chart is drawn anew (scrolled, another
// span or period): the first bar whose date is on or after `date`, the last bar
// when every bar is earlier. -1 for an empty list or an invalid date.
int barOnOrAfter(const StkDataList& bars, const QDate& date);

// A value label over a sub-pane.
struct PaneValueLabel {
    QString text;
    bool visible = false;
    Canvas::Color color = 0xFFFFFF;  // text colour
};

// One sub-pane's texts: two captions with their values on the information page and
// four labels over the pane (upper pane: lbIndex1, lbIndex2, lbIndex5, lbIndex6;
// lower pane: lbIndex3, lbIndex4, lbIndex7, lbIndex8). A caption that names a series
// is shown on that series' colour in white; an empty caption keeps its colours.
struct PaneReadout {
    QString caption1, caption2, value1, value2;
    std::optional<Canvas::Color> caption1Back, caption2Back;
    std::array<PaneValueLabel, 4> labels;
};

struct BarReadout {
    QString lbStkDate, lbStkName, lbStkH, lbStkL, lbStkC, lbStkO, lbStkQ;
    std::array<QString, 6> lbSpAv;  // moving averages 1 to 6
    QString lbSpSAR;
    // nullopt for a pane whose list has no kind chosen: its labels stay as they are.
    std::optional<PaneReadout> upper, lower;
};

// What the window's controls choose for the readout.
struct ReadoutChoice {
    QString stockItem;               // the stock list's text, "code name"
    std::array<bool, 6> averages{};  // the moving-average boxes
    bool sar = false;
    std::optional<PaneKind> upperKind;  // the sub-pane lists' kinds
    std::optional<PaneKind> lowerKind;
    bool indexShow = true;  // "顯示數值": labels over the panes
};

// The texts for a bar, read from its quote-table row. nullopt for a bar with a
// price or volume below 0.001, which is selected but not shown.
std::optional<BarReadout> readBar(const StkData::tStkData& bar, const QuoteTable& table, const ReadoutChoice& choice,
                                  const IndicatorPeriods& periods, const SeriesColors& colors);

// The bar's row made the grid's current row, painted aqua on an all-white grid.
void highlightQuoteRow(TextGrid& grid, int row);

// The quote table holds the rows of one chart at a time, marked with the view
// that loaded them; a readout of any other chart would read foreign values.
bool holdsQuoteRows(const ChartView& view, const QuoteTable& table);
