#include "calculators/axis_fit.h"

#include "calculators/general_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTicks = 5;

// 1, 2, 5 or 10 times the power of ten at or below `x`, a positive number: the
// nearest of them, or with `up` the least of them not below `x`. Past the largest
// finite number it is none.
double roundNumber(double x, bool up)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    if (up) return (q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10) * power;
    return (q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10) * power;
}

// Fixed ticks on the round range around [from, to]: the span rounded up to a round
// number, a round step near a quarter of that, each end moved out to a whole step.
AxisLayout roundRange(double from, double to)
{
    const double step = roundNumber(roundNumber(to - from, true) / (kTicks - 1), false);
    const double first = std::floor(from / step);
    const double last = std::ceil(to / step);
    AxisLayout layout;
    layout.min = first * step;
    layout.max = last * step;
    // A count past the most is left at none, which no walk takes.
    layout.count = last - first < kMostAxisTicks ? static_cast<int>(last - first) + 1 : 0;
    layout.step = step;
    return layout;
}

// Whether every tick of the layout is reached as a finite number, and, with dynamic
// ticks, max is passed within `kMostAxisTicks` steps: walked from the tick at or
// below min and from the one at or above min, adding the interval to each until
// one lies past max.
AxisFit walkTicks(const AxisLayout& a)
{
    if (!(std::isfinite(a.min) && std::isfinite(a.max) && a.min < a.max)) return AxisFit::TooWide;
    switch (a.ticks) {
    case TickPlacement::Fixed:
        if (a.count < 2 || a.count > kMostAxisTicks) return AxisFit::TooNarrow;
        for (int i = 0; i < a.count; ++i) {
            // The tick i parts of the span above min: the product first.
            const double along = i * (a.max - a.min);
            if (!std::isfinite(along) || !std::isfinite(a.min + along / (a.count - 1))) return AxisFit::TooWide;
        }
        return AxisFit::Fits;
    case TickPlacement::Dynamic: {
        if (!(std::isfinite(a.anchor) && a.interval > 0 && std::isfinite(a.interval))) return AxisFit::TooWide;
        const double fromAnchor = (a.anchor - a.min) / a.interval;
        for (const double first :
             {a.anchor - std::ceil(fromAnchor) * a.interval, a.anchor - std::floor(fromAnchor) * a.interval}) {
            double tick = first;
            for (int steps = 0; tick <= a.max || !std::isfinite(tick); ++steps) {
                if (!std::isfinite(tick)) return AxisFit::TooWide;
                const double next = tick + a.interval;
                // A step smaller than the numbers it is added to can part leaves the tick where it was.
                if (!(next > tick) || steps == kMostAxisTicks) return AxisFit::TooNarrow;
                tick = next;
            }
        }
        return AxisFit::Fits;
    }
    }
    return AxisFit::TooWide;
}

// The round layout around [low, high], low not above high.
AxisFitting spanLayout(double low, double high)
{
    constexpr double most = std::numeric_limits<double>::max();
    const double span = high - low;
    if (!std::isfinite(span)) return {AxisFit::TooWide, {}};
    // The margin is cut where it would take an end or the span past the largest
    // finite number.
    const double margin = span > 0 ? span * 0.08 : std::max(std::fabs(high) * 0.5, 0.01);
    const double room = (most - span) / 2;
    const double from = low - std::min({margin, low + most, room});
    const double to = high + std::min({margin, most - high, room});
    // A round step is a tenth of the rough one at the least; below the smallest
    // normal number the powers of ten it is made of are 0.
    if (span > 0 && (to - from) / (kTicks - 1) / 10 < std::numeric_limits<double>::min())
        return {AxisFit::TooNarrow, {}};
    const AxisLayout fixed = roundRange(from, to);
    if (walkTicks(fixed) == AxisFit::Fits) return {AxisFit::Fits, fixed};
    // Where the round range runs past the largest finite number, the ticks go from
    // zero one round step at a time over the range itself.
    AxisLayout stepped;
    stepped.min = from;
    stepped.max = to;
    stepped.ticks = TickPlacement::Dynamic;
    stepped.interval = roundNumber((to - from) / (kTicks - 1), false);
    // Steps from zero that run past the largest finite number before they pass an
    // end would add to an infinity for ever.
    if (const AxisFit walked = walkTicks(stepped); walked != AxisFit::Fits) return {walked, stepped};
    return {AxisFit::Fits, stepped};
}

// Whether the layout holds [low, high], spans enough for the chart to draw it and
// its ticks read apart, one label each.
bool readsApart(const AxisLayout& layout, double low, double high)
{
    if (!(layout.min <= low && high <= layout.max)) return false;
    const double size = std::max({1.0, std::fabs(layout.min), std::fabs(layout.max)});
    if (!(layout.max - layout.min > kLeastAxisSpan * size)) return false;
    const std::vector<AxisTick> ticks = axisTicks(layout);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        if (ticks[i].label == ticks[i - 1].label) return false;
    return ticks.size() >= 2;
}

}  // namespace

AxisFitting fitRange(double low, double high)
{
    if (low > high) {
        low = 0;
        high = 1;
    }
    const AxisFitting spread = spanLayout(low, high);
    if (spread.fit != AxisFit::Fits || readsApart(spread.layout, low, high)) return spread;
    // Ends that no round layout holds, that lie too close for the chart to draw
    // apart, or whose ticks would read alike, differ by rounding alone: to a reader
    // they are one value.
    const double middle = low + (high - low) / 2;
    const AxisFitting one = spanLayout(middle, middle);
    if (one.fit != AxisFit::Fits || readsApart(one.layout, low, high)) return one;
    return {AxisFit::TooNarrow, {}};
}

std::vector<AxisTick> axisTicks(const AxisLayout& layout)
{
    std::vector<AxisTick> ticks;
    const auto add = [&ticks](double value) { ticks.push_back({value, calc::generalNumberText(value)}); };
    switch (layout.ticks) {
    case TickPlacement::Fixed: {
        // Whole steps, multiplied out: a tick summed up from min would carry the
        // residue of each addition, and 0 would read 6.93889E-18.
        const double first = std::round(layout.min / layout.step);
        for (int i = 0; i < layout.count && i <= kMostAxisTicks; ++i) add((first + i) * layout.step);
        break;
    }
    case TickPlacement::Dynamic:
        for (double k = std::ceil((layout.min - layout.anchor) / layout.interval);
             ticks.size() <= static_cast<std::size_t>(kMostAxisTicks); ++k) {
            const double value = layout.anchor + k * layout.interval;
            if (!(value <= layout.max)) break;
            add(value);
        }
        break;
    }
    return ticks;
}
