#pragma once

#include "platform/number_text.h"

#include <cstdint>

// The measures every candle and pattern test shares. Prices enter a test only
// after the program's one rounding rule (formatted "0.00" and read back), and so
// does every difference of prices.
namespace candle {

// A day's price limit on the Taiwan market: 7 % of the close.
inline constexpr double kPriceLimitRatio = 0.07;

// Inline: a scan of every stored day rounds each of its prices several times.
inline double round2(double value) { return numtext::roundTo(value, 2); }
// The day's limit T: the rounded close times the ratio, rounded.
inline double dayLimitOfRounded(double roundedClose) { return round2(roundedClose * kPriceLimitRatio); }
inline double DayLimit(double close) { return dayLimitOfRounded(round2(close)); }

// A rounded price as whole cents. Tests that scale or combine prices (a third of
// a limit, the middle of a body) compare cents, exactly: binary doubles drift
// (2.49 × 2 × (1/3) is above 1.66, and the middle of 0.87 and 0.81 above 0.84).
using Cents = std::int64_t;
inline Cents cents(double rounded)
{
    // Inline and without a library call: a scan turns every price of every stored
    // day into cents. Past 2^53 cents no price is whole any more; the bound keeps
    // the cast defined.
    constexpr double kWhole = 9007199254740992.0;
    const double scaled = rounded * 100.0;
    if (!(scaled > -kWhole && scaled < kWhole)) return scaled > 0 ? Cents{1} << 53 : -(Cents{1} << 53);
    return static_cast<Cents>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}
inline bool atMostThird(Cents value, Cents limit) { return 3 * value <= limit; }

// Comparisons against thirds of a limit: a value of exactly 2T/3 is equal to it.
bool aboveThird(double value, double limit);        // value > T/3
bool atMostThird(double value, double limit);       // value ≤ T/3
bool aboveTwoThirds(double value, double limit);    // value > 2T/3
bool atLeastTwoThirds(double value, double limit);  // value ≥ 2T/3

// Long, medium or short against the limit: long above 2T/3, medium above T/3.
enum class BodyGrade { Long, Medium, Short };
BodyGrade gradeBody(double body, double limit);

}  // namespace candle
