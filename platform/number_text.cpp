#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace numtext {
namespace {

constexpr std::uint64_t kPow10[] = {1ULL,       10ULL,       100ULL,       1000ULL,       10000ULL,
                                    100000ULL,  1000000ULL,  10000000ULL,  100000000ULL,  1000000000ULL};

// Rounds |value| * 10^decimals to a whole number, halves away from zero, exactly:
// the double is split into mantissa and exponent and the scaling is done in
// 128-bit integers, so no intermediate product is rounded.
bool scaledMagnitude(double magnitude, int decimals, unsigned __int128& out)
{
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // magnitude = mantissa / 2^shift
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPow10[decimals];
    if (shift <= 0) {
        if (shift < -60) return false;
        out = scaled << -shift;
        return true;
    }
    if (shift >= 127) {
        out = 0;  // far below half a unit of the last digit
        return true;
    }
    const unsigned __int128 one = static_cast<unsigned __int128>(1) << shift;
    const unsigned __int128 whole = scaled >> shift;
    const unsigned __int128 rest = scaled & (one - 1);
    out = whole + ((rest << 1) >= one ? 1 : 0);
    return true;
}

// Writes the decimal digits of v so that they end at `end`; gives where they start.
// Cell texts are formatted by the thousand, so the common 64-bit case avoids
// 128-bit division.
char* writeDigits(unsigned __int128 v, char* end)
{
    char* p = end;
    while (v > static_cast<unsigned __int128>(UINT64_MAX)) {
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    auto small = static_cast<std::uint64_t>(v);
    do {
        *--p = static_cast<char>('0' + static_cast<int>(small % 10));
        small /= 10;
    } while (small != 0);
    return p;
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
    const char* q = p;
    int digits = 0;
    while (q != end && *q >= '0' && *q <= '9') { ++q; ++digits; }
    if (q != end && *q == '.') {
        ++q;
        while (q != end && *q >= '0' && *q <= '9') { ++q; ++digits; }
    }
    if (digits == 0) return std::nullopt;
    if (q != end && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        int expDigits = 0;
        while (q != end && *q >= '0' && *q <= '9') { ++q; ++expDigits; }
        if (expDigits == 0) return std::nullopt;
    }
    if (q != end) return std::nullopt;
    double value = 0;
    auto res = std::from_chars(p, end, value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

QString formatFixed(double value, int decimals)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    if (!std::isfinite(value)) return QString();
    unsigned __int128 scaled = 0;
    if (!scaledMagnitude(std::fabs(value), decimals, scaled)) {
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
    }
    // Built in one buffer so that each text costs a single allocation.
    char digitBuf[48];
    char* end = digitBuf + sizeof digitBuf;
    char* first = writeDigits(scaled, end);
    while (end - first <= decimals) *--first = '0';
    char out[64];
    char* o = out;
    if (value < 0 && scaled != 0) *o++ = '-';
    const char* point = end - decimals;
    while (first != point) *o++ = *first++;
    if (decimals > 0) {
        *o++ = '.';
        while (first != end) *o++ = *first++;
    }
    return QString::fromLatin1(out, static_cast<int>(o - out));
}

QString shortest(double value)
{
    if (!std::isfinite(value)) return QString();
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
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

double parseOr(const QString& text, double fallback)
{
    return parse(text).value_or(fallback);
}

double roundTo(double value, int decimals)
{
    return parseOr(formatFixed(value, decimals), 0.0);
}

}  // namespace numtext
