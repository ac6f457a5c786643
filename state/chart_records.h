#pragma once

#include <array>
#include <cstdint>

// The chart's geometry and colours, which every drawing routine draws with.
// The shared state owns one of each; a drawing pass sets them before it draws.
struct tPaneScale {
    struct Point {
        double x = 0;  // without the margin
        double y = 0;  // pixels, unrounded
    };
    double PriceTop = 0;
    double PriceBottom = 0;
    double PaneMax = 0;
    double PaneMin = 0;
    double Margin = 0;
    double BarStep = 0;
    std::array<Point, 5> SeriesLast{};  // pens 1 to 5
};

struct tChartColors {
    using Color = std::uint32_t;  // 0xRRGGBB
    Color FramePen = 0;
    Color SplitBack = 0;
    Color PaneBack = 0;
    Color SplitPen = 0;
    Color RiseColor = 0;
    Color FallColor = 0;
    Color FlatColor = 0;
};

struct tChartLayoutSizes {
    double WithBoard = 0;
    double WithoutBoard = 0;
    double BaseHeight = 0;
};

// What a drawing pass reads and leaves behind: the scale it maps values with and
// whose pens it moves, the colours, and the price range of the last candle drawn,
// which the wave analysis reads after the chart is drawn.
struct ChartSlice {
    tPaneScale& PaneScale;
    const tChartColors& ChartColors;
    double& WaveRangeTop;
    double& WaveRangeBottom;
};
