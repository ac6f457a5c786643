/*
 * Checks how typed numbers are read. A plain number or a fraction is parsed into a double. A whole
 * entry is read with a blank taken as zero and a fault kind set. Each fault kind becomes a message
 * naming the field or quoting the text.
 */
#include "calculators/number_entry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using calc::EntryFault;
using calc::EntryStyle;

TEST(ParseNumberOrFraction, ReadsNumbersAndFractions)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"0.05", 0.05}, {"5/100", 0.05}, {"1/12", 1.0 / 12}, {"3/2", 1.5},
                          {"-4", -4},     {"1e3", 1000},   {"6/1200", 0.005},  {"-1/4", -0.25}};
    for (const Case& c : cases) {
        // A fraction is read as its quotient, with a sign allowed on the numerator, and exponent
        // forms are taken as plain numbers.
        const std::optional<double> value = calc::ParseNumberOrFraction(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
}

TEST(ParseNumberOrFraction, RefusesWhatIsNoNumber)
{
    // A slash with a side missing, more than one slash, a comma as the decimal point, or an empty
    // text gives no value.
    for (const char* text : {"abc", "1/", "/2", "1/2/3", "", "1,5", "x/3"})
        EXPECT_FALSE(calc::ParseNumberOrFraction(QString::fromLatin1(text)).has_value()) << text;
}

TEST(ParseNumberOrFraction, ZeroDenominatorIsNotFinite)
{
    const std::optional<double> value = calc::ParseNumberOrFraction(QStringLiteral("1/0"));
    ASSERT_TRUE(value.has_value());
    // Parsing alone does not refuse a zero denominator: it gives a value that is not finite, and
    // the fault is named when the entry is read.
    EXPECT_FALSE(std::isfinite(*value));
}

TEST(ReadEntry, EmptyCountsAsZeroAndFaultsAreNamed)
{
    EXPECT_EQ(calc::readEntry(QStringLiteral("   "), EntryStyle::Fraction).value, 0);
    EXPECT_TRUE(calc::readEntry(QString(), EntryStyle::Decimal).ok());
    EXPECT_DOUBLE_EQ(calc::readEntry(QStringLiteral(" 1/4 "), EntryStyle::Fraction).value, 0.25);
    // The plain decimal windows do not take a fraction.
    const calc::Entry plain = calc::readEntry(QStringLiteral("1/4"), EntryStyle::Decimal);
    EXPECT_EQ(plain.fault, EntryFault::NotANumber);
    // A fault of no number quotes the text with its spaces trimmed, and not the field's name.
    EXPECT_EQ(calc::entryFaultMessage(plain, QStringLiteral("利率"), QStringLiteral(" 1/4 ")),
              "「1/4」不是有效的數值!");
    const calc::Entry zero = calc::readEntry(QStringLiteral("1/0"), EntryStyle::Fraction);
    EXPECT_EQ(zero.fault, EntryFault::ZeroDenominator);
    EXPECT_EQ(calc::entryFaultMessage(zero, QStringLiteral("利率欄位"), QStringLiteral("1/0")),
              "利率欄位的分母不得為0!");
}

TEST(ReadEntry, AZeroDenominatorIsToldApartFromAnOverflowingQuotient)
{
    struct Case {
        const char* text;
        EntryFault fault;
        const char* message;
    };
    // A zero denominator, negative zero included, is told apart from a finite division whose
    // quotient passes the largest double, such as 1e308 / 0.5. A quotient that shrinks towards
    // zero, such as 1e-308 / 1e308, is no fault.
    const Case cases[] = {
        {"1/0", EntryFault::ZeroDenominator, "利率欄位的分母不得為0!"},
        {"0/-0", EntryFault::ZeroDenominator, "利率欄位的分母不得為0!"},
        {"1e308/1e-308", EntryFault::Overflow, "利率欄位的分數超出可計算的範圍!"},
        {"-1e300/1e-10", EntryFault::Overflow, "利率欄位的分數超出可計算的範圍!"},
        {"1e308/0.5", EntryFault::Overflow, "利率欄位的分數超出可計算的範圍!"},
        {"1e308/2", EntryFault::None, ""},
        {"1e-308/1e308", EntryFault::None, ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const calc::Entry entry = calc::readEntry(text, EntryStyle::Fraction);
        EXPECT_EQ(entry.fault, c.fault) << c.text;
        EXPECT_EQ(calc::entryFaultMessage(entry, QStringLiteral("利率欄位"), text), QString::fromUtf8(c.message))
            << c.text;
    }
}

}  // namespace
