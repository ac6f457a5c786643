#include "indicator_panes.h"

#include "chart_drawing.h"
#include "indicator_compute.h"
#include "pane_range.h"
#include "quote_columns.h"
#include "quote_table.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace {

using Color = Canvas::Color;

// Where a line's first stroke starts: on its own first point (the stroke has no
// length), or, for Williams %R, on the row of its first value over the full image
// height, which begins the line with a short vertical step of at most a margin.
enum class Seed { Centre, FullHeight };

struct Line {
    int column;
    int pen;
    Color color;
};

int firstRow(const PaneSource& s) { return std::max(s.FirstVisibleRow, 1); }
double leftOf(const PaneSource& s, int row) { return (row - s.FirstVisibleRow) * s.BarWidth; }
double centreOf(const PaneSource& s, int row) { return leftOf(s, row) + s.BarWidth / 2; }

void findRange(const PaneSource& s, int kind)
{
    FindPaneRange(paneRangeCode(kind), s.table, s.FirstVisibleRow, s.shared.PaneScale);
}

void seed(const PaneSource& s, ChartDrawing& draw, const Canvas& image, Seed rule, int pen, double x, double v)
{
    if (rule != Seed::FullHeight) {
        draw.SeedIndicatorSeries(pen, image, x, v);
        return;
    }
    const auto& scale = s.shared.PaneScale;
    const double h = image.height();
    s.shared.PaneScale.SeriesLast[static_cast<std::size_t>(pen - 1)] = {
        x, h - h * (v - scale.PaneMin) / (scale.PaneMax - scale.PaneMin)};
}

// Lines that each test their own column: every visible row with a value is drawn
// at its slot's centre, and each line seeds its pen on its own first value.
void plotLines(const PaneSource& s, Canvas& image, std::initializer_list<Line> lines, Seed rule = Seed::Centre)
{
    ChartDrawing draw(s.shared);
    if (!draw.hasPaneRange()) return;
    std::array<bool, 5> seeded{};
    for (int r = firstRow(s); r <= s.table.lastRow(); ++r) {
        for (const Line& line : lines) {
            const std::optional<double> v = s.table.value(line.column, r);
            if (!v) continue;
            const double x = centreOf(s, r);
            bool& done = seeded[static_cast<std::size_t>(line.pen - 1)];
            if (!done) {
                seed(s, draw, image, rule, line.pen, x, *v);
                done = true;
            }
            draw.PlotIndicatorSeries(line.pen, image, line.color, x, *v);
        }
    }
}

// K and D, or DIF and MACD: drawn together on the rows where the tested column
// (K, or MACD) has a value, both pens seeded at the left edge of the first drawn slot.
template <class Plot>
void plotPair(const PaneSource& s, Canvas& image, int testColumn, int col4, int col5, Plot plot)
{
    ChartDrawing draw(s.shared);
    if (!draw.hasPaneRange()) return;
    bool seeded = false;
    for (int r = firstRow(s); r <= s.table.lastRow(); ++r) {
        if (!s.table.value(testColumn, r)) continue;
        const std::optional<double> a = s.table.value(col4, r);
        const std::optional<double> b = s.table.value(col5, r);
        if (!a || !b) continue;
        if (!seeded) {
            draw.SeedIndicatorSeries(4, image, leftOf(s, r), *a);
            draw.SeedIndicatorSeries(5, image, leftOf(s, r), *b);
            seeded = true;
        }
        plot(draw, centreOf(s, r), *a, *b);
    }
}

// The kind's columns computed with the source's periods, one of them replaced.
void compute(const PaneSource& s, Indicator kind, int IndicatorPeriods::*member = nullptr, int period = 0,
             int IndicatorPeriods::*member2 = nullptr, int period2 = 0)
{
    IndicatorPeriods p = s.periods;
    if (member) p.*member = period;
    if (member2) p.*member2 = period2;
    ComputeIndicator(s.table, kind, p);
}

}  // namespace

QString paneRangeCode(int kind)
{
    if (kind < 0 || kind >= kPaneKindCount) return {};
    return QString::number(kind + 1);
}

void DrawVolumePane(const PaneSource& s, Canvas& image)
{
    findRange(s, Volume);
    ChartDrawing draw(s.shared);
    // Bars stand at the slot's left edge, under the candle body.
    for (int r = firstRow(s); r <= s.table.lastRow(); ++r)
        if (const std::optional<double> v = s.table.value(quotecol::Volume, r))
            draw.PlotVolumeBar(image, s.colors.VolumeBarColor, leftOf(s, r), *v);
    // The averages share the volumes' scale: values outside it fall beyond the edges.
    plotLines(s, image,
              {{quotecol::VolumeMA1, 1, s.colors.VolumeMA1Color},
               {quotecol::VolumeMA2, 2, s.colors.VolumeMA2Color},
               {quotecol::VolumeMA3, 3, s.colors.VolumeMA3Color}});
}

void DrawKDPane(const PaneSource& s, int kdPeriod, Canvas& image)
{
    compute(s, Indicator::KD, &IndicatorPeriods::KD, kdPeriod);
    findRange(s, KD);
    const Color k = s.colors.KColor;
    const Color d = s.colors.DColor;
    plotPair(s, image, quotecol::K, quotecol::K, quotecol::D, [&](ChartDrawing& draw, double x, double kv, double dv) {
        draw.PlotSeriesPair(image, k, x, kv, dv, d);
    });
}

void DrawRSIPane(const PaneSource& s, int rsi1Period, int rsi2Period, Canvas& image)
{
    compute(s, Indicator::RSI, &IndicatorPeriods::RSI1, rsi1Period, &IndicatorPeriods::RSI2, rsi2Period);
    findRange(s, RSI);
    plotLines(s, image, {{quotecol::RSI1, 4, s.colors.RSI1Color}, {quotecol::RSI2, 5, s.colors.RSI2Color}});
}

void DrawBiasPane(const PaneSource& s, int biasPeriod, Canvas& image)
{
    compute(s, Indicator::Bias, &IndicatorPeriods::Bias, biasPeriod);
    findRange(s, Bias);
    plotLines(s, image, {{quotecol::Bias, 4, s.colors.BiasColor}});
}

void DrawWilliamsPane(const PaneSource& s, int wrPeriod, Canvas& image)
{
    compute(s, Indicator::Williams, &IndicatorPeriods::WR, wrPeriod);
    findRange(s, Williams);
    plotLines(s, image, {{quotecol::Williams, 4, s.colors.WilliamsColor}}, Seed::FullHeight);
}

void DrawMTMPane(const PaneSource& s, int mtmPeriod, int averagePeriod, Canvas& image)
{
    compute(s, Indicator::MTM, &IndicatorPeriods::MTM, mtmPeriod, &IndicatorPeriods::AVMTM, averagePeriod);
    findRange(s, MTM);
    plotLines(s, image, {{quotecol::MTM, 4, s.colors.MTMColor}, {quotecol::MTMAverage, 5, s.colors.MTMAvgColor}});
}

void DrawOSCPane(const PaneSource& s, int mtmPeriod, int averagePeriod, Canvas& image)
{
    compute(s, Indicator::MTM, &IndicatorPeriods::MTM, mtmPeriod, &IndicatorPeriods::AVMTM, averagePeriod);
    findRange(s, OSC);
    plotLines(s, image, {{quotecol::OSC, 4, s.colors.OSCColor}, {quotecol::OSCAverage, 5, s.colors.OSCAvgColor}});
}

void DrawMACDPane(const PaneSource& s, int ema1Period, int ema2Period, Canvas& image)
{
    compute(s, Indicator::MACD, &IndicatorPeriods::EMA1, ema1Period, &IndicatorPeriods::EMA2, ema2Period);
    findRange(s, MACD);
    const SeriesColors& c = s.colors;
    plotPair(s, image, quotecol::MACD, quotecol::DIF, quotecol::MACD, [&](ChartDrawing& draw, double x, double dif, double macd) {
        draw.PlotMACD(image, c.DIFColor, x, dif, macd, c.MACDColor, c.GridColor);
    });
}

void DrawOBVPane(const PaneSource& s, Canvas& image)
{
    compute(s, Indicator::OBV);
    findRange(s, OBV);
    plotLines(s, image, {{quotecol::OBV, 4, s.colors.OBVColor}});
}

void DrawSubPane(SubPane pane, int kind, const PaneSource& s, Canvas& image)
{
    ChartDrawing draw(s.shared);
    draw.FillPaneBackground(image);
    const IndicatorPeriods& p = s.periods;
    const auto& scale = s.shared.PaneScale;
    const Color grid = s.colors.GridColor;
    const auto priceGrid = [&] { draw.DrawPriceGrid(image, 2, scale.PaneMax, scale.PaneMin, grid); };
    switch (kind) {
    case Volume:
        compute(s, Indicator::VolumeAverages);
        DrawVolumePane(s, image);
        priceGrid();
        break;
    case KD:
        DrawKDPane(s, p.KD, image);
        priceGrid();
        break;
    case RSI:
        // The split background's border falls on the 50 level of the fixed scale.
        draw.FillSplitBackground(image);
        DrawRSIPane(s, p.RSI1, p.RSI2, image);
        priceGrid();
        break;
    case Bias:
        DrawBiasPane(s, p.Bias, image);
        priceGrid();
        break;
    case Williams:
        DrawWilliamsPane(s, p.WR, image);
        priceGrid();
        break;
    case MTM:
        DrawMTMPane(s, p.MTM, p.AVMTM, image);
        draw.DrawLevelLines(image, 2, scale.PaneMax, scale.PaneMin, grid);
        break;
    case OSC:
        DrawOSCPane(s, p.MTM, p.AVMTM, image);
        draw.DrawLevelLinesAt(image, 2, scale.PaneMax, scale.PaneMin, 100, grid);
        break;
    case MACD:
        // The MACD routine draws the pane's level lines with every bar.
        DrawMACDPane(s, p.EMA1, p.EMA2, image);
        break;
    case OBV:
        DrawOBVPane(s, image);
        if (pane == SubPane::Upper) draw.DrawIndicatorGrid(image, 2, scale.PaneMax, scale.PaneMin, grid);
        else priceGrid();
        break;
    default: break;
    }
}

UpperPaneCaptions upperPaneCaptions(int kind, const IndicatorPeriods& p)
{
    const auto n = [](int period) { return QString::number(period); };
    switch (kind) {
    case KD: return {n(p.KD) + QStringLiteral("日K值"), n(p.KD) + QStringLiteral("日D值"), 1};
    case RSI: return {n(p.RSI1) + QStringLiteral("日RSI"), n(p.RSI2) + QStringLiteral("日RSI"), 2};
    case Bias: return {n(p.Bias) + QStringLiteral("日乖離"), QString(), 6};
    case Williams: return {n(p.WR) + QStringLiteral("日威廉"), QString(), 5};
    case MTM: return {n(p.MTM) + QStringLiteral("日MTM"), n(p.AVMTM) + QStringLiteral("日平均MTM"), 3};
    case OSC: return {n(p.MTM) + QStringLiteral("日OSC"), n(p.AVMTM) + QStringLiteral("日OSC"), 3};
    case MACD: return {std::nullopt, std::nullopt, 4};
    default: return {};
    }
}
