#include "candle_grading.h"

#include "number_text.h"

#include <cmath>

namespace candle {

namespace {
long long cents(double rounded) { return std::llround(rounded * 100.0); }
}  // namespace

// The text round trip is exact but slow; scaling by 100 gives the same cents
// except where the scaled value lies within rounding error of a half cent, and
// there the text decides.
double round2(double value)
{
    const double scaled = value * 100.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e12) return numtext::roundTo(value, 2);
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(fraction - 0.5) < 1e-6) return numtext::roundTo(value, 2);
    return static_cast<double>(std::llround(scaled)) / 100.0;
}

double DayLimit(double close) { return round2(round2(close) * kPriceLimitRatio); }

bool aboveThird(double value, double limit) { return 3 * cents(value) > cents(limit); }
bool atMostThird(double value, double limit) { return !aboveThird(value, limit); }
bool aboveTwoThirds(double value, double limit) { return 3 * cents(value) > 2 * cents(limit); }
bool atLeastTwoThirds(double value, double limit) { return 3 * cents(value) >= 2 * cents(limit); }

BodyGrade gradeBody(double body, double limit)
{
    if (aboveTwoThirds(body, limit)) return BodyGrade::Long;
    if (aboveThird(body, limit)) return BodyGrade::Medium;
    return BodyGrade::Short;
}

}  // namespace candle
