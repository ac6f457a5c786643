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

bool isKind(const QString& kind)
{
    return kind == QLatin1String("D") || kind == QLatin1String("W") || kind == QLatin1String("M");
}

// A weekly span step counts 5 calendar days per week, a monthly one 30 per month.
int daysPerUnit(const QString& kind)
{
    if (kind == QLatin1String("W")) return 5;
    if (kind == QLatin1String("M")) return 30;
    return 1;
}

int spanStepUnits(const ChartView& view)
{
    if (view.Kind == QLatin1String("W")) return std::max(view.WeekSpanStep, 1);
    if (view.Kind == QLatin1String("M")) return std::max(view.MonthSpanStep, 1);
    return std::max(view.DaySpanStep, 1);
}

}  // namespace

int SpanStepDays(const ChartView& view) { return spanStepUnits(view) * daysPerUnit(view.Kind); }

int PanUnitDays(const QString& kind)
{
    // Panning moves whole weeks of 7 days, unlike the span step.
    if (kind == QLatin1String("W")) return 7;
    if (kind == QLatin1String("M")) return 30;
    return 1;
}

int WarmUpDays(const QString& kind) { return 360 * daysPerUnit(kind); }

bool BeginQuery(ChartView& view, const QString& code, const QString& kind, const QDate& begin, const QDate& end)
{
    if (!isKind(kind) || !stocktable::isValidCode(code) || !begin.isValid() || !end.isValid() || begin > end)
        return false;
    view.Code = code;
    view.Kind = kind;
    view.QueryStart = begin;
    view.QueryEnd = end;
    view.ViewEnd = end;
    SetSpan(view, 0);
    return true;
}

ScrollRanges ScrollRangesOf(Database& db, const ChartView& view)
{
    ScrollRanges r;
    if (view.Kind == QLatin1String("D"))
        r.Units = static_cast<int>(view.QueryStart.daysTo(view.QueryEnd));
    else
        r.Units = CountBars(db, view.Kind, view.Code, view.QueryStart, view.QueryEnd, view.QueryStart);
    r.Units = std::max(r.Units, 0);
    r.Steps = r.Units / spanStepUnits(view);
    return r;
}

void SetSpan(ChartView& view, int position)
{
    view.SpanPosition = std::max(position, 0);
    view.ViewStart = view.ViewEnd.addDays(-static_cast<qint64>(SpanStepDays(view)) * (view.SpanPosition + 1));
}

void SetPan(ChartView& view, int back)
{
    view.ViewEnd = view.QueryEnd.addDays(-static_cast<qint64>(PanUnitDays(view.Kind)) * std::max(back, 0));
    SetSpan(view, view.SpanPosition);
}

bool BuildChart(ChartView& view, Database& db, const ChartSlice& chart, QuoteTable& table, Canvas::Color gridColor)
{
    ChartDrawing draw(chart);
    // One read of the days from the warm-up's start sizes the scale and gives the bars.
    view.LoadStart = view.ViewStart.addDays(-WarmUpDays(view.Kind));
    const BarLoad& loaded = view.LastLoad.read(db, view.Kind, view.Code, view.LoadStart, view.ViewStart, view.ViewEnd);
    if (!loaded.Error.isEmpty()) throw DbError(loaded.Error);
    // Weekly and monthly counts are changes of period; two more slots hold the
    // first and the still open last period.
    const int count = view.Kind == QLatin1String("W") || view.Kind == QLatin1String("M") ? loaded.ViewPeriodChanges + 2
                                                                                         : loaded.ViewDays;

    view.BarCount = count;
    SetPriceScale(chart.PaneScale, loaded.Highest, loaded.Lowest, view.PriceScaleMargin, view.PaintBox1.width(), count);
    for (Canvas* image : {&view.PaintBox1, &view.Image1, &view.Image2, &view.Image3}) draw.FillPaneBackground(*image);
    if (count < 1) {
        // An empty range shows an empty chart, not the bars of an earlier one.
        view.Bars.clear();
        view.FirstVisibleRow = 0;
        FillQuoteTable(table, {}, view.Owner, view.Code);
        return false;
    }

    if (view.ScaleLineCount > 0)
        draw.DrawPriceGrid(view.PaintBox1, view.ScaleLineCount, chart.PaneScale.PriceTop, chart.PaneScale.PriceBottom,
                           gridColor);
    placeLoadedBars(view, draw, table, loaded);
    return !view.Bars.empty();
}

bool DrawChart(ChartView& view, Database& db, const ChartSlice& chart, QuoteTable& table, const OverlayChoice& overlays,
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
