#pragma once

#include "chart/canvas.h"
#include "state/chart_records.h"

#include <QRect>
#include <QString>
#include <vector>

// The routines every chart picture is drawn with: backgrounds, series lines that
// go on point by point from the pen's last point, candles, volume and MACD bars,
// price grids and indicator level lines. They keep no state of their own: the
// geometry (`PaneScale`) and the scheme colours (`ChartColors`) are the caller's,
// handed in, and every drawing pass sets them before it draws.
//
// Values map to rows by y(v) = Margin + h - h * (v - low) / (high - low), h being
// the image height less twice the margin; a bar position x is drawn at x + Margin.
// Real coordinates become pixels by truncation. Nothing that maps values is drawn
// on a range that is not above zero, nor for a value that is not a number.
class ChartDrawing {
public:
    using Color = Canvas::Color;
    static constexpr Color kBlack = 0x000000;
    static constexpr Color kWhite = 0xFFFFFF;
    static constexpr Color kYellow = 0xFFFF00;
    static constexpr Color kLime = 0x00FF00;

    explicit ChartDrawing(const ChartSlice& chart) : chart_(chart) {}
    const tPaneScale& scale() const { return chart_.PaneScale; }
    const tChartColors& colors() const { return chart_.ChartColors; }

    // The whole image in `PaneBack`, framed by one line of `FramePen`.
    void FillPaneBackground(Canvas& image);
    // `SplitBack` all over, with a `SplitPen` frame around the lower half.
    void FillSplitBackground(Canvas& image);

    // One candle on the price scale; x is the slot's left edge without the margin.
    // A body that does not stand out from the pane gets an outline in the frame pen.
    // Copies the price scale into the wave range even when it draws nothing.
    // Gives the pixels the candle covers, from wick to wick; empty when none.
    QRect PlotCandle(Canvas& image, double x, double open, double close, double high, double low, double volume);

    // Continues pen 1 to 3 (price scale) or pen 1 to 5 (pane scale) to the point
    // of x and value and keeps that point as the pen's last one. Pens 1 to 3 are
    // the same for both scales.
    void PlotPriceSeries(int pen, Canvas& image, Color color, double x, double value);
    void PlotPriceSeriesDotted(Canvas& image, Color color, double x, double value);
    void PlotIndicatorSeries(int pen, Canvas& image, Color color, double x, double value);
    // Makes the pen's last point the point of x and value, so that the first
    // segment of a series starts on its own first point.
    void seedPriceSeries(int pen, const Canvas& image, double x, double value);
    void seedIndicatorSeries(int pen, const Canvas& image, double x, double value);

    // Pens 4 and 5 to value1 and value2, then a white line joining the two points.
    void PlotSeriesPair(Canvas& image, Color color1, double x, double value1, double value2, Color color2);
    // Pens 4 and 5 to DIF and MACD, the bar of their difference (yellow above
    // zero, lime otherwise) and the max, min and zero level lines in color3.
    void PlotMACD(Canvas& image, Color color1, double x, double dif, double macd, Color color2, Color color3);
    // One bar standing on the image's bottom edge, `PaneMin` giving no height.
    void PlotVolumeBar(Canvas& image, Color color, double x, double value);

    // n + 1 lines from `low` to `high`, labelled with the tick-rounded value. Grid
    // and level labels stay whole inside the picture and read on its background.
    // These and the level lines give the cells of the labels they draw.
    std::vector<QRect> DrawPriceGrid(Canvas& image, int n, double high, double low, Color color);
    // The price grid's labels once more, over the candles and lines drawn since the
    // grid, so that none of them hides a label. Gives the pixels the labels take.
    std::vector<QRect> drawPriceLabels(Canvas& image, int n, double high, double low, Color color);
    // A date label of the date strip with its left edge at x, five rows down, or
    // higher where the strip is too low to hold it whole.
    void drawDateLabel(Canvas& strip, int x, const QString& text, Color color);
    // As the price grid over the full image height, the range made symmetric
    // about zero when it reaches below zero.
    std::vector<QRect> DrawIndicatorGrid(Canvas& image, int n, double high, double low, Color color);
    // Lines at `PaneMax`, `PaneMin` and 0 (or `level`) with their labels.
    std::vector<QRect> DrawLevelLines(Canvas& image, int n, double high, double low, Color color);
    std::vector<QRect> DrawLevelLinesAt(Canvas& image, int n, double high, double low, double level, Color color);

    // A label (of a scale, a date or a wave level) in the canvas's font, in a colour
    // that reads on the pane, on a patch of the pane's ground, so that nothing drawn
    // under it blurs it; the brush is left clear.
    void label(Canvas& image, int x, int y, const QString& text, Color color) const;

    // Whether the price or pane scale has a height, and the unrounded row of a
    // value on it (meaningful only when it has).
    bool hasPriceRange() const;
    bool hasPaneRange() const;
    double priceY(const Canvas& image, double value) const;
    double paneY(const Canvas& image, double value) const;

private:
    // The grid colour for a label: itself where it reads on the pane background,
    // else the frame pen (maroon would vanish on black).
    Color labelColor(Color color) const;
    void continuePen(int pen, Canvas& image, double x, double y);
    std::vector<QRect> levelLines(Canvas& image, double high, double low, double level, const QString& levelText,
                                  Color color);
    std::vector<QRect> gridLines(Canvas& image, int n, double high, double low, double heightUsed, Color color);
    std::vector<QRect> gridLabels(Canvas& image, int n, double high, double low, double heightUsed, Color color);
    struct ScaleLabel {
        int x, top;
        QString text;
    };
    // The labels of one scale where they stand clear of each other: the topmost
    // and the bottommost first, then each other one that covers none drawn before
    // it, so that a short pane shows fewer numbers rather than numbers over or
    // beside each other. Gives the cells of the labels drawn.
    std::vector<QRect> scaleLabels(Canvas& image, const std::vector<ScaleLabel>& labels, Color color);

    ChartSlice chart_;
};

// A real coordinate as a pixel: truncated toward zero and kept within the range
// the raster works in.
int pixelOf(double coordinate);
