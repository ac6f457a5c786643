#pragma once

#include <cstdint>
#include <vector>

namespace calc {

// An integer of any size, exact under addition, subtraction and multiplication.
// Every finite double is a whole number of some power of two, so sums and
// products of doubles taken as such integers keep every digit that double
// arithmetic would round away: a mean of returns near 1E168 beside returns of a
// hundredth, a difference of two sums that agree to 170 digits.
class ExactInteger {
public:
    ExactInteger() = default;
    explicit ExactInteger(std::int64_t value);

    // The finite double `value` as a count of units of 2^`unit`; `unit` is at or
    // below `lowestBitExponent(value)`, so that the count is whole.
    static ExactInteger ofDouble(double value, int unit);

    ExactInteger& operator+=(const ExactInteger& other);
    ExactInteger& operator-=(const ExactInteger& other);
    friend ExactInteger operator+(ExactInteger a, const ExactInteger& b) { return a += b; }
    friend ExactInteger operator-(ExactInteger a, const ExactInteger& b) { return a -= b; }
    friend ExactInteger operator*(const ExactInteger& a, const ExactInteger& b);

    bool isZero() const { return limbs_.empty(); }

    friend double quotient(const ExactInteger& numerator, const ExactInteger& denominator, int exponent);

private:
    // Adds the magnitude of `other`, or subtracts it, keeping the sign right.
    void addSigned(const ExactInteger& other, bool negate);

    std::vector<std::uint64_t> limbs_;  // the magnitude, lowest limb first, no zero limb on top
    bool negative_ = false;
};

// numerator / denominator × 2^exponent as the nearest double, or the one next to
// it: a quotient that is a double comes out as that double. ±infinity past the
// largest double, 0 below the smallest; the denominator is not 0.
double quotient(const ExactInteger& numerator, const ExactInteger& denominator, int exponent);

// The exponent of the lowest set bit of a finite nonzero double: the double is a
// whole number of units of two to that power.
int lowestBitExponent(double value);

}  // namespace calc
