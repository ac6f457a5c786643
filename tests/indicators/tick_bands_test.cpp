// The tick rounding and the day's limit prices against the one table of bands that
// both read: a price on the grid stays where it is, and every limit lies on the grid.
#include "indicators/day_limits.h"
#include "indicators/tick_bands.h"
#include "indicators/tick_rounding.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using Cents = std::int64_t;

// Beyond the last border: a thousand ticks of the last band.
constexpr Cents kEnd = kTickBands[std::size(kTickBands) - 1].fromCents + 1000 * 500;

const TickBand& bandOf(Cents price)
{
    const TickBand* band = &kTickBands[0];
    for (const TickBand& b : kTickBands)
        if (price >= b.fromCents) band = &b;
    return *band;
}

bool onTheGrid(Cents price) { return price % bandOf(price).tickCents == 0; }

// The price to the cent: a price the rounding raises by a tick is a double sum, which
// may lie a bit off the decimal price.
Cents centsOf(double price) { return std::llround(price * 100); }

TEST(TickBands, RiseAndEveryBorderIsOnTheGridBelowIt)
{
    for (std::size_t i = 1; i < std::size(kTickBands); ++i) {
        EXPECT_GT(kTickBands[i].fromCents, kTickBands[i - 1].fromCents) << i;
        EXPECT_GT(kTickBands[i].tickCents, kTickBands[i - 1].tickCents) << i;
        EXPECT_EQ(kTickBands[i].fromCents % kTickBands[i - 1].tickCents, 0) << i;
    }
}

TEST(TickBands, EveryPriceOnTheGridRoundsToItself)
{
    int prices = 0;
    for (Cents price = 0; price < kEnd; price += bandOf(price).tickCents, ++prices)
        ASSERT_EQ(centsOf(RoundToTick(static_cast<double>(price) / 100)), price) << price << " cents";
    EXPECT_GT(prices, 2000);
}

TEST(TickBands, EveryPriceInCentsRoundsOntoTheGrid)
{
    for (Cents price = 0; price < 160000; ++price) {
        const Cents rounded = centsOf(RoundToTick(static_cast<double>(price) / 100));
        ASSERT_TRUE(onTheGrid(rounded)) << price << " cents to " << rounded;
        ASSERT_LE(std::abs(rounded - price), bandOf(price).tickCents) << price << " cents to " << rounded;
    }
}

// Every close to the cent up to past the last border, at both limits the exchange has used.
TEST(TickBands, EveryLimitLiesOnTheGrid)
{
    for (const int percent : {7, 10})
        for (Cents close = 1; close < 120000; ++close) {
            const double price = static_cast<double>(close) / 100;
            for (const double limit : {limitUpPrice(price, percent), limitDownPrice(price, percent)}) {
                const Cents cents = centsOf(limit);
                ASSERT_EQ(limit, static_cast<double>(cents) / 100) << close << " cents " << percent << "%";
                ASSERT_TRUE(onTheGrid(cents)) << close << " cents " << percent << "%: " << cents;
                ASSERT_EQ(centsOf(RoundToTick(limit)), cents) << close << " cents " << percent << "%";
            }
        }
}

}  // namespace
