#include "indicators/day_limits.h"

#include <cmath>
#include <cstdint>

namespace {

// A limit in ten-thousandths of the price unit: a close in cents times a whole percent.
using Units = std::int64_t;
constexpr Units kUnitsPerCent = 100;
constexpr Units kUnitsPerPrice = 100 * kUnitsPerCent;

struct TickBand {
    Units from;  // the band's lowest price
    Units tick;
};

// The bands of RoundToTick: 0.01 below 5, 0.05 from 5, 0.1 from 15, 0.5 from 50, 1 from
// 150 and 5 from 1000. Every border is a multiple of the tick below it, so rounding
// within the band of a price never leaves the grid.
constexpr TickBand kBands[] = {{0, 1 * kUnitsPerCent},
                               {5 * kUnitsPerPrice, 5 * kUnitsPerCent},
                               {15 * kUnitsPerPrice, 10 * kUnitsPerCent},
                               {50 * kUnitsPerPrice, 50 * kUnitsPerCent},
                               {150 * kUnitsPerPrice, kUnitsPerPrice},
                               {1000 * kUnitsPerPrice, 5 * kUnitsPerPrice}};

Units tickAt(Units price)
{
    Units tick = kBands[0].tick;
    for (const TickBand& band : kBands)
        if (price >= band.from) tick = band.tick;
    return tick;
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

double LimitUpPrice(double close, int percent) { return limitPrice(close, percent, true); }

double LimitDownPrice(double close, int percent) { return limitPrice(close, percent, false); }
