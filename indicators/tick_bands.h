#pragma once

#include <cstdint>

// The exchange's price bands and the tick of each: 0.01 below 5, 0.05 from 5, 0.1 from
// 15, 0.5 from 50, 1 from 150 and 5 from 1000. The first band also holds every price
// below 0. Every border is a multiple of the tick below it, so that a price moved onto
// the tick of its band never leaves the grid. RoundToTick and the day's limit prices
// both read their bands here.
struct TickBand {
    std::int64_t fromCents;  // the band's lowest price
    std::int64_t tickCents;
    // The decimals RoundToTick writes a price of the band with before it moves the
    // written price onto the tick.
    int decimals;
};

inline constexpr TickBand kTickBands[] = {{0, 1, 2},     {500, 5, 2},     {1500, 10, 2},
                                          {5000, 50, 1}, {15000, 100, 0}, {100000, 500, 0}};
