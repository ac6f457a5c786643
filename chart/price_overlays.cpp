/*
 * Computes the moving-average and SAR columns of a quote table and plots them as lines over the
 * price chart. DrawShortMAs and DrawLongMAs both go through drawAverages, which runs the indicator
 * computation with the choice's periods and builds one Series for each chosen average. DrawSAR
 * computes only the SAR column and plots it dotted. plotSeries reads the columns after the
 * computation has filled them, walking the rows from the first visible one.
 */
#include "chart/price_overlays.h"

#include "chart/chart_drawing.h"
#include "chart/chart_view.h"
#include "chart/color_scheme.h"
#include "indicators/indicator_compute.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"

#include <algorithm>

namespace {

// One line to plot: the table column it reads, the drawing's pen number it moves, its colour, and
// whether it is drawn as dots instead of with a pen.
struct Series {
    int column;
    int pen;
    Canvas::Color color;
    bool dotted;
};

// Plots each series over the visible rows, one point per filled cell at the
// centre of the bar's slot; a series' pen starts on its own first point and
// bridges empty cells.
void plotSeries(ChartView& view, ChartDrawing& draw, const QuoteTable& table, const std::vector<Series>& series)
{
    // Nothing is drawn without a series, without bars, or before the drawing has a price range to
    // map values onto.
    if (series.empty() || view.Bars.empty() || !draw.hasPriceRange()) return;
    std::vector<bool> seeded(series.size(), false);
    // Starts at the first visible row but never below row 1, so row 0 is never plotted.
    const int first = std::max(view.FirstVisibleRow, 1);
    for (int r = first; r <= table.lastRow(); ++r) {
        // The centre of the bar's slot counted from the first visible row: with BarWidth 6, row
        // FirstVisibleRow + 2 lands at 2 * 6 + 3 = 15.
        const double x = (r - view.FirstVisibleRow) * view.BarWidth + view.BarWidth / 2;
        for (std::size_t k = 0; k < series.size(); ++k) {
            const Series& s = series[k];
            const auto value = table.value(s.column, r);
            if (!value) continue;
            // A series' first filled cell seeds its pen there, so its line starts at that point
            // and not where the pen was last left.
            if (!seeded[k]) {
                draw.seedPriceSeries(s.pen, view.PaintBox1, x, *value);
                seeded[k] = true;
            }
            // Dotted series are plotted without their pen, so `pen` only matters for solid lines.
            if (s.dotted)
                draw.PlotPriceSeriesDotted(view.PaintBox1, s.color, x, *value);
            else
                draw.PlotPriceSeries(s.pen, view.PaintBox1, s.color, x, *value);
        }
    }
}

// The choice's periods as the computations take them.
IndicatorPeriods periodsOf(const OverlayChoice& choice)
{
    IndicatorPeriods p;
    p.MAV1 = choice.Periods[0];
    p.MAV2 = choice.Periods[1];
    p.MAV3 = choice.Periods[2];
    p.MAV4 = choice.Periods[3];
    p.MAV5 = choice.Periods[4];
    p.MAV6 = choice.Periods[5];
    p.SAR = choice.SARPeriod;
    return p;
}

// Computes and draws averages first to first + 2 on pens 1 to 3.
void drawAverages(ChartView& view, ChartDrawing& draw, QuoteTable& table, const OverlayChoice& choice,
                  const std::array<Canvas::Color, 6>& colors, int first)
{
    // Only first 0 picks the short averages; any other value computes the long group, always all
    // three, whichever are chosen.
    computeIndicator(table, first == 0 ? Indicator::ShortAverages : Indicator::LongAverages, periodsOf(choice));
    std::vector<Series> series;
    for (int k = first; k < first + 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Pens are numbered 1 to 3 within the group, so average 4 shares pen 1 with average 1,
        // while column and colour use the absolute index.
        if (choice.Average[i]) series.push_back({quotecol::PriceAverages[i], k - first + 1, colors[i], false});
    }
    plotSeries(view, draw, table, series);
}

std::array<Canvas::Color, 6> averageColors(const SeriesColors& c)
{
    return {c.MA1Color, c.MA2Color, c.MA3Color, c.MA4Color, c.MA5Color, c.MA6Color};
}

}  // namespace

void DrawShortMAs(ChartView& view, ChartDrawing& draw, QuoteTable& table, const OverlayChoice& choice,
                  const SeriesColors& colors)
{
    // With none of averages 1 to 3 chosen, even the computation is skipped.
    if (!choice.Average[0] && !choice.Average[1] && !choice.Average[2]) return;
    drawAverages(view, draw, table, choice, averageColors(colors), 0);
}

void DrawLongMAs(ChartView& view, ChartDrawing& draw, QuoteTable& table, const OverlayChoice& choice,
                 const SeriesColors& colors)
{
    // No check here: the long averages are computed even when none is chosen, and plotSeries then
    // returns at the empty list.
    drawAverages(view, draw, table, choice, averageColors(colors), 3);
}

void DrawSAR(ChartView& view, ChartDrawing& draw, QuoteTable& table, int period, const SeriesColors& colors)
{
    // A period below 1 draws nothing and leaves the SAR column uncomputed.
    if (period < 1) return;
    IndicatorPeriods p;
    p.SAR = period;
    computeIndicator(table, Indicator::SAR, p);
    plotSeries(view, draw, table, {{quotecol::SAR, 1, colors.SARColor, true}});
}
