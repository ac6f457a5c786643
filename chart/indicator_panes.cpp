#include "chart/indicator_panes.h"

#include "chart/chart_drawing.h"
#include "chart/pane_range.h"
#include "indicators/indicator_compute.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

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

void seed(const PaneSource& s, ChartDrawing& draw, const Canvas& image, Seed rule, int pen, double x, double v)
{
    if (rule != Seed::FullHeight) {
        draw.seedIndicatorSeries(pen, image, x, v);
        return;
    }
    const auto& scale = s.chart.PaneScale;
    const double h = image.height();
    s.chart.PaneScale.SeriesLast[static_cast<std::size_t>(pen - 1)] = {x, h - h * (v - scale.PaneMin) /
                                                                                  (scale.PaneMax - scale.PaneMin)};
}

// Lines that each test their own column: every visible row with a value is drawn
// at its slot's centre, and each line seeds its pen on its own first value.
void plotLines(const PaneSource& s, Canvas& image, const std::vector<Line>& lines, Seed rule = Seed::Centre)
{
    ChartDrawing draw(s.chart);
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
    ChartDrawing draw(s.chart);
    if (!draw.hasPaneRange()) return;
    bool seeded = false;
    for (int r = firstRow(s); r <= s.table.lastRow(); ++r) {
        if (!s.table.value(testColumn, r)) continue;
        const std::optional<double> a = s.table.value(col4, r);
        const std::optional<double> b = s.table.value(col5, r);
        if (!a || !b) continue;
        if (!seeded) {
            draw.seedIndicatorSeries(4, image, leftOf(s, r), *a);
            draw.seedIndicatorSeries(5, image, leftOf(s, r), *b);
            seeded = true;
        }
        plot(draw, centreOf(s, r), *a, *b);
    }
}

// A kind's columns computed with the periods given, its range found and its
// series drawn as its row of the table says.
void drawKind(PaneKind kind, const PaneSource& s, const IndicatorPeriods& periods, Canvas& image)
{
    const PaneKindInfo& k = paneKindInfo(kind);
    computeIndicator(s.table, k.compute, periods);
    FindPaneRange(kind, s.table, s.FirstVisibleRow, s.chart.PaneScale);
    const SeriesColors& c = s.colors;
    const int first = k.first.column;
    const int second = k.second.column;
    switch (k.lines) {
    case PaneLines::VolumeBars: {
        ChartDrawing draw(s.chart);
        // Bars stand at the slot's left edge, under the candle body.
        for (int r = firstRow(s); r <= s.table.lastRow(); ++r)
            if (const std::optional<double> v = s.table.value(first, r))
                draw.PlotVolumeBar(image, c.*k.first.color, leftOf(s, r), *v);
        // The averages share the volumes' scale: values outside it fall beyond the edges.
        std::vector<Line> lines;
        lines.reserve(k.extra.size());
        for (int i = 0; i < 3; ++i) lines.push_back({k.extra[i].column, i + 1, c.*k.extra[i].color});
        plotLines(s, image, lines);
        break;
    }
    case PaneLines::Lines:
    case PaneLines::LinesFromFullHeight: {
        std::vector<Line> lines{{first, 4, c.*k.first.color}};
        if (k.second.exists()) lines.push_back({second, 5, c.*k.second.color});
        plotLines(s, image, lines, k.lines == PaneLines::Lines ? Seed::Centre : Seed::FullHeight);
        break;
    }
    case PaneLines::KDPair:
        plotPair(s, image, first, first, second, [&](ChartDrawing& draw, double x, double kv, double dv) {
            draw.PlotSeriesPair(image, c.*k.first.color, x, kv, dv, c.*k.second.color);
        });
        break;
    case PaneLines::MACDPair:
        plotPair(s, image, second, first, second, [&](ChartDrawing& draw, double x, double dif, double macd) {
            draw.PlotMACD(image, c.*k.first.color, x, dif, macd, c.*k.second.color, c.GridColor);
        });
        break;
    }
}

// The source's periods with one or two of them replaced.
IndicatorPeriods with(const PaneSource& s, int IndicatorPeriods::*member, int period,
                      int IndicatorPeriods::*member2 = nullptr, int period2 = 0)
{
    IndicatorPeriods p = s.periods;
    if (member) p.*member = period;
    if (member2) p.*member2 = period2;
    return p;
}

}  // namespace

void DrawVolumePane(const PaneSource& s, Canvas& image) { drawKind(PaneKind::Volume, s, s.periods, image); }

void DrawKDPane(const PaneSource& s, int kdPeriod, Canvas& image)
{
    drawKind(PaneKind::KD, s, with(s, &IndicatorPeriods::KD, kdPeriod), image);
}

void DrawRSIPane(const PaneSource& s, int rsi1Period, int rsi2Period, Canvas& image)
{
    drawKind(PaneKind::RSI, s, with(s, &IndicatorPeriods::RSI1, rsi1Period, &IndicatorPeriods::RSI2, rsi2Period),
             image);
}

void DrawBiasPane(const PaneSource& s, int biasPeriod, Canvas& image)
{
    drawKind(PaneKind::Bias, s, with(s, &IndicatorPeriods::Bias, biasPeriod), image);
}

void DrawWilliamsPane(const PaneSource& s, int wrPeriod, Canvas& image)
{
    drawKind(PaneKind::Williams, s, with(s, &IndicatorPeriods::WR, wrPeriod), image);
}

void DrawMTMPane(const PaneSource& s, int mtmPeriod, int averagePeriod, Canvas& image)
{
    drawKind(PaneKind::MTM, s, with(s, &IndicatorPeriods::MTM, mtmPeriod, &IndicatorPeriods::AVMTM, averagePeriod),
             image);
}

void DrawOSCPane(const PaneSource& s, int mtmPeriod, int averagePeriod, Canvas& image)
{
    drawKind(PaneKind::OSC, s, with(s, &IndicatorPeriods::MTM, mtmPeriod, &IndicatorPeriods::AVMTM, averagePeriod),
             image);
}

void DrawMACDPane(const PaneSource& s, int ema1Period, int ema2Period, Canvas& image)
{
    drawKind(PaneKind::MACD, s, with(s, &IndicatorPeriods::EMA1, ema1Period, &IndicatorPeriods::EMA2, ema2Period),
             image);
}

void DrawOBVPane(const PaneSource& s, Canvas& image) { drawKind(PaneKind::OBV, s, s.periods, image); }

void drawSubPane(SubPane pane, std::optional<PaneKind> kind, const PaneSource& s, Canvas& image)
{
    ChartDrawing draw(s.chart);
    draw.FillPaneBackground(image);
    if (!kind) return;
    const PaneKindInfo& k = paneKindInfo(*kind);
    const auto& scale = s.chart.PaneScale;
    const Color grid = s.colors.GridColor;
    // The split background's border falls on the 50 level of RSI's fixed scale.
    if (k.frame == PaneFrame::SplitPriceGrid) draw.FillSplitBackground(image);
    k.draw(s, image);
    switch (k.frame) {
    case PaneFrame::PriceGrid:
    case PaneFrame::SplitPriceGrid: draw.DrawPriceGrid(image, 2, scale.PaneMax, scale.PaneMin, grid); break;
    case PaneFrame::LevelLines: draw.DrawLevelLines(image, 2, scale.PaneMax, scale.PaneMin, grid); break;
    case PaneFrame::LevelLinesAt100: draw.DrawLevelLinesAt(image, 2, scale.PaneMax, scale.PaneMin, 100, grid); break;
    case PaneFrame::None: break;
    case PaneFrame::OBVGrid:
        if (pane == SubPane::Upper)
            draw.DrawIndicatorGrid(image, 2, scale.PaneMax, scale.PaneMin, grid);
        else
            draw.DrawPriceGrid(image, 2, scale.PaneMax, scale.PaneMin, grid);
        break;
    }
}

UpperPaneCaptions upperPaneCaptions(std::optional<PaneKind> kind, const IndicatorPeriods& p)
{
    if (!kind) return {};
    const PaneKindInfo& k = paneKindInfo(*kind);
    UpperPaneCaptions c;
    if (k.infoCaption1) c.lbD1 = k.infoCaption1->of(p);
    if (k.infoCaption2) c.lbD2 = k.infoCaption2->of(p);
    c.reading = k.reading;
    return c;
}
