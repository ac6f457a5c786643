#include "calculators/number_entry.h"

#include "platform/message_quote.h"
#include "platform/number_text.h"

#include <cmath>

namespace calc {

std::optional<double> ParseNumberOrFraction(const QString& text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) return numtext::parse(text);
    const std::optional<double> numerator = numtext::parse(text.left(slash));
    const std::optional<double> denominator = numtext::parse(text.mid(slash + 1));
    if (!numerator || !denominator) return std::nullopt;
    return *numerator / *denominator;
}

Entry readEntry(const QString& text, EntryStyle style)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    const std::optional<double> value =
        style == EntryStyle::Fraction ? ParseNumberOrFraction(trimmed) : numtext::parse(trimmed);
    if (!value) return {0, EntryFault::NotANumber};
    if (!std::isfinite(*value)) return {0, EntryFault::ZeroDenominator};
    return {*value, EntryFault::None};
}

QString entryFaultMessage(const Entry& entry, const QString& fieldName, const QString& text)
{
    switch (entry.fault) {
    case EntryFault::NotANumber: return QStringLiteral("%1不是有效的數值!").arg(messagetext::quote(text.trimmed()));
    case EntryFault::ZeroDenominator: return QStringLiteral("%1欄位的分母不得為0!").arg(fieldName);
    case EntryFault::None: break;
    }
    return {};
}

}  // namespace calc
