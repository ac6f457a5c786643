// The calculators' number entry and their general number text: any text typed, and
// any fraction of two numbers, is read or refused in words, a read value is a finite
// number that the plain number reader agrees with, and the general text of any number
// reads back as that number to fifteen significant digits.

#include "calculators/general_number.h"
#include "calculators/number_entry.h"
#include "fuzz/fuzz_input.h"
#include "platform/number_text.h"

#include <cmath>

namespace {

QString show(double value) { return QString::number(value, 'g', 17); }

void checkEntry(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const calc::EntryStyle style : {calc::EntryStyle::Decimal, calc::EntryStyle::Fraction}) {
        const calc::Entry entry = calc::readEntry(text, style);
        const QString message = calc::entryFaultMessage(entry, QStringLiteral("利率欄位"), text);
        FUZZ_EXPECT(message.isEmpty() == entry.ok(), text + ' ' + message);
        if (!entry.ok()) {
            FUZZ_EXPECT(entry.value == 0, text);
            continue;
        }
        FUZZ_EXPECT(std::isfinite(entry.value), text + ' ' + show(entry.value));
        if (trimmed.isEmpty()) {
            FUZZ_EXPECT(entry.value == 0, text);
            continue;
        }
        if (style == calc::EntryStyle::Decimal) {
            const std::optional<double> plain = numtext::parse(trimmed);
            FUZZ_EXPECT(plain && *plain == entry.value, text + ' ' + show(entry.value));
        } else {
            const std::optional<double> fraction = calc::ParseNumberOrFraction(trimmed);
            FUZZ_EXPECT(fraction && *fraction == entry.value, text + ' ' + show(entry.value));
        }
    }
    // A text the fraction reader refuses as no number has no value as a fraction either.
    if (calc::readEntry(text, calc::EntryStyle::Fraction).fault == calc::EntryFault::NotANumber)
        FUZZ_EXPECT(!calc::ParseNumberOrFraction(trimmed), text);
}

void checkGeneralText(double value)
{
    const QString text = calc::generalNumberText(value);
    if (!std::isfinite(value)) {
        FUZZ_EXPECT(text.isEmpty(), show(value) + ' ' + text);
        return;
    }
    const std::optional<double> read = numtext::parse(text);
    FUZZ_EXPECT(read.has_value(), show(value) + ' ' + text);
    // Half a unit of the fifteenth digit, and the rounding of the text read back to a double.
    const double readUlp = std::nextafter(std::fabs(*read), HUGE_VAL) - std::fabs(*read);
    FUZZ_EXPECT(std::fabs(*read - value) <= 5e-15 * std::fabs(value) + readUlp, show(value) + ' ' + text);
    FUZZ_EXPECT(!text.contains(QLatin1Char('+')), text);
    qsizetype digits = 0;
    for (const QChar c : text.left(text.indexOf(QLatin1Char('E')) < 0 ? text.size() : text.indexOf(QLatin1Char('E'))))
        digits += c.isDigit();
    // Fifteen significant digits, and the zeros of a plain number between 0.00001 and 1.
    FUZZ_EXPECT(digits <= 21, show(value) + ' ' + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    checkGeneralText(in.anyDouble());
    // Any text typed, or a fraction of two numbers of any size, whose quotient may lie
    // past the largest double: random bytes seldom spell one.
    if (in.flag())
        checkEntry(numtext::shortest(in.anyDouble()) + QLatin1Char('/') + numtext::shortest(in.anyDouble()));
    else
        checkEntry(QString::fromUtf8(in.rest()));
    return 0;
}
