#pragma once

#include <QString>
#include <optional>

// Reading the numbers typed into the calculators' fields and cells, and the
// messages that tell the user which field could not be read.
namespace calc {

// A number, or a fraction written with a slash ("1/12", "3/2"): each side is a
// decimal number. Nothing when a side is no number (or a second slash follows);
// a zero denominator, or a quotient past the largest double, gives a value that
// is not finite.
std::optional<double> ParseNumberOrFraction(const QString& text);

enum class EntryStyle { Decimal, Fraction };

enum class [[nodiscard]] EntryFault{None, NotANumber, ZeroDenominator, Overflow};

// A field as the calculators read it: its text trimmed of blanks, an empty text
// counting as 0.
struct [[nodiscard]] Entry {
    double value = 0;
    EntryFault fault = EntryFault::None;
    bool ok() const { return fault == EntryFault::None; }
};
Entry readEntry(const QString& text, EntryStyle style);

// The message for an entry that could not be read; `place` as the window names
// the field or cell ("利率欄位", "第3期付款").
QString entryFaultMessage(const Entry& entry, const QString& place, const QString& text);

}  // namespace calc
