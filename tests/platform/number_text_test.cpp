#include "platform/number_text.h"

#include <QLocale>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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
                         ::testing::Values(FixedCase{0.125, 2, "0.13"},  // exact tie: away from zero
                                           FixedCase{-0.125, 2, "-0.13"},
                                           FixedCase{1.005, 2, "1.00"},                     // 1.00499999999999989...
                                           FixedCase{2.675, 2, "2.67"},                     // 2.67499999999999982...
                                           FixedCase{0.5, 0, "1"}, FixedCase{2.5, 0, "3"},  // printf would give "2"
                                           FixedCase{-0.001, 2, "0.00"},                    // no "-0.00"
                                           FixedCase{12345678.9, 2, "12345678.90"},         // no grouping
                                           FixedCase{0.0, 2, "0.00"},
                                           FixedCase{99.995, 2, "100.00"},  // 99.99500000000000454...
                                           FixedCase{1e-300, 2, "0.00"}, FixedCase{123.456, 1, "123.5"},
                                           // 5e33 is 4999999999999999727876154935214080 exactly: its
                                           // digits times 10^5 need more than 128 bits
                                           FixedCase{5e33, 5, "4999999999999999727876154935214080.00000"},
                                           FixedCase{-1e30, 9, "-1000000000000000019884624838656.000000000"}));

TEST_P(FixedFormat, TheBufferFormWritesTheSameText)
{
    const FixedCase c = GetParam();
    char text[numtext::kTextCapacity];
    EXPECT_EQ(std::string(text, numtext::formatFixed(c.value, c.decimals, text)), c.text);
}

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

// What "%.15g" writes, by the standard library: the reference for shortest.
std::string fifteenDigits(double value)
{
    char text[64];
    const auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return std::string(text, res.ptr);
}

std::string shortestText(double value)
{
    char text[numtext::kTextCapacity];
    return std::string(text, numtext::shortest(value, text));
}

TEST(NumberText, ShortestMatchesFifteenSignificantDigits)
{
    // Exact ties at the sixteenth digit go to the even digit (1.000030517578125 is
    // 1 + 2^-15), a rounding that carries into a new digit moves the exponent, and
    // the plain form ends where the exponent form begins.
    const double values[] = {1.000030517578125,
                             1.000091552734375,
                             9.999999999999999,
                             99999.99999999999,
                             999999999999999.9,
                             1e15,
                             1e14,
                             0.0001,
                             0.00009999999999999999,
                             1e-5,
                             12.3456789012345678,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             2.0 / 3.0 * 100,
                             5e-324,
                             1.79769313486231e308};
    for (const double v : values) {
        EXPECT_EQ(shortestText(v), fifteenDigits(v)) << v;
        EXPECT_EQ(shortestText(-v), fifteenDigits(-v)) << -v;
    }
    EXPECT_EQ(shortestText(1.000030517578125), "1.00003051757812");
    EXPECT_EQ(shortestText(1.000091552734375), "1.00009155273438");

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200000; ++i) {
        const double v = unit(random) * std::pow(10.0, unit(random) * 24 - 8);
        ASSERT_EQ(shortestText(v), fifteenDigits(v)) << v;
    }
}

// The largest doubles: fifteen digits rounded to nearest would read as no number
// ("1.79769313486232e+308" lies past the largest double), so their text is the
// largest fifteen-digit one below; every text here reads back within fifteen digits.
TEST(NumberText, TheLargestDoublesHaveATextThatReadsBack)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    const struct {
        double value;
        const char* text;
    } cases[] = {{kMax, "1.79769313486231e+308"},
                 {-kMax, "-1.79769313486231e+308"},
                 {std::nextafter(kMax, 0.0), "1.79769313486231e+308"},
                 {1.797693134862315e308, "1.79769313486231e+308"},  // the first to round past
                 {1.79769313486231e308, "1.79769313486231e+308"},
                 {1.7976931348623e308, "1.7976931348623e+308"},
                 {1e308, "1e+308"},
                 {std::numeric_limits<double>::min(), "2.2250738585072e-308"},
                 {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shortestText(c.value), c.text) << c.value;
        EXPECT_EQ(numtext::shortest(c.value).toStdString(), c.text) << c.value;
        const std::optional<double> read = numtext::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_TRUE(std::isfinite(*read)) << c.text;
        EXPECT_LE(std::fabs(*read - c.value), std::fabs(c.value) * 1e-14) << c.text;
        EXPECT_EQ(numtext::shortestValue(c.value), read) << c.text;
    }
}

TEST(NumberText, TheBufferFormsWriteNothingForANonNumber)
{
    char text[numtext::kTextCapacity];
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(numtext::formatFixed(v, 2, text), 0u);
        EXPECT_EQ(numtext::shortest(v, text), 0u);
        EXPECT_TRUE(numtext::formatFixed(v, 2).isNull());
        EXPECT_TRUE(numtext::shortest(v).isNull());
    }
    EXPECT_EQ(shortestText(-0.0), "0");
}

TEST(NumberText, ParseUtf8AgreesWithParse)
{
    const char* texts[] = {" 12.5 ",
                           "-4.5",
                           "+3",
                           "1e3",
                           ".5",
                           "5.",
                           "-0.00",
                           "007",
                           "\t1.25\n",
                           "0.1000000000000000055511151231257827",
                           "123456789012345678901234567890.5",
                           "9007199254740993",
                           "1.7976931348623157e308",
                           "",
                           " ",
                           "1,000",
                           "inf",
                           "nan",
                           "0x10",
                           "1e",
                           "--1",
                           "1.2.3",
                           "12a",
                           "+-1",
                           "1 2",
                           "\u3000 12.5\u00a0",
                           "１２",
                           "12\u00e9"};
    for (const char* text : texts) {
        const std::optional<double> expected = numtext::parse(QString::fromUtf8(text));
        const std::optional<double> actual = numtext::parseUtf8(text);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << text;
        if (expected) {
            EXPECT_EQ(*actual, *expected) << text;
        }
    }
    EXPECT_EQ(numtext::parseUtf8("\u3000 12.5\u00a0"), 12.5);
    EXPECT_EQ(numtext::parseUtf8Or("12a", -1), -1);
    EXPECT_TRUE(std::signbit(*numtext::parseUtf8("-0.00")));
}

TEST(NumberText, ParseReadsEveryDigitTextAsTheNearestDouble)
{
    // Texts of up to 19 digits, the program's own forms among them, against the
    // standard library's correctly rounded reading.
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string text;
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        text.insert(random() % (text.size() + 1), 1, '.');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(numtext::parseUtf8(text), expected) << text;
        ASSERT_EQ(numtext::parseUtf8("-" + text), -expected) << text;
    }
}

// The same double, told apart from its negative zero.
bool sameBits(std::optional<double> a, std::optional<double> b)
{
    if (a.has_value() != b.has_value()) return false;
    return !a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

// A read-back number as the reading of a text gives it: NaN, the read-back of an
// empty text, is no number.
std::optional<double> asRead(double readBack)
{
    if (std::isnan(readBack)) return std::nullopt;
    return readBack;
}

// Values of every kind a cell may be given: prices and indicator values around
// every rounding edge, exact ties, negatives and their zeros, the tiny and the huge,
// and doubles of any bit pattern.
std::vector<double> awkwardValues()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.125,
                                  -0.125,
                                  1.005,
                                  2.675,
                                  -0.001,
                                  -0.005,
                                  0.005,
                                  99.995,
                                  1e-300,
                                  5e-324,
                                  1e15,
                                  1e14,
                                  0.0001,
                                  1e-5,
                                  9.999999999999999,
                                  4503599627370497.5,
                                  90071992547409.93,
                                  1e22,
                                  5e33,
                                  -1e30,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 100000; ++i) {
        const double magnitude = unit(random) * std::pow(10.0, unit(random) * 36 - 12);
        values.push_back(i % 2 ? magnitude : -magnitude);
        // Two-decimal prices as the database gives them, and halves of a cent.
        const double cents = std::floor(unit(random) * 1e7);
        values.push_back(cents / 100);
        values.push_back((cents + 0.5) / 100);
        values.push_back(std::bit_cast<double>(random()));
    }
    return values;
}

TEST(NumberText, ValuesReadAsTheirTextsWithoutMakingThem)
{
    for (const double v : awkwardValues()) {
        for (int decimals = 0; decimals <= 9; ++decimals) {
            char text[numtext::kTextCapacity];
            const std::string_view fixed(text, numtext::formatFixed(v, decimals, text));
            const std::optional<double> read = asRead(numtext::fixedValue(v, decimals));
            ASSERT_TRUE(sameBits(read, numtext::parseUtf8(fixed))) << v << " " << decimals;
            // What it reads as has the same text again: it may stand in for the value.
            if (read) {
                ASSERT_EQ(numtext::formatFixed(*read, decimals), numtext::formatFixed(v, decimals)) << v;
            }
        }
        const std::optional<double> read = asRead(numtext::shortestValue(v));
        ASSERT_TRUE(sameBits(read, numtext::parseUtf8(shortestText(v)))) << v;
        if (read) {
            ASSERT_EQ(shortestText(*read), shortestText(v)) << v;
        }
        ASSERT_TRUE(
            sameBits(numtext::roundTo(v, 2), numtext::parseUtf8Or(numtext::formatFixed(v, 2).toStdString(), 0)));
    }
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

namespace {

// roundTo gives back a value that is already the nearest double to a number of
// its places without formatting it; every result must still be the formatted text
// read back: prices on the cent, halves, values between cents, large and negative.
TEST(RoundTo, IsTheFormattedTextReadBack)
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<long long> cents(-100000000, 100000000);
    std::uniform_real_distribution<double> any(-2e9, 2e9);
    std::vector<double> values{0.125, 1.005, -1.005, 2.675, 0.0, -0.0, 999999999.995, 1e9, 5e-324, 0.1 + 0.2};
    for (int i = 0; i < 20000; ++i) {
        const double c = static_cast<double>(cents(rng));
        values.push_back(c / 100);          // on the cent
        values.push_back(c / 1000);         // a mill between cents
        values.push_back((c + 0.5) / 100);  // halfway
        values.push_back(any(rng));
    }
    for (const double v : values)
        for (int decimals : {0, 1, 2, 3, 6, 9}) {
            const double expected = numtext::parseOr(numtext::formatFixed(v, decimals), 0.0);
            const double got = numtext::roundTo(v, decimals);
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << v << " " << decimals;
            EXPECT_EQ(got, expected) << std::to_string(v) << " " << decimals;
        }
}

}  // namespace

namespace {

// Whole cents have a text of their own making; it must be the "%.15g" text, the
// same as every other value's ("%.15g" without its locale).
TEST(Shortest, WholeCentsAreTheirFifteenDigitText)
{
    std::mt19937 rng(23);
    std::uniform_int_distribution<long long> cents(-99999999999LL, 99999999999LL);
    std::vector<double> values{0.01, -0.01, 0.1, 0.5, -0.5, 1, 10, 12.3, 999999999.99, -999999999.99, 1e9, 1234.5};
    for (int i = 0; i < 50000; ++i) values.push_back(static_cast<double>(cents(rng)) / 100);
    for (const double v : values) {
        char expected[64];
        const auto end = std::to_chars(expected, expected + sizeof expected, v, std::chars_format::general, 15).ptr;
        EXPECT_EQ(numtext::shortest(v).toStdString(), std::string(expected, end)) << v;
    }
}

}  // namespace

namespace {

// Values on a whole unit of their last place are written without the exact
// scaling; the text must be the correctly rounded fixed text all the same.
TEST(FixedFormat, WholeUnitsOfTheLastPlaceAreTheirFixedText)
{
    std::mt19937 rng(29);
    std::uniform_int_distribution<long long> units(-99999999999LL, 99999999999LL);
    const double scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    for (int i = 0; i < 30000; ++i) {
        const long long u = i < 200 ? i - 100 : units(rng);
        for (int decimals = 0; decimals <= 6; ++decimals) {
            for (const double v : {u / scales[decimals], (u + 0.3) / scales[decimals]}) {  // on a unit, between units
                char expected[400];
                const auto end =
                    std::to_chars(expected, expected + sizeof expected, v, std::chars_format::fixed, decimals).ptr;
                std::string text(expected, end);
                if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-')
                    text.erase(0, 1);  // no "-0.00"
                EXPECT_EQ(numtext::formatFixed(v, decimals).toStdString(), text) << u << " " << decimals;
            }
        }
    }
    EXPECT_EQ(numtext::formatFixed(-0.0, 2), "0.00");
    EXPECT_EQ(numtext::formatFixed(-0.004, 2), "0.00");
    EXPECT_EQ(numtext::formatFixed(0.05, 2), "0.05");
    EXPECT_EQ(numtext::formatFixed(-12.3, 2), "-12.30");
}

}  // namespace
