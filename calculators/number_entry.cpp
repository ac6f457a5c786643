/*
 * Reads typed numbers. readFraction splits a text at its first slash when fractions are allowed
 * and parses each side with numtext::parse. ParseNumberOrFraction divides the two sides with no
 * checks. readEntry trims the text, treats an empty one as 0 and sorts failures into faults, which
 * entryFaultMessage turns into the user's message.
 */
#include "calculators/number_entry.h"

#include "platform/message_quote.h"
#include "platform/number_text.h"

#include <cmath>

namespace calc {

namespace {

// The two sides of a fraction; a number without a slash is over 1.
struct Fraction {
    double numerator = 0;
    double denominator = 1;
};

// The text as one decimal number (`style` Decimal), or as a number or a fraction.
std::optional<Fraction> readFraction(const QString& text, EntryStyle style)
{
    // In Decimal style, a slash never splits the text: the whole text goes to numtext::parse.
    const qsizetype slash = style == EntryStyle::Fraction ? text.indexOf(QLatin1Char('/')) : -1;
    if (slash < 0) {
        const std::optional<double> number = numtext::parse(text);
        if (!number) return std::nullopt;
        return Fraction{*number, 1};
    }
    // Only the first slash splits; any later slash stays in the denominator's text.
    const std::optional<double> numerator = numtext::parse(text.left(slash));
    const std::optional<double> denominator = numtext::parse(text.mid(slash + 1));
    if (!numerator || !denominator) return std::nullopt;
    return Fraction{*numerator, *denominator};
}

}  // namespace

std::optional<double> ParseNumberOrFraction(const QString& text)
{
    const std::optional<Fraction> fraction = readFraction(text, EntryStyle::Fraction);
    if (!fraction) return std::nullopt;
    // Nothing is checked before dividing: 1/0 gives infinity and 0/0 gives NaN.
    return fraction->numerator / fraction->denominator;
}

Entry readEntry(const QString& text, EntryStyle style)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    const std::optional<Fraction> fraction = readFraction(trimmed, style);
    if (!fraction) return {0, EntryFault::NotANumber};
    // The denominator is checked before dividing, so 1/0 reports ZeroDenominator rather than
    // Overflow.
    if (fraction->denominator == 0) return {0, EntryFault::ZeroDenominator};
    const double value = fraction->numerator / fraction->denominator;
    // For example, 1e308/1e-10 is infinite and reports Overflow.
    if (!std::isfinite(value)) return {0, EntryFault::Overflow};
    return {value, EntryFault::None};
}

QString entryFaultMessage(const Entry& entry, const QString& place, const QString& text)
{
    switch (entry.fault) {
    // NotANumber quotes the trimmed text the user typed; the other two faults name the place.
    case EntryFault::NotANumber: return QStringLiteral("%1不是有效的數值!").arg(messagetext::quote(text.trimmed()));
    case EntryFault::ZeroDenominator: return QStringLiteral("%1的分母不得為0!").arg(place);
    case EntryFault::Overflow: return QStringLiteral("%1的分數超出可計算的範圍!").arg(place);
    case EntryFault::None: break;
    }
    // An entry with no fault gives an empty message.
    return {};
}

}  // namespace calc
