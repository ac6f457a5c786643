#include "number_text.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

class FixedFormat : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedFormat, RoundsTheExactValueHalvesAwayFromZero)
{
    const FixedCase c = GetParam();
    EXPECT_EQ(numtext::formatFixed(c.value, c.decimals).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedFormat,
                         ::testing::Values(FixedCase{0.125, 2, "0.13"},      // exact tie: away from zero
                                           FixedCase{-0.125, 2, "-0.13"},
                                           FixedCase{1.005, 2, "1.00"},      // 1.00499999999999989...
                                           FixedCase{2.675, 2, "2.67"},      // 2.67499999999999982...
                                           FixedCase{0.5, 0, "1"},
                                           FixedCase{2.5, 0, "3"},           // printf would give "2"
                                           FixedCase{-0.001, 2, "0.00"},     // no "-0.00"
                                           FixedCase{12345678.9, 2, "12345678.90"},  // no grouping
                                           FixedCase{0.0, 2, "0.00"},
                                           FixedCase{99.995, 2, "100.00"},   // 99.99500000000000454...
                                           FixedCase{1e-300, 2, "0.00"},
                                           FixedCase{123.456, 1, "123.5"}));

TEST(NumberText, ShortestHasAtMostFifteenDigits)
{
    EXPECT_EQ(numtext::shortest(0.1 + 0.2), "0.3");
    EXPECT_EQ(numtext::shortest(12.0), "12");
    EXPECT_EQ(numtext::shortest(-4.5), "-4.5");
    EXPECT_EQ(numtext::shortest(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(numtext::shortest(0.0), "0");
}

TEST(NumberText, ParseIsStrict)
{
    EXPECT_EQ(numtext::parse(" 12.5 "), 12.5);
    EXPECT_EQ(numtext::parse("-4.5"), -4.5);
    EXPECT_EQ(numtext::parse("+3"), 3.0);
    EXPECT_EQ(numtext::parse("1e3"), 1000.0);
    EXPECT_EQ(numtext::parse(".5"), 0.5);
    for (const char* bad : {"", " ", "1,000", "inf", "nan", "0x10", "1e", "--1", "1.2.3", "12a", "+-1", "1 2"})
        EXPECT_FALSE(numtext::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(NumberText, IndependentOfTheLocale)
{
    // Qt applications adopt the user's locale for the C library; a decimal comma there
    // must not reach the program's texts.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(numtext::formatFixed(1234.5, 2), "1234.50");
    EXPECT_EQ(numtext::shortest(0.25), "0.25");
    EXPECT_EQ(numtext::parse("0.25"), 0.25);
    EXPECT_FALSE(numtext::parse("0,25").has_value());
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
