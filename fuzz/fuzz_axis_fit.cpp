// The layout of a chart's value axis, fed any range, the non-numbers, the
// infinities and the ends of the numbers included: a layout that is not refused
// holds the range, spans what the chart draws, its ticks are labelled each apart
// from the next, and every tick walked over it, from the anchor out past both ends
// one interval at a time, is a finite number reached in a bounded count of steps.
// A layout that failed this would draw points outside the axis, an axis without
// labels or grid, one number on every tick, or leave the walk adding to an
// infinity, or a step too small to move a tick, for ever.

#include "calculators/axis_fit.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The most steps the walk below takes over an axis before it calls the walk endless.
constexpr int kWalkBound = 100;

// Mostly numbers as the charts meet them, often a share of the largest number,
// now and then any double at all.
double value(FuzzInput& in)
{
    switch (in.byte() % 4) {
    case 0: return in.anyDouble();
    case 1: return in.whole(-1000, 1000) / 1000.0 * std::numeric_limits<double>::max();
    case 2: return in.whole(-100000, 100000) / 100.0;
    default: return in.whole(-9999, 9999) / 1000.0 * std::pow(10.0, in.whole(-330, 308));
    }
}

QString show(const AxisLayout& a)
{
    return QStringLiteral("%1 to %2, %3 ticks, anchor %4, interval %5")
        .arg(a.min, 0, 'g', 17)
        .arg(a.max, 0, 'g', 17)
        .arg(a.ticks == TickPlacement::Fixed ? QString::number(a.count) : QStringLiteral("dynamic"))
        .arg(a.anchor, 0, 'g', 17)
        .arg(a.interval, 0, 'g', 17);
}

// From `first`, one interval at a time until a tick lies past max: whether every
// tick on the way, the last included, is a finite number above the one before,
// within the bound.
bool walksPastMax(double first, const AxisLayout& a)
{
    double tick = first;
    for (int steps = 0; steps <= kWalkBound; ++steps) {
        if (!std::isfinite(tick)) return false;
        if (tick > a.max) return true;
        const double next = tick + a.interval;
        if (!(next > tick)) return false;
        tick = next;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const double low = value(in);
    const double high = value(in);
    const AxisFitting fitting = fitRange(low, high);
    if (fitting.fit != AxisFit::Fits) return 0;
    const AxisLayout& a = fitting.layout;
    const QString shown =
        QStringLiteral("%1 .. %2 laid out %3").arg(low, 0, 'g', 17).arg(high, 0, 'g', 17).arg(show(a));
    FUZZ_EXPECT(std::isfinite(a.min) && std::isfinite(a.max) && a.min < a.max, shown);
    if (low <= high) FUZZ_EXPECT(a.min <= low && high <= a.max, shown);
    // Qt Charts draws nothing of an axis whose ends lie within 1E-12 of each other.
    FUZZ_EXPECT(a.max - a.min > kLeastAxisSpan * std::max({1.0, std::fabs(a.min), std::fabs(a.max)}), shown);
    const std::vector<AxisTick> ticks = axisTicks(a);
    FUZZ_EXPECT(ticks.size() >= 2, shown);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        FUZZ_EXPECT(ticks[i - 1].value < ticks[i].value && ticks[i - 1].label != ticks[i].label,
                    shown + QStringLiteral(": ") + ticks[i - 1].label + QStringLiteral(", ") + ticks[i].label);
    switch (a.ticks) {
    case TickPlacement::Fixed:
        FUZZ_EXPECT(a.count >= 2 && a.count <= kWalkBound, shown);
        for (int i = 0; i < a.count; ++i) {
            const double along = i * (a.max - a.min);
            FUZZ_EXPECT(std::isfinite(along) && std::isfinite(a.min + along / (a.count - 1)), shown);
        }
        break;
    case TickPlacement::Dynamic: {
        FUZZ_EXPECT(std::isfinite(a.anchor) && std::isfinite(a.interval) && a.interval > 0, shown);
        // The whole intervals from the anchor down to min: the chart's walk starts at
        // the tick that many intervals below the anchor, and at the one above it.
        const double down = (a.anchor - a.min) / a.interval;
        FUZZ_EXPECT(walksPastMax(a.anchor - std::ceil(down) * a.interval, a), shown);
        FUZZ_EXPECT(walksPastMax(a.anchor - std::floor(down) * a.interval, a), shown);
        break;
    }
    }
    return 0;
}
