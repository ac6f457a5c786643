#pragma once

// How an analysis or scan window draws its price chart with this core.
//
// The window owns one ChartView. "查詢" checks its lists, then calls beginQuery
// with the stock code, the period kind and the begin and end dates; a false
// result means the dates or the code cannot make a chart and nothing was changed
// (the window says why). scrollRangesOf gives the ranges of the pan bar (0 to
// Units, starting at Units) and of the span bar (0 to Steps + 1, starting at 2 or
// its maximum). Every drawing then sets the view's range and draws:
//   - span bar moved or a full redraw:   setSpan(view, position)
//   - pan bar moved:                      setPan(view, maximum - position)
//   - then drawChart(view, db, fmstk998->chartSlice(), quoteTable(), overlays, colours),
// which sizes the price scale, clears the price chart and both sub-pane images,
// draws the price grid, loads the bars into the quote table and the view's bar
// list (candles on PaintBox1, date labels on Image1) and draws the moving
// averages and SAR chosen in `overlays`. The sub-panes are drawn after it from
// the same quote table. The window shows PaintBox1, Image1, Image2 and Image3 as
// they are; they keep their marks until the next drawing, and the window sizes
// them (Canvas::resize) when it lays itself out.
//
// The view keeps the code and kind of the last beginQuery, so a redraw always
// shows what was queried, whatever the window's lists show meanwhile.

#include "chart/bar_data.h"
#include "chart/canvas.h"
#include "chart/mark_space.h"
#include "chart/price_scale.h"
#include "indicators/period_bars.h"
#include "indicators/quote_table.h"
#include "state/chart_records.h"
#include "store/period_kind.h"

#include <QDate>
#include <QString>

class Database;
struct OverlayChoice;
struct SeriesColors;

struct ChartView {
    // The view's mark on the quote-table rows it loads.
    QuoteTable::Owner Owner = QuoteTable::newQuoteOwner();

    // The query: stock, kind and the dates of the query page.
    QString Code;
    PeriodKind Kind = PeriodKind::Daily;
    QDate QueryStart;  // how far the scroll bars reach back
    QDate QueryEnd;    // the right end of panning

    // The drawing's range: visible from ViewStart to ViewEnd, loaded from LoadStart.
    QDate ViewStart;
    QDate ViewEnd;
    QDate LoadStart;

    // Calendar days of one span step are DaySpanStep, WeekSpanStep * 5 or
    // MonthSpanStep * 30; the span shows SpanPosition + 1 steps.
    int DaySpanStep = 30;
    int WeekSpanStep = 30;
    int MonthSpanStep = 30;
    int SpanPosition = 2;
    int ScaleLineCount = 4;       // intervals of the price grid; 0 draws none
    double PriceScaleMargin = 0;  // widening of the price scale, 0 to 1

    // The drawing's bars: the visible ones, the quote-table row of the first,
    // the pixels per bar and the slot count the width was divided by.
    StkDataList Bars;
    int FirstVisibleRow = 0;
    double BarWidth = 0;
    int BarCount = 0;

    KeptBarLoad LastLoad;  // the bars of the last drawing, reused while nothing changed
    // Why the last drawing's bars have no price scale, and so no candles, grid or
    // averages; None when they have one or when there are no bars.
    PriceScaleFault ScaleFault = PriceScaleFault::None;

    Canvas PaintBox1;  // price chart
    MarkSpace Marks;   // where the price chart's candles and marks stand
    Canvas Image1;     // date strip
    Canvas Image2;     // sub-pane 1
    Canvas Image3;     // sub-pane 2
};

struct ScrollRanges {
    int Units = 0;  // pan bar maximum: days, or week or month changes
    int Steps = 0;  // span bar maximum less one
};

// Calendar days of one span step and of one pan unit.
int SpanStepDays(const ChartView& view);
int panUnitDays(PeriodKind kind);

// Takes a new query: false (and the view unchanged) for a code that cannot name a
// stock table, an invalid date or a begin date after the end date.
// On success the range is one span step ending at the end date.
[[nodiscard]] bool beginQuery(ChartView& view, const QString& code, PeriodKind kind, const QDate& begin,
                              const QDate& end);

// The scroll ranges of the query's whole range.
ScrollRanges scrollRangesOf(Database& db, const ChartView& view);

// The span of position + 1 steps ending at the current ViewEnd.
void setSpan(ChartView& view, int position);
// The view ending `back` pan units before QueryEnd, keeping the span.
void setPan(ChartView& view, int back);

// The price chart, date strip and overlays of the current range. False when the
// range holds no stored day: the images are cleared and no bars of an earlier
// drawing are left in the view or the quote table. Bars whose prices cannot be laid
// out are listed without candles, and ScaleFault says why.
bool BuildChart(ChartView& view, Database& db, const ChartSlice& chart, QuoteTable& table, Canvas::Color gridColor);
bool drawChart(ChartView& view, Database& db, const ChartSlice& chart, QuoteTable& table, const OverlayChoice& overlays,
               const SeriesColors& colors);
