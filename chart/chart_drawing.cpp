/*
 * Maps chart values to pixel rows and draws candles, series lines, volume and MACD bars, grids and
 * level lines onto a Canvas, using the geometry and colours of the chart slice it holds. Each
 * value-drawing method first checks that its scale has a height and that its numbers are finite,
 * then converts through priceY or paneY and pixelOf. Series go through continuePen, which joins a
 * pen's stored last point to the new one and then stores the new one, so a series should be seeded
 * before its first plotted point. Grids and level lines draw all their lines first, then pass
 * their labels to scaleLabels, which drops any label that would overlap one already drawn.
 */
#include "chart/chart_drawing.h"

#include "chart/contrast.h"
#include "chart/price_scale.h"
#include "indicators/tick_rounding.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// The one-argument overload ends the recursion of the variadic form below, so finite(a, b, c) is
// true only when all three are finite.
bool finite(double a) { return std::isfinite(a); }
template <class... T>
bool finite(double a, T... rest)
{
    return std::isfinite(a) && finite(rest...);
}

// The raster's coordinate limit: values far off the scale stay far off the image
// without overflowing an int.
constexpr double kPixelLimit = 32767.0;

// A label's top row kept inside the picture, so that the labels of the top and
// bottom lines are never cut at the picture's edges.
int labelTop(const Canvas& image, double wanted)
{
    // With a height of 100 and a line height of 14, tops range from 0 to 86, so a wanted row of -3
    // becomes 0 and 95 becomes 86. The outer max keeps the upper bound at 0 when the image is
    // shorter than one line.
    return std::clamp(pixelOf(wanted), 0, std::max(image.height() - image.lineHeight(), 0));
}

}  // namespace

int pixelOf(double coordinate)
{
    // NaN and infinities become row or column 0 rather than reaching the cast, which would be
    // undefined for them.
    if (!std::isfinite(coordinate)) return 0;
    // Truncation is toward zero, so -0.7 becomes 0 and 12.9 becomes 12; a value of 1e9 is clamped
    // to 32767 first.
    return static_cast<int>(std::trunc(std::clamp(coordinate, -kPixelLimit, kPixelLimit)));
}

bool ChartDrawing::hasPriceRange() const
{
    const auto& s = chart_.PaneScale;
    // The margin is checked here because priceY adds it to every row.
    return std::isfinite(s.Margin) && priceScaleFault(s) == PriceScaleFault::None;
}

bool ChartDrawing::hasPaneRange() const
{
    const auto& s = chart_.PaneScale;
    // The comparison is strict, so PaneMax equal to PaneMin counts as no range, and paneY never
    // divides by zero.
    return finite(s.PaneMax, s.PaneMin, s.Margin) && s.PaneMax - s.PaneMin > 0;
}

double ChartDrawing::priceY(const Canvas& image, double value) const
{
    const auto& s = chart_.PaneScale;
    const double h = image.height() - 2 * s.Margin;
    // With Margin 10, height 200, PriceBottom 100 and PriceTop 110, h is 180, and the value 105
    // maps to 10 + 180 - 90 = 100. PriceTop lands on row 10 and PriceBottom on row 190.
    return s.Margin + h - h * (value - s.PriceBottom) / (s.PriceTop - s.PriceBottom);
}

double ChartDrawing::paneY(const Canvas& image, double value) const
{
    const auto& s = chart_.PaneScale;
    const double h = image.height() - 2 * s.Margin;
    // Same mapping as priceY, but over PaneMin to PaneMax, the range the indicator panes use.
    return s.Margin + h - h * (value - s.PaneMin) / (s.PaneMax - s.PaneMin);
}

void ChartDrawing::FillPaneBackground(Canvas& image)
{
    const auto& c = chart_.ChartColors;
    image.setPen(c.FramePen);
    image.setBrush(c.PaneBack);
    image.rectangle(0, 0, image.width(), image.height());
}

void ChartDrawing::FillSplitBackground(Canvas& image)
{
    const auto& c = chart_.ChartColors;
    // Integer division: for a height of 101 the upper part gets rows 0 to 49 and the framed lower
    // part starts at 50.
    const int half = image.height() / 2;
    image.setPen(c.SplitBack);
    image.setBrush(c.SplitBack);
    image.rectangle(0, 0, image.width(), half);
    image.setPen(c.SplitPen);
    image.setBrush(c.SplitBack);
    image.rectangle(0, half, image.width(), image.height());
}

QRect ChartDrawing::PlotCandle(Canvas& image, double x, double open, double close, double high, double low, double)
{
    const auto& s = chart_.PaneScale;
    const auto& c = chart_.ChartColors;
    // The wave range is written before the checks below, so a candle that draws nothing still
    // updates it.
    chart_.WaveRangeTop = s.PriceTop;
    chart_.WaveRangeBottom = s.PriceBottom;
    if (!hasPriceRange() || !finite(x, open, close, high, low, s.BarStep)) return {};

    const int highRow = pixelOf(priceY(image, high));
    const int lowRow = pixelOf(priceY(image, low));
    const int bodyTop = pixelOf(priceY(image, std::max(open, close)));
    const int bodyBottom = pixelOf(priceY(image, std::min(open, close)));
    // For x 20, Margin 5 and BarStep 6, left is 25, wick 28 and right 31, and the covered
    // rectangle spans columns 25 to 30.
    const int wick = pixelOf(x + s.Margin + s.BarStep * 0.5);
    const int left = pixelOf(x + s.Margin);
    const int right = pixelOf(x + s.Margin + s.BarStep);
    const QRect covered(QPoint(std::min(left, wick), std::min(highRow, bodyTop)),
                        QPoint(std::max(right - 1, wick), std::max(lowRow, bodyBottom)));

    // A flat candle has no body to fill: its wicks meet at the body's row, and a horizontal stroke
    // across the slot marks the price.
    if (close == open) {
        image.setPen(c.FallColor);
        image.line(wick, bodyTop, wick, lowRow);
        image.line(wick, bodyTop, wick, highRow);
        image.line(left, bodyTop, right, bodyTop);
        return covered;
    }
    // Equality was handled above, so here close below open always takes FallColor.
    const Color color = close > open ? c.RiseColor : c.FallColor;
    // A body that would melt into the ground (white on the dialog grey) gets its
    // wicks and outline in the frame pen, which stands out in every scheme.
    const Color edge = readableOn(color, c.PaneBack, c.FramePen);
    image.setPen(edge);
    image.line(wick, bodyBottom, wick, lowRow);
    image.line(wick, bodyTop, wick, highRow);
    image.setBrush(color);
    image.rectangle(left, bodyTop, right, bodyBottom);
    // When edge equals the body colour, only the column drawn below separates adjacent bodies.
    if (edge != color) return covered;  // the outline already keeps neighbouring bodies apart
    // The body's left column in the background colour keeps neighbouring bodies apart.
    image.setPen(c.FlatColor);
    image.line(left, bodyTop, left, bodyBottom);
    return covered;
}

void ChartDrawing::continuePen(int pen, Canvas& image, double x, double y)
{
    // Callers keep pen in 1 to 5 before this call, so pen - 1 is the stored slot for that pen. The
    // stored y is already a row, while the stored x is a bar position that still needs the margin.
    auto& last = chart_.PaneScale.SeriesLast[static_cast<std::size_t>(pen - 1)];
    const double m = chart_.PaneScale.Margin;
    // The segment goes from the stored point to the new one, so the first segment of a series
    // starts wherever that pen was last left unless the pen was seeded.
    image.line(pixelOf(last.x + m), pixelOf(last.y), pixelOf(x + m), pixelOf(y));
    last = {x, y};
}

void ChartDrawing::PlotPriceSeries(int pen, Canvas& image, Color color, double x, double value)
{
    // Only pens 1 to 3 take price-scale points; any other pen number draws nothing and leaves the
    // stored points unchanged.
    if (pen < 1 || pen > 3 || !hasPriceRange() || !finite(x, value)) return;
    image.setPen(color);
    continuePen(pen, image, x, priceY(image, value));
}

void ChartDrawing::PlotPriceSeriesDotted(Canvas& image, Color color, double x, double value)
{
    if (!hasPriceRange() || !finite(x, value)) return;
    // The dotted style is set only on this path; it always continues pen 1.
    image.setPen(color, Canvas::PenStyle::Dotted);
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    continuePen(1, image, x, priceY(image, value));
}

void ChartDrawing::PlotIndicatorSeries(int pen, Canvas& image, Color color, double x, double value)
{
    if (pen < 1 || pen > 5 || !hasPaneRange() || !finite(x, value)) return;
    image.setPen(color);
    continuePen(pen, image, x, paneY(image, value));
}

void ChartDrawing::seedPriceSeries(int pen, const Canvas& image, double x, double value)
{
    if (pen < 1 || pen > 3 || !hasPriceRange() || !finite(x, value)) return;
    // Stores the point without drawing, so the next plot on this pen starts its segment here
    // instead of at a stale point.
    chart_.PaneScale.SeriesLast[static_cast<std::size_t>(pen - 1)] = {x, priceY(image, value)};
}

void ChartDrawing::seedIndicatorSeries(int pen, const Canvas& image, double x, double value)
{
    if (pen < 1 || pen > 5 || !hasPaneRange() || !finite(x, value)) return;
    // Stores the point without drawing, using the pane scale and pens 1 to 5.
    chart_.PaneScale.SeriesLast[static_cast<std::size_t>(pen - 1)] = {x, paneY(image, value)};
}

void ChartDrawing::PlotSeriesPair(Canvas& image, Color color1, double x, double value1, double value2, Color color2)
{
    if (!hasPaneRange() || !finite(x, value1, value2)) return;
    const double y1 = paneY(image, value1);
    const double y2 = paneY(image, value2);
    image.setPen(color1);
    // Pens 4 and 5 are fixed here, so the pair's two lines always continue from the last pair or
    // MACD call.
    continuePen(4, image, x, y1);
    image.setPen(color2);
    continuePen(5, image, x, y2);
    const int column = pixelOf(x + chart_.PaneScale.Margin);
    image.setPen(kWhite);
    // A vertical stroke in the bar's column joins the two new points.
    image.line(column, pixelOf(y1), column, pixelOf(y2));
}

void ChartDrawing::PlotMACD(Canvas& image, Color color1, double x, double dif, double macd, Color color2, Color color3)
{
    const auto& s = chart_.PaneScale;
    if (!hasPaneRange() || !finite(x, dif, macd, s.BarStep)) return;
    const double y1 = paneY(image, dif);
    const double y2 = paneY(image, macd);
    const double yd = paneY(image, dif - macd);
    const double y0 = paneY(image, 0);
    image.setPen(color1);
    continuePen(4, image, x, y1);
    image.setPen(color2);
    continuePen(5, image, x, y2);

    // The difference bar stands in the slot itself, without the margin the lines add.
    image.setPen(kBlack);
    // A smaller row is higher on the image, so yd < y0 means dif is above macd; the rectangle's
    // first row is then the zero row.
    if (yd < y0) {
        image.setBrush(kYellow);
        image.rectangle(pixelOf(x), pixelOf(y0), pixelOf(x + s.BarStep), pixelOf(yd));
    } else {
        image.setBrush(kLime);
        image.rectangle(pixelOf(x), pixelOf(yd), pixelOf(x + s.BarStep), pixelOf(y0));
    }
    // The max, min and zero lines and their labels are redrawn on every call, so they stay on top
    // of the bars drawn so far.
    levelLines(image, s.PaneMax, s.PaneMin, 0, QStringLiteral("0"), color3);
}

void ChartDrawing::PlotVolumeBar(Canvas& image, Color color, double x, double value)
{
    const auto& s = chart_.PaneScale;
    if (!hasPaneRange() || !finite(x, value, s.BarStep)) return;
    // Bars stand on the bottom edge: the height used is the image less one margin.
    const double h = image.height() - s.Margin;
    // At PaneMin the row is Margin + h, the image's bottom edge. With height 100, Margin 10,
    // PaneMin 0, PaneMax 1000 and value 500, the row is 10 + 90 - 45 = 55.
    const double y = s.Margin + h - h * (value - s.PaneMin) / (s.PaneMax - s.PaneMin);
    // Bars at least three pixels wide get a black outline that separates neighbours; narrower bars
    // are drawn entirely in their own colour.
    image.setPen(s.BarStep >= 3 ? kBlack : color);
    image.setBrush(color);
    image.rectangle(pixelOf(x + s.Margin), pixelOf(y), pixelOf(x + s.Margin + s.BarStep), pixelOf(h + s.Margin));
}

std::vector<QRect> ChartDrawing::gridLines(Canvas& image, int n, double high, double low, double heightUsed,
                                           Color color)
{
    const double range = high - low;
    // The negated test also rejects a NaN range, which a plain range <= 0 test would let through.
    if (n < 1 || !finite(high, low) || !(range > 0)) return {};
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    const double m = chart_.PaneScale.Margin;
    const double step = range / n;
    // The loop runs n + 1 times: for n 4, low 100 and high 120 the step is 5 and the lines fall at
    // 100, 105, 110, 115 and 120.
    for (int i = 0; i <= n; ++i) {
        const double v = low + i * step;
        const double y = m + heightUsed - heightUsed * (v - low) / range;
        image.setPen(color);
        // Grid lines start at column 30 and run to the right edge.
        image.line(30, pixelOf(y), image.width(), pixelOf(y));
    }
    return gridLabels(image, n, high, low, heightUsed, color);
}

std::vector<QRect> ChartDrawing::gridLabels(Canvas& image, int n, double high, double low, double heightUsed,
                                            Color color)
{
    const double range = high - low;
    if (n < 1 || !finite(high, low) || !(range > 0)) return {};
    const double m = chart_.PaneScale.Margin;
    const double step = range / n;
    std::vector<ScaleLabel> labels;
    for (int i = 0; i <= n; ++i) {
        const double v = low + i * step;
        const double y = m + heightUsed - heightUsed * (v - low) / range;
        // A line that falls outside the picture has no label on its edge.
        if (pixelOf(y) < 0 || pixelOf(y) >= image.height()) continue;
        // The label's top sits 6 rows above its line, then labelTop keeps it whole inside the
        // picture.
        labels.push_back({5, labelTop(image, y - 6), numtext::shortest(RoundToTick(v))});
    }
    return scaleLabels(image, labels, color);
}

std::vector<QRect> ChartDrawing::scaleLabels(Canvas& image, const std::vector<ScaleLabel>& labels, Color color)
{
    if (labels.empty()) return {};
    // The labels of the scale's ends first, then the others in their order.
    std::vector<const ScaleLabel*> order;
    // minmax_element gives the first smallest top and the last largest top, so with a single label
    // both refer to the same element.
    const auto [top, bottom] = std::minmax_element(
        labels.begin(), labels.end(), [](const ScaleLabel& a, const ScaleLabel& b) { return a.top < b.top; });
    order.push_back(&*top);
    // The check keeps a lone label from being queued twice.
    if (bottom != top) order.push_back(&*bottom);
    for (const ScaleLabel& l : labels)
        if (&l != &*top && &l != &*bottom) order.push_back(&l);
    std::vector<QRect> taken;
    for (const ScaleLabel* l : order) {
        const QRect cell(l->x, l->top, image.textWidth(l->text), image.lineHeight());
        // Each candidate is compared with every cell already placed; on a short pane the ends
        // survive and labels between them are dropped.
        if (std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(cell); })) continue;
        label(image, cell.left(), cell.top(), l->text, color);
        taken.push_back(cell);
    }
    return taken;
}

void ChartDrawing::label(Canvas& image, int x, int y, const QString& text, Color color) const
{
    // The patch keeps the bars, candles and grid lines under a label from blurring it.
    image.setBrush(chart_.ChartColors.PaneBack);
    // The brush is left at the pane colour for textOut and cleared afterwards, so later rectangles
    // are not filled with it.
    image.setFontColor(labelColor(color));
    image.textOut(x, y, text);
    image.setBrushStyle(Canvas::BrushStyle::Clear);
}

std::vector<QRect> ChartDrawing::drawPriceLabels(Canvas& image, int n, double high, double low, Color color)
{
    // Runs the same rows as DrawPriceGrid but without the lines, so the labels come out identical
    // and can be drawn again over later drawing.
    return gridLabels(image, n, high, low, image.height() - 2 * chart_.PaneScale.Margin, color);
}

void ChartDrawing::drawDateLabel(Canvas& strip, int x, const QString& text, Color color)
{
    // The top is row 5 unless the strip is shorter than 5 plus one line height, in which case
    // labelTop raises it.
    label(strip, x, labelTop(strip, 5), text, color);
}

Canvas::Color ChartDrawing::labelColor(Color color) const
{
    const auto& c = chart_.ChartColors;
    return readableOn(color, c.PaneBack, c.FramePen);
}

std::vector<QRect> ChartDrawing::DrawPriceGrid(Canvas& image, int n, double high, double low, Color color)
{
    // Uses the image height less both margins, the same h as priceY, so the grid rows match the
    // candle rows.
    return gridLines(image, n, high, low, image.height() - 2 * chart_.PaneScale.Margin, color);
}

std::vector<QRect> ChartDrawing::DrawIndicatorGrid(Canvas& image, int n, double high, double low, Color color)
{
    // A range with low below zero is made symmetric: high 30 and low -50 become 50 and -50, which
    // places zero at mid-height.
    if (low < 0) {
        const double m = std::max(std::fabs(high), std::fabs(low));
        high = m;
        low = -m;
    }
    // The full height, not less the margins: the lowest line falls below the image.
    return gridLines(image, n, high, low, image.height(), color);
}

std::vector<QRect> ChartDrawing::levelLines(Canvas& image, double high, double low, double level,
                                            const QString& levelText, Color color)
{
    const auto& s = chart_.PaneScale;
    const double range = high - low;
    if (!finite(high, low, level, s.PaneMax, s.PaneMin, s.Margin) || !(range > 0)) return {};
    const double h = image.height() - 2 * s.Margin;
    // Rows are measured from PaneMin but scaled by high minus low, so the lines match paneY only
    // when high and low are the pane's own limits.
    const auto y = [&](double v) { return s.Margin + h - h * (v - s.PaneMin) / range; };
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    image.setPenColor(color);
    const int left = pixelOf(s.Margin);
    const struct {
        double value;
        QString text;
        // The PaneMax label sits on its line; the PaneMin and level labels start 10 rows above
        // theirs.
        double labelOffset;
    } lines[] = {{s.PaneMax, numtext::shortest(s.PaneMax), 0},
                 {s.PaneMin, numtext::shortest(s.PaneMin), -10},
                 {level, levelText, -10}};
    // Every line before the labels, so that no line crosses the label of another.
    std::vector<ScaleLabel> labels;
    for (const auto& l : lines) {
        const double row = y(l.value);
        image.line(left, pixelOf(row), image.width(), pixelOf(row));
        // Lines are drawn even when clamped off the picture, but no label is queued for them.
        if (pixelOf(row) < 0 || pixelOf(row) >= image.height()) continue;
        labels.push_back({left, labelTop(image, row + l.labelOffset), l.text});
    }
    return scaleLabels(image, labels, color);
}

std::vector<QRect> ChartDrawing::DrawLevelLines(Canvas& image, int, double high, double low, Color color)
{
    // The line count n is not used; the lines are always at the pane's maximum, minimum and zero.
    return levelLines(image, high, low, 0, QStringLiteral("0"), color);
}

std::vector<QRect> ChartDrawing::DrawLevelLinesAt(Canvas& image, int, double high, double low, double level,
                                                  Color color)
{
    // The label text comes from the level itself, in the shortest number text.
    return levelLines(image, high, low, level, numtext::shortest(level), color);
}
