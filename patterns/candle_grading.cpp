#include "candle_grading.h"

#include "number_text.h"

#include <cmath>

namespace candle {

namespace {
long long cents(double rounded) { return std::llround(rounded * 100.0); }
}  // namespace

double round2(double value) { return numtext::roundTo(value, 2); }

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
