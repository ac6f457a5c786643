#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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

QString int128Text(unsigned __int128 v)
{
    char buf[48];
    int i = sizeof buf;
    do {
        buf[--i] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return QString::fromLatin1(buf + i, static_cast<int>(sizeof buf) - i);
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
    QString digits = int128Text(scaled);
    if (decimals > 0) {
        if (digits.size() <= decimals) digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    }
    if (value < 0 && scaled != 0) digits.prepend(QLatin1Char('-'));
    return digits;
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
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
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

double parseOr(const QString& text, double fallback)
{
    return parse(text).value_or(fallback);
}

double roundTo(double value, int decimals)
{
    return parseOr(formatFixed(value, decimals), 0.0);
}

}  // namespace numtext
