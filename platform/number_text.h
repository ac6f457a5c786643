#pragma once

#include <QString>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The program's number texts, independent of the locale: prices and indicator
// values travel through grid cells and SQL as text, so formatting and parsing
// must be the same on every machine.
namespace numtext {

// Fixed format with `decimals` digits after the point ("0.00" for 2). Rounds the
// exact binary value with halves away from zero: 0.125 -> "0.13", while 1.005
// (stored as 1.00499...) -> "1.00". No digit grouping; "-" only for a nonzero result.
QString formatFixed(double value, int decimals);

// The shortest text of at most 15 significant digits that reads back as the
// value at that precision ("0.3" for 0.1 + 0.2, "12", "-4.5", "1e-05").
QString shortest(double value);

// Strict parse: blanks around, an optional sign, digits with an optional
// fraction and exponent. Rejects digit grouping, "inf", "nan" and hex.
std::optional<double> parse(const QString& text);

// Parse that treats an empty or malformed text as 0, for reading back cells
// written by the program itself.
double parseOr(const QString& text, double fallback);

// Room for any text of formatFixed or shortest, the fixed form of the largest double
// with nine decimals included.
inline constexpr std::size_t kTextCapacity = 328;

// The same texts written into the caller's buffer, giving the length written (0 for
// a value that is not finite): code that formats by the thousand allocates nothing.
std::size_t formatFixed(double value, int decimals, char (&out)[kTextCapacity]);
std::size_t shortest(double value, char (&out)[kTextCapacity]);

// parse and parseOr of a UTF-8 text, read in place.
std::optional<double> parseUtf8(std::string_view text);
double parseUtf8Or(std::string_view text, double fallback);

namespace detail {

inline constexpr std::uint64_t kPow10[] = {1ULL,
                                           10ULL,
                                           100ULL,
                                           1000ULL,
                                           10000ULL,
                                           100000ULL,
                                           1000000ULL,
                                           10000000ULL,
                                           100000000ULL,
                                           1000000000ULL,
                                           10000000000ULL,
                                           100000000000ULL,
                                           1000000000000ULL,
                                           10000000000000ULL,
                                           100000000000000ULL,
                                           1000000000000000ULL,
                                           10000000000000000ULL,
                                           100000000000000000ULL,
                                           1000000000000000000ULL,
                                           10000000000000000000ULL};  // 10^0 to 10^19

// The powers of ten that a double holds exactly.
inline constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double fixedValueByText(double value, int decimals);

}  // namespace detail

// The number that the text of formatFixed(value, decimals) or shortest(value) reads
// back as, worked out without making the text; NaN for a value that is not finite,
// whose text is empty. Formatting that number again gives the same text. A plain
// number rather than a std::optional<double>: computations read and write cells by
// the million, and an optional carried through such a loop is kept in memory as a
// number and a flag written apart and read back at once, which stalls the processor
// at every cell. Inline, because every stored price is rounded on every read.
inline double fixedValue(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 9);
    // A zero of either sign is "0" with zeros after the point, which reads as 0: no
    // text needed, though the digits below would take the long way for it.
    if (value == 0) return 0.0;
    // The digits as formatFixed finds them, for a normal magnitude (not 0, not
    // below 2^-11) whose scaled mantissa fits 64 bits: prices and most indicator
    // values. Halves go away from zero: the bit just below the point rounds up.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int shift = 1075 - static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    std::uint64_t product = 0;
    if (shift > 0 && shift < 64 && !__builtin_mul_overflow(mantissa, detail::kPow10[decimals], &product)) {
        const std::uint64_t scaled = (product >> shift) + ((product >> (shift - 1)) & 1);
        if (scaled <= (std::uint64_t{1} << 53)) {
            // What parse reads: an integer a double holds exactly over a power of ten
            // that it holds exactly. The text has a sign only when its digits are not
            // all zeros: adding 0 turns a negative zero into the zero of "0.00".
            const double magnitude =
                static_cast<double>(static_cast<std::int64_t>(scaled)) / detail::kExactPow10[decimals];
            return std::copysign(magnitude, value) + 0.0;
        }
    }
    // Zero, the tiny, the huge and the non-numbers: through the text itself.
    return detail::fixedValueByText(value, decimals);
}

double shortestValue(double value);

// The text formatted and read back: the rounding the program applies to prices.
inline double roundTo(double value, int decimals)
{
    const double read = fixedValue(value, decimals);
    return std::isnan(read) ? 0.0 : read;
}

}  // namespace numtext
