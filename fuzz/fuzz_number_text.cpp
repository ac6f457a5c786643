// The number texts: any text is read or refused without a fault, the same through
// both readers, and every finite number's texts read back as the number the code
// says they read as, and write again as the same text.

#include "fuzz/fuzz_input.h"
#include "platform/number_text.h"

#include <cmath>

namespace {

// Seventeen significant digits, so two different doubles never print alike in a failure message.
QString show(double value) { return QString::number(value, 'g', 17); }

void checkReaders(const QByteArray& bytes)
{
    // The raw bytes, possibly invalid UTF-8, go to parseUtf8 as they are, while parse gets them
    // decoded to a QString; both readers must accept the same inputs and agree on the value.
    const std::optional<double> utf8 = numtext::parseUtf8(std::string_view(bytes.constData(), bytes.size()));
    const std::optional<double> text = numtext::parse(QString::fromUtf8(bytes));
    FUZZ_EXPECT(utf8.has_value() == text.has_value(), QString::fromUtf8(bytes));
    if (!text) return;
    // A read value is finite, so a text past the largest double is refused rather than read as
    // infinity.
    FUZZ_EXPECT(std::isfinite(*text), QString::fromUtf8(bytes));
    FUZZ_EXPECT(*utf8 == *text, QString::fromUtf8(bytes) + ' ' + show(*utf8) + ' ' + show(*text));
}

void checkTexts(double value, int decimals)
{
    const QString shortest = numtext::shortest(value);
    const QString fixed = numtext::formatFixed(value, decimals);
    if (!std::isfinite(value)) {
        FUZZ_EXPECT(shortest.isEmpty() && fixed.isEmpty(), shortest + ' ' + fixed);
        FUZZ_EXPECT(std::isnan(numtext::shortestValue(value)), show(value));
        FUZZ_EXPECT(std::isnan(numtext::fixedValue(value, decimals)), show(value));
        return;
    }
    const std::optional<double> readShortest = numtext::parse(shortest);
    FUZZ_EXPECT(readShortest.has_value(), show(value) + ' ' + shortest);
    // The text is held to shortestValue, the number the code says it reads as, and written again
    // from that number it must come out unchanged.
    FUZZ_EXPECT(*readShortest == numtext::shortestValue(value),
                show(value) + ' ' + shortest + ' ' + show(numtext::shortestValue(value)));
    FUZZ_EXPECT(numtext::shortest(*readShortest) == shortest, show(value) + ' ' + shortest);

    const std::optional<double> readFixed = numtext::parse(fixed);
    FUZZ_EXPECT(readFixed.has_value(), show(value) + ' ' + fixed);
    // For the decimals drawn from the input, the fixed text, fixedValue, formatFixed of that value
    // and roundTo must all name one number.
    const double promised = numtext::fixedValue(value, decimals);
    FUZZ_EXPECT(*readFixed == promised, show(value) + ' ' + fixed + ' ' + show(promised));
    FUZZ_EXPECT(numtext::formatFixed(promised, decimals) == fixed, show(value) + ' ' + fixed);
    FUZZ_EXPECT(numtext::roundTo(value, decimals) == promised, show(value) + ' ' + fixed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkReaders(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // The same bytes are read again, this time for the number and its decimals.
    FuzzInput in(data, size);
    const double value = in.anyDouble();
    checkTexts(value, in.whole(0, 9));
    return 0;
}
