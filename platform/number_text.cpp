#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace numtext {
namespace {

using detail::kExactPow10;
using detail::kPow10;

enum class Ties { AwayFromZero, ToEven };

// 1 when whole + rest / 2^shift (rest below 2^shift, shift at least 1) rounds up to
// whole + 1: the bit just below the point is set and, on an exact half, the ties rule
// agrees. Worked out without branching on the digits, which follow no pattern.
template <typename Unsigned>
Unsigned roundingCarry(Unsigned whole, Unsigned rest, int shift, Ties ties)
{
    const Unsigned half = static_cast<Unsigned>(1) << (shift - 1);
    const Unsigned halfBit = (rest >> (shift - 1)) & 1;
    const auto beyondHalf = static_cast<Unsigned>((rest & (half - 1)) != 0);
    return halfBit & (static_cast<Unsigned>(ties == Ties::AwayFromZero) | beyondHalf | (whole & 1));
}

// Rounds magnitude * 10^decimals (magnitude >= 0, decimals <= 18) to a whole number,
// exactly: the double's own mantissa and exponent are scaled in 128-bit integers, so
// no intermediate product is rounded. False when the result needs more than 127 bits.
bool scaledMagnitude(double magnitude, int decimals, Ties ties, unsigned __int128& out)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((1ULL << 52) - 1);
    int shift = 1074;  // magnitude = mantissa / 2^shift
    if (biased != 0) {
        mantissa |= 1ULL << 52;
        shift = 1075 - biased;
    }
    std::uint64_t product = 0;
    if (shift > 0 && shift < 63 && !__builtin_mul_overflow(mantissa, kPow10[decimals], &product)) {
        // Prices and most indicator values with few decimals: all in 64 bits.
        const std::uint64_t whole = product >> shift;
        out = whole + roundingCarry(whole, product & ((std::uint64_t{1} << shift) - 1), shift, ties);
        return true;
    }
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPow10[decimals];
    if (shift <= 0) {
        if (shift < -60 || (scaled >> (127 + shift)) != 0) return false;
        out = scaled << -shift;
        return true;
    }
    if (shift >= 127) {
        out = 0;  // far below half a unit of the last digit
        return true;
    }
    const unsigned __int128 one = static_cast<unsigned __int128>(1) << shift;
    const unsigned __int128 whole = scaled >> shift;
    out = whole + roundingCarry(whole, scaled & (one - 1), shift, ties);
    return true;
}

// "00" to "99": the digits are written two at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the decimal digits of v so that they end at `end`; gives where they start.
char* writeDigits(unsigned __int128 v, char* end)
{
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return p;
}

// Writes the last `count` digits of v, zero-padded, so that they end at `end`, four
// and two at a time; gives v without them.
[[gnu::always_inline]] inline std::uint64_t writeLastDigits(std::uint64_t v, int count, char* end)
{
    for (; count >= 4; count -= 4) {
        const std::uint64_t rest = v / 10000;
        const auto four = static_cast<std::uint32_t>(v - rest * 10000);
        end -= 4;
        std::memcpy(end, &kDigitPairs[2 * (four / 100)], 2);
        std::memcpy(end + 2, &kDigitPairs[2 * (four % 100)], 2);
        v = rest;
    }
    if (count >= 2) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (v % 100)], 2);
        v /= 100;
        count -= 2;
    }
    if (count == 1) {
        end[-1] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return v;
}

// The number of decimal digits of v (1 for 0): the bit width times log10(2) is the
// count or one more.
int digitCount(std::uint64_t v)
{
    const int guess = (static_cast<int>(std::bit_width(v)) * 1233) >> 12;
    return std::max(1, guess + (v >= kPow10[guess] ? 1 : 0));
}

// writeScaled beyond 64 bits, far too large for a price: the plain way will do, kept
// apart so that the common case stays lean. Gives the end of the text.
[[gnu::noinline]] char* writeHugeScaled(unsigned __int128 scaled, int decimals, char* o)
{
    char digits[48];
    char* end = digits + sizeof digits;
    const char* first = writeDigits(scaled / kPow10[decimals], end);
    while (first != end) *o++ = *first++;
    if (decimals > 0) *o++ = '.';
    writeLastDigits(static_cast<std::uint64_t>(scaled % kPow10[decimals]), decimals, o + decimals);
    return o + decimals;
}

// Writes the sign, the whole part and `decimals` digits after a point of
// scaled / 10^decimals; gives the length. The digits go straight to their places,
// from the last one back.
std::size_t writeScaled(bool negative, unsigned __int128 scaled, int decimals, char* out)
{
    char* o = out;
    if (negative) *o++ = '-';
    if (scaled > UINT64_MAX) return static_cast<std::size_t>(writeHugeScaled(scaled, decimals, o) - out);
    const auto small = static_cast<std::uint64_t>(scaled);
    const int wholeLength = std::max(1, digitCount(small) - decimals);
    char* end = o + wholeLength + (decimals > 0 ? 1 + decimals : 0);
    const std::uint64_t whole = writeLastDigits(small, decimals, end);
    if (decimals > 0) o[wholeLength] = '.';
    writeLastDigits(whole, wholeLength, o + wholeLength);
    return static_cast<std::size_t>(end - out);
}

// The 15 significant digits of a magnitude above 0 as scaled / 10^decimals, rounded
// with ties to even as to_chars rounds them, when its "%.15g" text takes the plain
// form, which is when the rounded value's decimal exponent lies in -4..14 (decimals
// 0 to 18); false otherwise. Found exactly, at a fraction of the cost of to_chars:
// moving averages and KD values are written this way by the thousand.
bool plainDigits(double magnitude, unsigned __int128& scaled, int& decimals)
{
    // The decimal exponent from the binary one (times log10(2)), the same or one
    // below, and a comparison with the next power of ten; the exact scaling below
    // settles a value that rounds up to that power.
    const int binaryExponent = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    int exponent = (binaryExponent * 1233) >> 12;
    static constexpr double kPlainPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4, 1e5, 1e6,
                                              1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};  // 10^-4 to 10^15
    if (exponent >= -5 && exponent <= 14 && magnitude >= kPlainPowers[exponent + 5]) ++exponent;
    decimals = 14 - exponent;
    const auto low = static_cast<unsigned __int128>(kPow10[14]);
    const auto high = static_cast<unsigned __int128>(kPow10[15]);
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int shift = 1075 - static_cast<int>(bits >> 52);
    if (shift > 0 && shift < 64 && decimals >= 0 && decimals <= 18) {
        // A normal magnitude from 2^-11 to 2^52, such as every moving average and KD
        // value: the rest below the point lies in the product's low 64 bits.
        const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kPow10[decimals];
        const unsigned __int128 whole = product >> shift;
        const auto rest = static_cast<std::uint64_t>(product) & ((std::uint64_t{1} << shift) - 1);
        scaled = whole + roundingCarry(static_cast<std::uint64_t>(whole), rest, shift, Ties::ToEven);
        if (scaled >= low && scaled < high) return true;
    }
    // Each try moves the point one place the same way (a value below 10^14 at one
    // place is below 10^15 at the next), so the 19 places 0 to 18 are tried once at most.
    for (int tries = 0; tries < 19; ++tries) {
        if (decimals < 0 || decimals > 18) return false;
        if (!scaledMagnitude(magnitude, decimals, Ties::ToEven, scaled)) return false;
        if (scaled >= high)
            --decimals;
        else if (scaled < low)
            ++decimals;
        else
            return true;
    }
    return false;
}

// The text to_chars writes for 15 significant digits ("%.15g") when that text takes
// the plain form; 0 otherwise.
std::size_t shortestPlain(double value, char* out)
{
    unsigned __int128 scaled = 0;
    int decimals = 0;
    if (!plainDigits(std::fabs(value), scaled, decimals)) return 0;
    std::size_t size = writeScaled(value < 0, scaled, decimals, out);
    // No trailing zeros after the point, and no point without digits after it.
    if (decimals > 0) {
        while (out[size - 1] == '0') --size;
        if (out[size - 1] == '.') --size;
    }
    return size;
}

// The shape check and conversion of parse, on the text with its blanks removed.
std::optional<double> parseAscii(const char* p, const char* end)
{
    if (p == end) return std::nullopt;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // The body must be digits with an optional fraction and exponent; checking the
    // shape first keeps from_chars from accepting "inf", "nan" or a second sign.
    // The digits are gathered on the way: see below.
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
    const char* q = p;
    std::uint64_t mantissa = 0;  // exact while there are at most 19 digits
    while (q != end && digit(*q)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q++ - '0');
    int digits = static_cast<int>(q - p);
    int decimals = 0;
    if (q != end && *q == '.') {
        const char* fraction = ++q;
        while (q != end && digit(*q)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q++ - '0');
        decimals = static_cast<int>(q - fraction);
        digits += decimals;
    }
    if (digits == 0) return std::nullopt;
    const bool exponent = q != end && (*q == 'e' || *q == 'E');
    if (exponent) {
        ++q;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q != end && digit(*q)) ++q;
        if (q == expDigits) return std::nullopt;
    }
    if (q != end) return std::nullopt;
    if (!exponent && digits <= 19 && mantissa <= (1ULL << 53)) {
        // The program's own cell texts land here: an integer that a double holds
        // exactly over a power of ten that it holds exactly, so one division gives
        // the correctly rounded value that from_chars would give, at a fraction of
        // its cost.
        const double value = static_cast<double>(mantissa) / kExactPow10[decimals];
        return negative ? -value : value;
    }
    double value = 0;
    auto res = std::from_chars(p, end, value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::size_t formatFixed(double value, int decimals, char (&out)[kTextCapacity])
{
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    if (!std::isfinite(value)) return 0;
    unsigned __int128 scaled = 0;
    if (!scaledMagnitude(std::fabs(value), decimals, Ties::AwayFromZero, scaled)) {
        auto res = std::to_chars(out, out + kTextCapacity, value, std::chars_format::fixed, decimals);
        return static_cast<std::size_t>(res.ptr - out);
    }
    return writeScaled(value < 0 && scaled != 0, scaled, decimals, out);
}

QString formatFixed(double value, int decimals)
{
    char text[kTextCapacity];
    const std::size_t size = formatFixed(value, decimals, text);
    return size ? QString::fromLatin1(text, static_cast<qsizetype>(size)) : QString();
}

std::size_t shortest(double value, char (&out)[kTextCapacity])
{
    if (!std::isfinite(value)) return 0;
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
    if (const std::size_t size = shortestPlain(value, out)) return size;
    // Fifteen digits of the largest doubles round up past the largest double, to a
    // text that reads as no number at all: theirs is the largest fifteen-digit text
    // that reads back.
    constexpr double kLargestFifteenDigits = 1.79769313486231e308;
    if (std::fabs(value) > kLargestFifteenDigits) value = std::copysign(kLargestFifteenDigits, value);
    auto res = std::to_chars(out, out + kTextCapacity, value, std::chars_format::general, 15);
    return static_cast<std::size_t>(res.ptr - out);
}

QString shortest(double value)
{
    char text[kTextCapacity];
    const std::size_t size = shortest(value, text);
    return size ? QString::fromLatin1(text, static_cast<qsizetype>(size)) : QString();
}

std::optional<double> parse(const QString& text)
{
    // Read the UTF-16 text in place: cells are parsed by the thousand, and a trimmed
    // copy plus a Latin-1 conversion cost two allocations each time. Anything
    // outside ASCII cannot be part of a number.
    const QChar* b = text.constData();
    const QChar* e = b + text.size();
    while (b != e && b->isSpace()) ++b;
    while (e != b && (e - 1)->isSpace()) --e;
    char small[64];
    std::string large;
    char* out = small;
    if (e - b > static_cast<qsizetype>(sizeof small)) {
        large.resize(static_cast<std::size_t>(e - b));
        out = large.data();
    }
    char* o = out;
    for (const QChar* c = b; c != e; ++c) {
        const char16_t u = c->unicode();
        if (u > 127) return std::nullopt;
        *o++ = static_cast<char>(u);
    }
    return parseAscii(out, o);
}

double parseOr(const QString& text, double fallback) { return parse(text).value_or(fallback); }

std::optional<double> parseUtf8(std::string_view text)
{
    // The ASCII characters that QChar::isSpace counts as blanks.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* b = text.data();
    const char* e = b + text.size();
    while (b != e && blank(*b)) ++b;
    while (e != b && blank(*(e - 1))) --e;
    if (const std::optional<double> value = parseAscii(b, e)) return value;
    // A number read in place is all ASCII; a text with other characters may still be
    // one between other blanks (such as U+3000), which the UTF-16 route trims.
    const bool ascii = std::all_of(b, e, [](char c) { return static_cast<unsigned char>(c) < 128; });
    return ascii ? std::nullopt : parse(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double parseUtf8Or(std::string_view text, double fallback) { return parseUtf8(text).value_or(fallback); }

double detail::fixedValueByText(double value, int decimals)
{
    if (!std::isfinite(value)) return NAN;
    char text[kTextCapacity];
    return parseUtf8(std::string_view(text, formatFixed(value, decimals, text))).value_or(NAN);
}

double shortestValue(double value)
{
    if (!std::isfinite(value)) return NAN;
    if (value == 0) return 0.0;
    unsigned __int128 scaled = 0;
    int decimals = 0;
    if (plainDigits(std::fabs(value), scaled, decimals)) {
        // Fifteen digits, which a double holds exactly, over a power of ten that it
        // holds exactly: one division gives what parseAscii reads.
        const double magnitude = static_cast<double>(static_cast<std::int64_t>(scaled)) / kExactPow10[decimals];
        return std::copysign(magnitude, value);
    }
    char text[kTextCapacity];
    return parseUtf8(std::string_view(text, shortest(value, text))).value_or(NAN);
}

}  // namespace numtext
