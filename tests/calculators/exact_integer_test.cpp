/*
 * Tests calc::ExactInteger arithmetic with lowestBitExponent, the exponent of a double's lowest
 * set bit, and quotient, which divides two exact integers, scales by 2^exponent and rounds to the
 * nearest double. Values are built with ofDouble at a shared unit, so sums and products stay
 * exact, and each result is read back through quotient.
 */
#include "calculators/exact_integer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using calc::ExactInteger;
using calc::lowestBitExponent;
using calc::quotient;

// Its lowest set bit is 2^971.
constexpr double kMost = std::numeric_limits<double>::max();

// A double as a whole number of units 2^unit, and back.
ExactInteger of(double x, int unit) { return ExactInteger::ofDouble(x, unit); }

TEST(ExactInteger, SumsAndProductsKeepEveryDigit)
{
    // The smaller exponent makes both values whole multiples of 2^unit.
    const int unit = std::min(lowestBitExponent(0.01), lowestBitExponent(1e168));
    // What double arithmetic rounds away comes back whole.
    EXPECT_EQ(quotient(of(1e168, unit) + of(0.01, unit) - of(1e168, unit), ExactInteger(1), unit), 0.01);
    EXPECT_EQ(quotient(of(0.01, unit) - of(1e168, unit) + of(1e168, unit), ExactInteger(1), unit), 0.01);
    // A carry and a borrow across every limb of a long number.
    const ExactInteger big = of(std::ldexp(1.0, 640), 0);
    EXPECT_EQ(quotient(big - ExactInteger(1) + ExactInteger(1) - big, ExactInteger(1), 0), 0.0);
    // (b − 1)(b + 1) − b² is −1 for any b.
    EXPECT_EQ(quotient((big - ExactInteger(1)) * (big + ExactInteger(1)) - big * big, ExactInteger(1), 0), -1.0);
    // Products past the largest double, divided back.
    const int tiny = lowestBitExponent(1e-300);
    // 1e300 squared passes the largest double, yet dividing by 1e300 at the same unit gives the
    // exponent back exactly.
    EXPECT_EQ(quotient(of(1e300, tiny) * of(1e300, tiny), of(1e300, tiny), tiny), 1e300);
    // Both products carry the unit twice, so the units cancel and exponent 0 reads −3 / −1e300.
    EXPECT_EQ(quotient(of(-1e-300, tiny) * of(3e300, tiny), of(1e300, tiny) * of(-1, tiny), 0), 3e-300);
    // x + x and x − x, each taken from itself.
    const int unitOfX = lowestBitExponent(-12345.678);
    ExactInteger x = of(-12345.678, unitOfX);
    ExactInteger twice = x;
    // Adding and subtracting a number to and from itself checks that aliased operands give the
    // right result.
    twice += twice;
    EXPECT_EQ(quotient(twice, ExactInteger(1), unitOfX), -24691.356);
    x -= x;
    EXPECT_TRUE(x.isZero());
    // The most negative 64-bit integer is −2^63, which a double holds exactly.
    EXPECT_EQ(quotient(ExactInteger(std::numeric_limits<std::int64_t>::min()), ExactInteger(1), 0), -0x1p63);
}

TEST(ExactInteger, QuotientsRoundToTheNearestDouble)
{
    struct Case {
        ExactInteger numerator;
        ExactInteger denominator;
        int exponent;
        double value;
    };
    const Case cases[] = {
        {ExactInteger(1), ExactInteger(3), 0, 1.0 / 3},
        {ExactInteger(-7), ExactInteger(2), 0, -3.5},
        {ExactInteger(2), ExactInteger(-3), -1, -1.0 / 3},
        {ExactInteger(10), ExactInteger(100000), 0, 0.0001},
        {ExactInteger(0), ExactInteger(-5), 300, 0.0},
        // Past the largest double, and below the smallest.
        {of(kMost, 0) * ExactInteger(2), ExactInteger(1), 0, std::numeric_limits<double>::infinity()},
        {ExactInteger(-1), ExactInteger(1), 1100, -std::numeric_limits<double>::infinity()},
        {ExactInteger(1), ExactInteger(3), -1100, 0.0},
        {of(kMost, 0), ExactInteger(1), 0, kMost},
        {ExactInteger(1), ExactInteger(1), -1074, std::numeric_limits<double>::denorm_min()},
    };
    // The cases cover rounding of 1/3, a negative numerator or denominator, zero at a large
    // exponent, overflow to ±infinity, underflow to 0, and the largest and smallest doubles hit
    // exactly.
    for (const Case& c : cases) EXPECT_EQ(quotient(c.numerator, c.denominator, c.exponent), c.value) << c.value;
}

TEST(ExactInteger, TheLowestBitOfADouble)
{
    EXPECT_EQ(lowestBitExponent(1), 0);
    EXPECT_EQ(lowestBitExponent(-6), 1);
    EXPECT_EQ(lowestBitExponent(0.75), -2);
    EXPECT_EQ(lowestBitExponent(std::ldexp(1.0, 1000)), 1000);
    EXPECT_EQ(lowestBitExponent(std::numeric_limits<double>::denorm_min()), -1074);
    EXPECT_EQ(lowestBitExponent(kMost), 971);
}

}  // namespace
