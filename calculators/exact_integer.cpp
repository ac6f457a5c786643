#include "calculators/exact_integer.h"

#include <bit>
#include <cmath>
#include <utility>

namespace calc {

namespace {

using Limbs = std::vector<std::uint64_t>;
using Wide = unsigned __int128;

void trim(Limbs& a)
{
    while (!a.empty() && a.back() == 0) a.pop_back();
}

int compareMagnitude(const Limbs& a, const Limbs& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a += b.
void addMagnitude(Limbs& a, const Limbs& b)
{
    if (a.size() < b.size()) a.resize(b.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Wide sum = Wide{a[i]} + (i < b.size() ? b[i] : 0) + carry;
        a[i] = static_cast<std::uint64_t>(sum);
        carry = static_cast<std::uint64_t>(sum >> 64);
        if (carry == 0 && i >= b.size()) break;
    }
    if (carry != 0) a.push_back(carry);
}

// a -= b, a not below b.
void subtractMagnitude(Limbs& a, const Limbs& b)
{
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < a.size() && (i < b.size() || borrow != 0); ++i) {
        const std::uint64_t take = i < b.size() ? b[i] : 0;
        const std::uint64_t next = a[i] < take || (a[i] == take && borrow != 0) ? 1 : 0;
        a[i] = a[i] - take - borrow;
        borrow = next;
    }
    trim(a);
}

// The top 64 bits of a nonzero magnitude, the highest one set, and the count of
// its bits: the magnitude is the returned bits × 2^(bits − 64), give or take the
// bits below them.
std::uint64_t topBits(const Limbs& a, int& bits)
{
    bits = static_cast<int>(64 * a.size()) - std::countl_zero(a.back());
    if (bits <= 64) return a.front() << (64 - bits);
    const int low = bits - 64;
    const auto limb = static_cast<std::size_t>(low / 64);
    const int shift = low % 64;
    std::uint64_t top = a[limb] >> shift;
    if (shift != 0) top |= a[limb + 1] << (64 - shift);
    return top;
}

// The 53-bit whole mantissa of a finite nonzero magnitude and its exponent: the
// magnitude is mantissa × 2^exponent.
std::uint64_t wholeMantissa(double magnitude, int& exponent)
{
    const double fraction = std::frexp(magnitude, &exponent);
    exponent -= 53;
    return static_cast<std::uint64_t>(std::ldexp(fraction, 53));
}

}  // namespace

ExactInteger::ExactInteger(std::int64_t value) : negative_(value < 0)
{
    // The magnitude of the most negative value too: its unsigned negation.
    const std::uint64_t magnitude =
        negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude != 0) limbs_.push_back(magnitude);
}

ExactInteger ExactInteger::ofDouble(double value, int unit)
{
    ExactInteger out;
    if (value == 0) return out;
    int exponent = 0;
    std::uint64_t mantissa = wholeMantissa(std::fabs(value), exponent);
    int shift = exponent - unit;
    if (shift < 0) {
        // Only zero bits go: the unit is at or below the lowest set bit.
        mantissa >>= -shift;
        shift = 0;
    }
    out.limbs_.assign(static_cast<std::size_t>(shift / 64), 0);
    const int within = shift % 64;
    out.limbs_.push_back(mantissa << within);
    if (within != 0) out.limbs_.push_back(mantissa >> (64 - within));
    trim(out.limbs_);
    out.negative_ = value < 0;
    return out;
}

void ExactInteger::addSigned(const ExactInteger& other, bool negate)
{
    if (&other == this) {
        // x − x, or x + x, the magnitude read whole before it changes.
        if (negate) {
            limbs_.clear();
            negative_ = false;
        } else {
            const Limbs once = limbs_;
            addMagnitude(limbs_, once);
        }
        return;
    }
    if (other.isZero()) return;
    const bool otherNegative = other.negative_ != negate;
    if (isZero()) {
        limbs_ = other.limbs_;
        negative_ = otherNegative;
        return;
    }
    if (negative_ == otherNegative) {
        addMagnitude(limbs_, other.limbs_);
        return;
    }
    const int order = compareMagnitude(limbs_, other.limbs_);
    if (order == 0) {
        limbs_.clear();
        negative_ = false;
    } else if (order > 0) {
        subtractMagnitude(limbs_, other.limbs_);
    } else {
        Limbs larger = other.limbs_;
        subtractMagnitude(larger, limbs_);
        limbs_ = std::move(larger);
        negative_ = otherNegative;
    }
}

ExactInteger& ExactInteger::operator+=(const ExactInteger& other)
{
    addSigned(other, false);
    return *this;
}

ExactInteger& ExactInteger::operator-=(const ExactInteger& other)
{
    addSigned(other, true);
    return *this;
}

ExactInteger operator*(const ExactInteger& a, const ExactInteger& b)
{
    ExactInteger out;
    if (a.isZero() || b.isZero()) return out;
    out.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // At most (2^64 − 1)^2 + 2 (2^64 − 1): within 128 bits.
            const Wide t = Wide{a.limbs_[i]} * b.limbs_[j] + out.limbs_[i + j] + carry;
            out.limbs_[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        out.limbs_[i + b.limbs_.size()] = carry;
    }
    trim(out.limbs_);
    out.negative_ = a.negative_ != b.negative_;
    return out;
}

double quotient(const ExactInteger& numerator, const ExactInteger& denominator, int exponent)
{
    if (numerator.isZero()) return 0.0;
    int numeratorBits = 0;
    int denominatorBits = 0;
    const std::uint64_t top = topBits(numerator.limbs_, numeratorBits);
    const std::uint64_t bottom = topBits(denominator.limbs_, denominatorBits);
    // Both tops hold their highest bit, so the quotient has 64 or 65 bits; each of
    // the three truncations costs less than 2^-63 of it, far below the 2^-53 of
    // the double it is rounded to.
    const Wide q = (Wide{top} << 64) / bottom;
    const double magnitude = std::ldexp(static_cast<double>(q), numeratorBits - denominatorBits - 64 + exponent);
    return numerator.negative_ != denominator.negative_ ? -magnitude : magnitude;
}

int lowestBitExponent(double value)
{
    int exponent = 0;
    const std::uint64_t mantissa = wholeMantissa(std::fabs(value), exponent);
    return exponent + std::countr_zero(mantissa);
}

}  // namespace calc
