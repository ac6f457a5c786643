/*
 * Compares values with thirds of a limit in whole cents, so the thirds stay exact. Example: with T
 * 0.21, a value of 0.07 gives 3 × 7 = 21, which is at most T/3. A value of 0.08 is above it.
 */
#include "patterns/candle_grading.h"

namespace candle {

bool aboveThird(double value, double limit) { return !atMostThird(cents(value), cents(limit)); }
bool atMostThird(double value, double limit) { return atMostThird(cents(value), cents(limit)); }
bool aboveTwoThirds(double value, double limit) { return 3 * cents(value) > 2 * cents(limit); }
bool atLeastTwoThirds(double value, double limit) { return 3 * cents(value) >= 2 * cents(limit); }

BodyGrade gradeBody(double body, double limit)
{
    if (aboveTwoThirds(body, limit)) return BodyGrade::Long;
    if (aboveThird(body, limit)) return BodyGrade::Medium;
    return BodyGrade::Short;
}

}  // namespace candle
