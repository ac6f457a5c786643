#pragma once

#include <QString>
#include <optional>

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

// The text formatted and read back: the rounding the program applies to prices.
double roundTo(double value, int decimals);

}  // namespace numtext
