#include "indicators/day_limits.h"

#include "indicators/tick_bands.h"

#include <cmath>
#include <cstdint>

namespace {

// A limit in ten-thousandths of the price unit: a close in cents times a whole percent.
using Units = std::int64_t;
constexpr Units kUnitsPerCent = 100;
constexpr Units kUnitsPerPrice = 100 * kUnitsPerCent;

// The tick of the band a limit lies in; a limit on a border is in the band above it.
Units tickAt(Units price)
{
    Units tick = kTickBands[0].tickCents;
    for (const TickBand& band : kTickBands)
        if (price >= band.fromCents * kUnitsPerCent) tick = band.tickCents;
    return tick * kUnitsPerCent;
}

Units floorTo(Units value, Units step)
{
    const Units q = value / step;
    return (q * step > value ? q - 1 : q) * step;
}

Units ceilTo(Units value, Units step) { return -floorTo(-value, step); }

// Beyond this a close has no exact cents in a double; such a price is not rounded.
constexpr double kLargestCentsClose = 1e13;

double limitPrice(double close, int percent, bool up)
{
    const int factor = up ? 100 + percent : 100 - percent;
    if (!std::isfinite(close) || std::abs(close) >= kLargestCentsClose) return close * factor / 100;
    const Units limit = std::llround(close * 100) * factor;
    const Units tick = tickAt(limit);
    const Units price = up ? floorTo(limit, tick) : ceilTo(limit, tick);
    return static_cast<double>(price) / kUnitsPerPrice;
}

}  // namespace

double limitUpPrice(double close, int percent) { return limitPrice(close, percent, true); }

double limitDownPrice(double close, int percent) { return limitPrice(close, percent, false); }
