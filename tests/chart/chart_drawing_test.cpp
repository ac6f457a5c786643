#include "chart/chart_drawing.h"
#include "chart/color_scheme.h"
#include "chart/contrast.h"
#include "platform/number_text.h"
#include "state/tfmstk998.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr Canvas::Color kWhite = 0xFFFFFF;
constexpr Canvas::Color kBlack = 0x000000;
constexpr Canvas::Color kRed = 0xFF0000;

// Scheme "2" (white ground, red rising and black falling candles), a price scale
// of 90 to 110 and a pane scale of 0 to 100 on images whose height less both
// margins is 280 pixels.
class Drawing : public ::testing::Test {
protected:
    Drawing() : draw(shared.chartSlice()), image(200, 290)
    {
        shared.ChartColors = *chartColorsForScheme(QStringLiteral("2"), 0xF0F0F0, 0xFFFFE1);
        auto& s = shared.PaneScale;
        s.Margin = 5;
        s.BarStep = 10;
        s.PriceTop = 110;
        s.PriceBottom = 90;
        s.PaneMax = 100;
        s.PaneMin = 0;
        draw.FillPaneBackground(image);
    }

    int count(Canvas::Color color) const
    {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == color;
        return n;
    }

    Tfmstk998 shared;
    ChartDrawing draw;
    Canvas image;
};

TEST_F(Drawing, PriceToRowFollowsTheScaleAndTruncates)
{
    EXPECT_EQ(pixelOf(draw.priceY(image, 100)), 145);
    EXPECT_EQ(pixelOf(draw.priceY(image, 110)), 5);
    EXPECT_EQ(pixelOf(draw.priceY(image, 90)), 285);
    // 99.96 lies on row 145.56: truncated, not rounded, to 145.
    EXPECT_NEAR(draw.priceY(image, 99.96), 145.56, 1e-9);
    EXPECT_EQ(pixelOf(draw.priceY(image, 99.96)), 145);
    EXPECT_EQ(pixelOf(-0.5), 0);  // toward zero
}

TEST_F(Drawing, PaneBackgroundIsFramedInThePenColour)
{
    EXPECT_EQ(image.pixel(0, 0), kBlack);
    EXPECT_EQ(image.pixel(199, 289), kBlack);
    EXPECT_EQ(image.pixel(100, 100), kWhite);
}

TEST_F(Drawing, SplitBackgroundFramesTheLowerHalf)
{
    shared.ChartColors.SplitBack = 0x00FF00;
    Canvas strip(40, 21);
    draw.FillSplitBackground(strip);
    EXPECT_EQ(strip.pixel(20, 0), 0x00FF00u);  // upper half: no frame
    EXPECT_EQ(strip.pixel(0, 5), 0x00FF00u);
    EXPECT_EQ(strip.pixel(20, 10), kBlack);  // the middle row is the lower frame's top
    EXPECT_EQ(strip.pixel(0, 15), kBlack);
    EXPECT_EQ(strip.pixel(20, 15), 0x00FF00u);
    EXPECT_EQ(strip.pixel(20, 20), kBlack);
}

TEST_F(Drawing, RisingCandleInSchemeTwo)
{
    // Slot 20 + margin: body columns 25 to 34, wick at column 30.
    draw.PlotCandle(image, 20, 95, 105, 108, 92, 1000);
    const int top = pixelOf(draw.priceY(image, 105));    // 75
    const int bottom = pixelOf(draw.priceY(image, 95));  // 215
    const int high = pixelOf(draw.priceY(image, 108));   // 33
    const int low = pixelOf(draw.priceY(image, 92));     // 257
    ASSERT_EQ(top, 75);
    ASSERT_EQ(bottom, 215);
    EXPECT_EQ(image.pixel(30, high + 1), kRed);  // upper wick, its end pixel left out
    EXPECT_EQ(image.pixel(30, high), kWhite);
    EXPECT_EQ(image.pixel(30, low - 1), kRed);
    EXPECT_EQ(image.pixel(30, low), kWhite);
    EXPECT_EQ(image.pixel(26, top), kRed);    // body
    EXPECT_EQ(image.pixel(34, 150), kRed);    // last body column
    EXPECT_EQ(image.pixel(35, 150), kWhite);  // right edge left out
    EXPECT_EQ(image.pixel(25, 150), kWhite);  // left column in the background colour
    EXPECT_EQ(image.pixel(26, bottom - 1), kRed);
    EXPECT_EQ(image.pixel(26, bottom), kWhite);
    EXPECT_DOUBLE_EQ(shared.WaveRangeTop, 110);
    EXPECT_DOUBLE_EQ(shared.WaveRangeBottom, 90);
}

TEST_F(Drawing, FallingCandleIsDrawnInTheFallColour)
{
    draw.PlotCandle(image, 20, 105, 95, 108, 92, 1000);
    EXPECT_EQ(image.pixel(28, 150), kBlack);
    EXPECT_EQ(count(kRed), 0);
}

TEST_F(Drawing, UnchangedCandleIsTwoWicksAndOneRow)
{
    draw.PlotCandle(image, 20, 100, 100, 104, 96, 1000);
    EXPECT_EQ(image.pixel(25, 145), kBlack);
    EXPECT_EQ(image.pixel(34, 145), kBlack);
    EXPECT_EQ(image.pixel(35, 145), kWhite);
    EXPECT_EQ(image.pixel(28, 144), kWhite);  // no body above or below the row
    EXPECT_EQ(image.pixel(28, 146), kWhite);
    EXPECT_EQ(image.pixel(30, 100), kBlack);  // upper wick (104 lies on row 89)
    EXPECT_EQ(image.pixel(30, 190), kBlack);
}

TEST_F(Drawing, NoPriceRangeDrawsNoCandleButKeepsTheWaveRange)
{
    shared.PaneScale.PriceTop = shared.PaneScale.PriceBottom = 100;
    draw.PlotCandle(image, 20, 95, 105, 108, 92, 1000);
    EXPECT_EQ(count(kRed), 0);
    EXPECT_DOUBLE_EQ(shared.WaveRangeTop, 100);
    EXPECT_DOUBLE_EQ(shared.WaveRangeBottom, 100);
}

TEST_F(Drawing, NotANumberDrawsNothing)
{
    shared.PaneScale.SeriesLast[0] = {10, 100};
    draw.PlotCandle(image, 20, NAN, 105, 108, 92, 1000);
    draw.PlotPriceSeries(1, image, kRed, 40, NAN);
    draw.PlotVolumeBar(image, kRed, 40, INFINITY);
    EXPECT_EQ(count(kRed), 0);
    EXPECT_DOUBLE_EQ(shared.PaneScale.SeriesLast[0].x, 10);
}

TEST_F(Drawing, SeededSeriesStartsOnItsFirstPoint)
{
    draw.seedPriceSeries(1, image, 15, 100);
    draw.PlotPriceSeries(1, image, kRed, 15, 100);
    EXPECT_EQ(count(kRed), 0);  // a segment of length zero
    draw.PlotPriceSeries(1, image, kRed, 25, 100);
    EXPECT_EQ(image.pixel(20, 145), kRed);  // from column 20 ...
    EXPECT_EQ(image.pixel(29, 145), kRed);
    EXPECT_EQ(image.pixel(30, 145), kWhite);  // ... to 30, left out
    EXPECT_DOUBLE_EQ(shared.PaneScale.SeriesLast[0].x, 25);
    EXPECT_DOUBLE_EQ(shared.PaneScale.SeriesLast[0].y, 145);
}

TEST_F(Drawing, PensOneToThreeAreSharedByPriceAndPaneSeries)
{
    draw.seedPriceSeries(2, image, 15, 100);
    draw.PlotIndicatorSeries(2, image, kRed, 25, 50);  // continues the price pen
    EXPECT_EQ(image.pixel(20, 145), kRed);
    EXPECT_DOUBLE_EQ(shared.PaneScale.SeriesLast[1].y, 145);  // pane 50 is row 145 too
}

TEST_F(Drawing, SeriesPairJoinsItsTwoPointsWithAWhiteLine)
{
    shared.ChartColors.PaneBack = kBlack;
    draw.FillPaneBackground(image);
    draw.seedIndicatorSeries(4, image, 50, 80);
    draw.seedIndicatorSeries(5, image, 50, 20);
    draw.PlotSeriesPair(image, 0x00FF00, 50, 80, 20, 0x0000FF);
    const int y1 = pixelOf(draw.paneY(image, 80));  // 61
    const int y2 = pixelOf(draw.paneY(image, 20));  // 229
    EXPECT_EQ(image.pixel(55, y1), kWhite);
    EXPECT_EQ(image.pixel(55, (y1 + y2) / 2), kWhite);
    EXPECT_EQ(image.pixel(55, y2), kBlack);  // the end pixel is left out
}

TEST_F(Drawing, VolumeBarOutlineDependsOnTheBarWidth)
{
    // Pane 0 to 100: a value of 50 reaches row 5 + 285 - 142.5 = 147 on a 290-pixel image.
    shared.PaneScale.BarStep = 2.5;
    draw.PlotVolumeBar(image, kRed, 20, 50);
    EXPECT_EQ(image.pixel(25, 147), kRed);
    EXPECT_EQ(image.pixel(26, 289), kRed);  // stands on the bottom row
    // No black outline: only the frame is black, less the two pixels the bar covers on its bottom row.
    EXPECT_EQ(count(kBlack), 2 * 200 + 2 * 290 - 4 - 2);

    shared.PaneScale.BarStep = 3;
    draw.PlotVolumeBar(image, kRed, 60, 50);
    EXPECT_EQ(image.pixel(65, 147), kBlack);
    EXPECT_EQ(image.pixel(67, 200), kBlack);  // right column of a 3-pixel bar
    EXPECT_EQ(image.pixel(66, 200), kRed);
}

TEST_F(Drawing, MACDBarIsYellowAboveZeroAndLimeBelow)
{
    shared.PaneScale.PaneMax = 10;
    shared.PaneScale.PaneMin = -10;
    shared.PaneScale.BarStep = 6;
    const int zero = pixelOf(draw.paneY(image, 0));  // 145
    draw.seedIndicatorSeries(4, image, 20, 6);
    draw.seedIndicatorSeries(5, image, 20, 2);
    draw.PlotMACD(image, 0x0000FF, 20, 6, 2, 0x008000, 0x800000);
    const int top = pixelOf(draw.paneY(image, 4));                        // 89
    EXPECT_EQ(image.pixel(22, (top + zero) / 2), ChartDrawing::kYellow);  // bar without the margin
    EXPECT_EQ(image.pixel(20, (top + zero) / 2), kBlack);                 // outlined in black
    EXPECT_EQ(image.pixel(30, zero), 0x800000u);                          // the zero level line

    draw.PlotMACD(image, 0x0000FF, 40, 2, 6, 0x008000, 0x800000);
    EXPECT_EQ(image.pixel(42, (zero + pixelOf(draw.paneY(image, -4))) / 2), ChartDrawing::kLime);
}

TEST_F(Drawing, MACDWithEqualLinesDrawsABarOfNoHeight)
{
    shared.PaneScale.PaneMax = 10;
    shared.PaneScale.PaneMin = -10;
    draw.seedIndicatorSeries(4, image, 20, 3);
    draw.seedIndicatorSeries(5, image, 20, 3);
    draw.PlotMACD(image, 0x0000FF, 20, 3, 3, 0x008000, 0x800000);
    EXPECT_EQ(count(ChartDrawing::kYellow), 0);
    EXPECT_EQ(count(ChartDrawing::kLime), 0);
}

// The text a label routine should have written, drawn alone on the same ground
// (the pixel at the label's corner unless named, for a corner on a line or frame).
bool labelAt(const Canvas& drawn, int x, int y, const QString& text, Canvas::Color color,
             std::optional<Canvas::Color> ground = std::nullopt)
{
    Canvas expected(drawn.width(), drawn.height());
    expected.setBrush(ground.value_or(drawn.pixel(x, y)));
    expected.rectangle(0, 0, drawn.width(), drawn.height());
    expected.setBrushStyle(Canvas::BrushStyle::Clear);
    expected.setFontColor(color);
    expected.textOut(x, y, text);
    int inked = 0;
    for (int dx = 0; dx < 24; ++dx)
        for (int dy = 0; dy < 12; ++dy) {
            const auto e = expected.pixel(x + dx, y + dy);
            if (e != color) continue;
            ++inked;
            if (drawn.pixel(x + dx, y + dy) != color) return false;
        }
    return inked > 0;
}

TEST_F(Drawing, PriceGridDrawsFiveLabelledLevels)
{
    draw.DrawPriceGrid(image, 4, 110, 90, 0x800000);
    // Each label stands 6 rows above its line, but the top and bottom ones are
    // pushed inside the picture so that none is cut at an edge.
    const int lowest = image.height() - image.lineHeight();
    const struct {
        int row;
        int labelTop;
        const char* label;
    } levels[] = {{285, lowest, "90"}, {215, 209, "95"}, {145, 139, "100"}, {75, 69, "105"}, {5, 0, "110"}};
    for (const auto& l : levels) {
        EXPECT_EQ(image.pixel(30, l.row), 0x800000u) << l.label;
        EXPECT_EQ(image.pixel(199, l.row), 0x800000u) << l.label;
        EXPECT_EQ(image.pixel(150, l.row + 1), kWhite) << l.label;
        EXPECT_TRUE(labelAt(image, 5, l.labelTop, QString::fromLatin1(l.label), 0x800000)) << l.label;
    }
}

// Labels read on every scheme's ground: maroon on black would vanish, so there
// they take the frame pen; no label of the top or bottom line runs off the picture.
TEST(DrawingLabels, GridAndLevelLabelsAreWholeAndReadableInEveryScheme)
{
    for (const char* scheme : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(scheme);
        Tfmstk998 shared;
        shared.ChartColors = *chartColorsForScheme(QString::fromLatin1(scheme), 0xF0F0F0, 0xFFFFE1);
        shared.PaneScale.Margin = 5;
        shared.PaneScale.PaneMax = 80;
        shared.PaneScale.PaneMin = -40;
        ChartDrawing draw(shared.chartSlice());
        const Canvas::Color ground = shared.ChartColors.PaneBack;
        const Canvas::Color ink = readableOn(0x800000, ground, shared.ChartColors.FramePen);
        EXPECT_GE(contrastRatio(ink, ground), 3.0);
        Canvas grid(200, 60);
        draw.FillPaneBackground(grid);
        draw.DrawPriceGrid(grid, 2, 80, -40, 0x800000);
        EXPECT_TRUE(labelAt(grid, 5, 0, QStringLiteral("80"), ink, ground));
        EXPECT_TRUE(labelAt(grid, 5, grid.height() - grid.lineHeight(), QStringLiteral("-40"), ink, ground));
        Canvas levels(200, 60);
        draw.FillPaneBackground(levels);
        draw.DrawLevelLines(levels, 2, 80, -40, 0x800000);
        EXPECT_TRUE(labelAt(levels, 5, 5, QStringLiteral("80"), ink, ground));
        EXPECT_TRUE(labelAt(levels, 5, 45, QStringLiteral("-40"), ink, ground));
    }
}

// Every candle stands out from its scheme's ground: where the body colour would
// melt into it (white on the dialog grey of scheme 1), wicks and outline take the
// frame pen; elsewhere the candle keeps its own colour all over.
TEST(DrawingCandles, EveryCandleHasAnEdgeThatStandsOutInEveryScheme)
{
    const Canvas::Color buttonFace = 0xF0F0F0;
    for (const char* scheme : {"1", "2", "3", "4"}) {
        for (const bool rising : {true, false}) {
            SCOPED_TRACE(std::string(scheme) + (rising ? " rising" : " falling"));
            Tfmstk998 shared;
            shared.ChartColors = *chartColorsForScheme(QString::fromLatin1(scheme), buttonFace, 0xFFFFE1);
            auto& s = shared.PaneScale;
            s.Margin = 5;
            s.BarStep = 10;
            s.PriceTop = 110;
            s.PriceBottom = 90;
            ChartDrawing draw(shared.chartSlice());
            Canvas image(40, 290);
            draw.FillPaneBackground(image);
            // Body rows 75 to 215, wicks up to row 5 and down to row 285, columns 5 to 14.
            draw.PlotCandle(image, 0, rising ? 95 : 105, rising ? 105 : 95, 110, 90, 0);
            const Canvas::Color ground = shared.ChartColors.PaneBack;
            const Canvas::Color body = rising ? shared.ChartColors.RiseColor : shared.ChartColors.FallColor;
            for (const QPoint edge :
                 {QPoint(10, 20), QPoint(10, 260), QPoint(13, 75), QPoint(13, 214), QPoint(14, 140)})
                EXPECT_GE(contrastRatio(image.pixel(edge.x(), edge.y()), ground), 3.0) << edge.x() << "," << edge.y();
            EXPECT_EQ(image.pixel(10, 140), body);
        }
    }
}

TEST_F(Drawing, PriceGridLabelsAreTickRounded)
{
    // Levels 90, 93.33.., 96.66.., 100 (n = 3); from 50 on the tick is 0.5, so the
    // second level reads 93.5 on row 191.
    draw.DrawPriceGrid(image, 3, 100, 90, 0x800000);
    EXPECT_EQ(image.pixel(100, 191), 0x800000u);
    EXPECT_TRUE(labelAt(image, 5, 185, QStringLiteral("93.5"), 0x800000));
    EXPECT_FALSE(labelAt(image, 5, 185, QStringLiteral("93.3"), 0x800000));
}

struct GridCase {
    double high, low;
    const char* top;
    const char* middle;
};

class IndicatorGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(IndicatorGrid, RangeBelowZeroBecomesSymmetric)
{
    const GridCase& g = GetParam();
    Tfmstk998 shared;
    shared.ChartColors = *chartColorsForScheme(QStringLiteral("2"), 0, 0);
    shared.PaneScale.Margin = 5;
    ChartDrawing draw(shared.chartSlice());
    Canvas pane(200, 100);
    draw.FillPaneBackground(pane);
    draw.DrawIndicatorGrid(pane, 2, g.high, g.low, 0x800000);
    // The full height is used: levels at rows 105 (not seen), 55 and 5.
    EXPECT_EQ(pane.pixel(100, 55), 0x800000u);
    EXPECT_EQ(pane.pixel(100, 5), 0x800000u);
    EXPECT_TRUE(labelAt(pane, 5, 0, QString::fromLatin1(g.top), 0x800000));
    EXPECT_TRUE(labelAt(pane, 5, 49, QString::fromLatin1(g.middle), 0x800000));
}

INSTANTIATE_TEST_SUITE_P(Ranges, IndicatorGrid,
                         ::testing::Values(GridCase{80, -20, "80", "0"}, GridCase{20, -80, "80", "0"},
                                           GridCase{80, 10, "80", "45"}));

TEST_F(Drawing, LevelLinesOnAFlatPaneDrawNothing)
{
    shared.PaneScale.PaneMax = shared.PaneScale.PaneMin = 50;
    draw.DrawLevelLines(image, 2, 50, 50, kRed);
    draw.DrawPriceGrid(image, 4, 100, 100, kRed);
    draw.DrawIndicatorGrid(image, 4, 0, 0, kRed);
    draw.PlotVolumeBar(image, kRed, 20, 50);
    EXPECT_EQ(count(kRed), 0);
}

TEST_F(Drawing, PenNumbersAndGridCountsOutsideTheirRangeDrawNothing)
{
    draw.PlotPriceSeries(0, image, kRed, 40, 100);
    draw.PlotPriceSeries(4, image, kRed, 40, 100);  // price pens are 1 to 3
    draw.PlotIndicatorSeries(6, image, kRed, 40, 50);
    draw.seedIndicatorSeries(-1, image, 40, 50);
    draw.DrawPriceGrid(image, 0, 110, 90, kRed);  // no division into zero intervals
    draw.DrawIndicatorGrid(image, -2, 110, 90, kRed);
    EXPECT_EQ(count(kRed), 0);
}

TEST_F(Drawing, LevelLinesAtMaxMinAndTheLevel)
{
    shared.PaneScale.PaneMax = 150;
    shared.PaneScale.PaneMin = 50;
    draw.DrawLevelLinesAt(image, 2, 150, 50, 100, kRed);
    // Lines start at the margin; each label's patch keeps its line out of the label.
    EXPECT_EQ(image.pixel(4, 145), kWhite);
    EXPECT_EQ(image.pixel(5, 145), kWhite);
    EXPECT_EQ(image.pixel(5 + image.textWidth(QStringLiteral("150")), 5), kRed);
    EXPECT_EQ(image.pixel(5 + image.textWidth(QStringLiteral("100")), 145), kRed);
    EXPECT_EQ(image.pixel(150, 285), kRed);
    // Level labels are written in the lines' colour, which reads on white.
    EXPECT_TRUE(labelAt(image, 5, 135, QStringLiteral("100"), kRed));
    EXPECT_TRUE(labelAt(image, 5, 5, QStringLiteral("150"), kRed, kWhite));
    EXPECT_TRUE(labelAt(image, 5, 275, QStringLiteral("50"), kRed));
}

}  // namespace
