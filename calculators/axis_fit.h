#pragma once

#include <QString>
#include <vector>

// The range and the ticks of a value axis of the calculators' charts, worked out
// before a chart is handed them: the ticks are listed one interval at a time, so
// only a layout whose ticks are finite numbers, a few of them, is handed on. Each
// tick is labelled with the round number it stands for, never with the rounding
// residue of the arithmetic that reaches it.

// Whether the points of a chart fit on axes it can draw.
enum class [[nodiscard]] AxisFit{
    Fits,
    // The points of an axis lie further apart than a finite number spans, or so
    // far out that the ticks around them would run past the largest finite number.
    TooWide,
    // The points of an axis lie apart, yet so close together (such as 0 and
    // 1E-323) that the steps between its ticks would be smaller than the smallest
    // number of full precision, or than the numbers they step from can part: the
    // axis could place neither ticks nor points.
    TooNarrow,
};

// How the ticks of an axis are placed.
enum class TickPlacement {
    // `count` ticks `step` apart from min, the first at min and the last at max.
    Fixed,
    // A tick at anchor + k * interval for each whole k within the range: the walk
    // finds the one at or below min and adds the interval until it passes max.
    Dynamic,
};

struct AxisLayout {
    double min = 0;
    double max = 1;
    TickPlacement ticks = TickPlacement::Fixed;
    int count = 5;
    double step = 0.25;
    double anchor = 0;
    double interval = 0;
};

// A tick as a reader sees it: where it stands and the number it reads.
struct AxisTick {
    double value;
    QString label;
};

struct [[nodiscard]] AxisFitting {
    AxisFit fit = AxisFit::Fits;
    // The layout to hand the chart; only meant when `fit` is `Fits`.
    AxisLayout layout;
};

// The most ticks a layout holds; the layouts made hold at most nine.
constexpr int kMostAxisTicks = 32;

// The least span of a layout, as a share of the larger of 1 and its ends'
// magnitudes. Qt Charts takes an axis whose ends lie 1E-12 or less apart as
// empty, whatever their size, and draws neither its labels nor its grid; a
// hundred times that keeps clear of its limit, and past 1 in magnitude ends
// apart by 1E-10 of their size keep each 15-digit label on the tick it names.
constexpr double kLeastAxisSpan = 1e-10;

// An axis that holds every value of [low, high] with a margin, on round ticks; a
// range of one value is centred on it, and so is a range whose ends differ only by
// rounding: one that no round layout holds, whose ticks would read alike, or whose
// round layout spans less than `kLeastAxisSpan` allows.
// Refuses a range no axis can hold, and a layout whose ticks are not each a finite
// number reached in at most `kMostAxisTicks` steps.
AxisFitting fitRange(double low, double high);

// The ticks of a layout within [min, max] in ascending order, each labelled with
// the general decimal text of the round number it stands for ("0", "0.05", "1E17").
std::vector<AxisTick> axisTicks(const AxisLayout& layout);
