#pragma once

#include <QString>
#include <cstddef>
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

// The number that the text of formatFixed(value, decimals) or shortest(value) reads
// back as, worked out without making the text; nullopt for a value that is not
// finite, whose text is empty. Formatting that number again gives the same text.
std::optional<double> fixedValue(double value, int decimals);
std::optional<double> shortestValue(double value);

// The text formatted and read back: the rounding the program applies to prices.
double roundTo(double value, int decimals);

}  // namespace numtext
