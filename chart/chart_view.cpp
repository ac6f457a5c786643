#include "chart/chart_view.h"

#include "chart/bar_loader.h"
#include "chart/chart_drawing.h"
#include "chart/color_scheme.h"
#include "chart/date_range.h"
#include "chart/price_overlays.h"
#include "chart/price_scale.h"
#include "indicators/period_bars.h"
#include "indicators/quote_table.h"
#include "store/database.h"
#include "store/stock_table.h"

#include <algorithm>

namespace {

int spanStepUnits(const ChartView& view)
{
    switch (view.Kind) {
    case PeriodKind::Weekly: return std::max(view.WeekSpanStep, 1);
    case PeriodKind::Monthly: return std::max(view.MonthSpanStep, 1);
    case PeriodKind::Daily: break;
    }
    return std::max(view.DaySpanStep, 1);
}

}  // namespace

int SpanStepDays(const ChartView& view) { return spanStepUnits(view) * daysPerUnit(view.Kind); }

int panUnitDays(PeriodKind kind)
{
    // Panning moves whole weeks of 7 days, unlike the span step.
    switch (kind) {
    case PeriodKind::Weekly: return 7;
    case PeriodKind::Monthly: return 30;
    case PeriodKind::Daily: break;
    }
    return 1;
}

bool beginQuery(ChartView& view, const QString& code, PeriodKind kind, const QDate& begin, const QDate& end)
{
    if (!stocktable::isValidCode(code) || !begin.isValid() || !end.isValid() || begin > end) return false;
    view.Code = code;
    view.Kind = kind;
    view.QueryStart = begin;
    view.QueryEnd = end;
    view.ViewEnd = end;
    setSpan(view, 0);
    return true;
}

ScrollRanges scrollRangesOf(Database& db, const ChartView& view)
{
    ScrollRanges r;
    if (mergesDays(view.Kind))
        r.Units = CountBars(db, view.Kind, view.Code, view.QueryStart, view.QueryEnd, view.QueryStart);
    else
        r.Units = static_cast<int>(view.QueryStart.daysTo(view.QueryEnd));
    r.Units = std::max(r.Units, 0);
    r.Steps = r.Units / spanStepUnits(view);
    return r;
}

void setSpan(ChartView& view, int position)
{
    view.SpanPosition = std::max(position, 0);
    view.ViewStart = view.ViewEnd.addDays(-static_cast<qint64>(SpanStepDays(view)) * (view.SpanPosition + 1));
}

void setPan(ChartView& view, int back)
{
    view.ViewEnd = view.QueryEnd.addDays(-static_cast<qint64>(panUnitDays(view.Kind)) * std::max(back, 0));
    setSpan(view, view.SpanPosition);
}

bool BuildChart(ChartView& view, Database& db, const ChartSlice& chart, QuoteTable& table, Canvas::Color gridColor)
{
    ChartDrawing draw(chart);
    // One read of the days from the warm-up's start sizes the scale and gives the bars.
    view.LoadStart = view.ViewStart.addDays(-warmUpDays(view.Kind));
    const BarLoad& loaded = view.LastLoad.read(db, view.Kind, view.Code, view.LoadStart, view.ViewStart, view.ViewEnd);
    // The reading's own words go on to the user.
    if (!loaded.Error.isEmpty()) throw DbError(loaded.Error, 0, loaded.Error);
    // Weekly and monthly counts are changes of period; two more slots hold the
    // first and the still open last period.
    const int count = mergesDays(view.Kind) ? loaded.ViewPeriodChanges + 2 : loaded.ViewDays;

    view.BarCount = count;
    setPriceScale(chart.PaneScale, loaded.Highest, loaded.Lowest, view.PriceScaleMargin, view.PaintBox1.width(), count);
    for (Canvas* image : {&view.PaintBox1, &view.Image1, &view.Image2, &view.Image3}) draw.FillPaneBackground(*image);
    view.ScaleFault = PriceScaleFault::None;
    if (count < 1) {
        // An empty range shows an empty chart, not the bars of an earlier one.
        view.Bars.clear();
        view.FirstVisibleRow = 0;
        fillQuoteTable(table, {}, view.Owner, view.Code);
        return false;
    }

    if (view.ScaleLineCount > 0)
        draw.DrawPriceGrid(view.PaintBox1, view.ScaleLineCount, chart.PaneScale.PriceTop, chart.PaneScale.PriceBottom,
                           gridColor);
    placeLoadedBars(view, draw, table, loaded);
    if (!view.Bars.empty()) view.ScaleFault = priceScaleFault(chart.PaneScale);
    return !view.Bars.empty();
}

bool drawChart(ChartView& view, Database& db, const ChartSlice& chart, QuoteTable& table, const OverlayChoice& overlays,
               const SeriesColors& colors)
{
    const bool drawn = BuildChart(view, db, chart, table, colors.GridColor);
    ChartDrawing draw(chart);
    DrawShortMAs(view, draw, table, overlays, colors);
    DrawLongMAs(view, draw, table, overlays, colors);
    if (overlays.SAR) DrawSAR(view, draw, table, overlays.SARPeriod, colors);
    // The price labels on top, so that the first candles and the averages never hide
    // them, and the marks drawn later keep off them.
    if (drawn && view.ScaleLineCount > 0)
        for (const QRect& label : draw.drawPriceLabels(view.PaintBox1, view.ScaleLineCount, chart.PaneScale.PriceTop,
                                                       chart.PaneScale.PriceBottom, colors.GridColor))
            view.Marks.addScaleLabel(view.PaintBox1, label);
    return drawn;
}
