#include "tests/indicators/quote_table_fixture.h"

#include "indicators/close_change.h"
#include "indicators/indicator_compute.h"
#include "indicators/quote_columns.h"
#include "platform/number_text.h"
#include "tests/support/random_series.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

struct ChangeCase {
    double previous;
    double close;
    const char* text;
};

class ChangeText : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeText, ComparesTheWrittenCloses)
{
    QuoteTable t;
    t.AddQuoteRow(1, "2024/01/02", 1, GetParam().previous, 1, 1, 1);
    t.AddQuoteRow(2, "2024/01/03", 1, GetParam().close, 1, 1, 1);
    EXPECT_EQ(t.cell(6, 2), GetParam().text);
    // The number the cell reads as, worked out from the written closes without a
    // cell, is the cell's.
    const std::optional<double> read = t.value(6, 2);
    const double held = closeChangeRead(*t.value(2, 1), *t.value(2, 2));
    ASSERT_EQ(read.has_value(), !std::isnan(held));
    if (read) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(held));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeText,
                         ::testing::Values(ChangeCase{10.00, 10.25, "+2.50"}, ChangeCase{10.00, 9.75, "-2.50"},
                                           ChangeCase{10.00, 10.00, " 0.00"}, ChangeCase{10.00, 10.004, " 0.00"},
                                           ChangeCase{11, 10.5, "-4.55"},
                                           // a zero close has no percentage: no change is stated
                                           ChangeCase{0, 10, ""},
                                           // below a negative close the size's own sign follows the sign
                                           ChangeCase{-2, -1, "+-50.00"}, ChangeCase{-2, -3, "--50.00"},
                                           ChangeCase{-10, 0, "+-100.00"}));

TEST(AddQuoteRow, WritesTheBarInTheTwoDecimalForm)
{
    QuoteTable t;
    t.AddQuoteRow(1, "2024/01/02", 10.004, 10.005, 11.5, 9, 12345);
    EXPECT_EQ(t.lastRow(), 1);
    EXPECT_EQ(t.cell(0, 1), "2024/01/02");
    EXPECT_EQ(columnTexts(t, 0, 1, 1), QStringList{"2024/01/02"});
    EXPECT_EQ(t.cell(1, 1), "10.00");
    EXPECT_EQ(t.cell(3, 1), "11.50");
    EXPECT_EQ(t.cell(4, 1), "9.00");
    EXPECT_EQ(t.cell(5, 1), "12345.00");
    EXPECT_EQ(t.cell(6, 1), "");
    EXPECT_EQ(t.cell(7, 1), "");
    EXPECT_EQ(t.value(5, 1), 12345.0);
    EXPECT_EQ(t.value(6, 1), std::nullopt);
}

TEST(AddQuoteRow, ANewLoadLeavesNothingOfThePreviousStock)
{
    QuoteTable t;
    Bars first;
    for (int i = 0; i < 300; ++i) first.close.push_back(50 + (i % 7));
    load(t, first);
    t.CalcKD(9, 3);
    t.CalcMACD(12, 26, 26, 9);
    t.CalcPriceMA(5, 8);
    t.CalcBias(12, 16);
    t.CalcOBV(32);
    t.CalcVolumeMA(20, 42);
    ASSERT_FALSE(t.cell(30, 200).isEmpty());

    Bars second;
    for (int i = 0; i < 200; ++i) second.close.push_back(20);
    load(t, second);
    EXPECT_EQ(t.lastRow(), 200);
    EXPECT_EQ(t.cell(2, 201), "");
    for (int row = 1; row <= 200; ++row) {
        for (int col = 7; col <= QuoteTable::kColumns; ++col) ASSERT_EQ(t.cell(col, row), "") << col << "," << row;
        ASSERT_EQ(t.cell(2, row), "20.00");
    }
    // The headings stay with the grid.
    EXPECT_EQ(t.cell(30, 0), "MACD");
}

TEST(AddQuoteRow, ALaterRowDropsTheRowsAfterIt)
{
    QuoteTable t;
    load(t, {{10, 11, 12, 13}});
    t.AddQuoteRow(2, "2024/02/01", 9, 9, 9, 9, 9);
    EXPECT_EQ(t.lastRow(), 2);
    EXPECT_EQ(t.cell(6, 2), "-10.00");
}

TEST(QuoteTable, EveryCellReadsAsItsText)
{
    // Computed cells keep numbers, and readers take the number without the text:
    // it must be the number the text gives, in every column of awkward series.
    QuoteTable t;
    const IndicatorPeriods periods;
    for (int index = 0; index < 60; ++index) {
        const std::vector<SeriesBar> bars = randomSeries(index);
        for (std::size_t i = 0; i < bars.size(); ++i)
            t.AddQuoteRow(static_cast<int>(i) + 1, QStringLiteral("2024/01/02"), bars[i].open, bars[i].close,
                          bars[i].high, bars[i].low, bars[i].volume);
        computeIndicators(t, kEveryIndicator, periods);
        for (int row = 0; row <= t.lastRow(); ++row)
            for (int col = 0; col <= QuoteTable::kColumns; ++col) {
                const std::optional<double> read = t.value(col, row);
                const std::optional<double> text = numtext::parse(t.cell(col, row));
                ASSERT_EQ(read.has_value(), text.has_value()) << index << ": " << col << "," << row;
                if (read) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*text))
                        << index << ": " << col << "," << row << " " << t.cell(col, row).toStdString();
                }
            }
    }
}

// Every cell of the columns from `firstCol` on reads as the expected sheet's, as
// text and as number, and the KD extremes are the same.
void expectSameSheets(const QuoteTable& sheet, const QuoteTable& expected, int firstCol)
{
    ASSERT_EQ(sheet.lastRow(), expected.lastRow());
    for (int row = 0; row <= expected.lastRow(); ++row)
        for (int col = firstCol; col <= QuoteTable::kColumns; ++col) {
            const std::optional<double> read = sheet.value(col, row);
            const std::optional<double> wanted = expected.value(col, row);
            ASSERT_EQ(read.has_value(), wanted.has_value()) << col << "," << row;
            if (read) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*wanted))
                    << col << "," << row;
            }
            ASSERT_EQ(sheet.cell(col, row), expected.cell(col, row)) << col << "," << row;
        }
    ASSERT_EQ(sheet.KDMax, expected.KDMax);
    ASSERT_EQ(sheet.KDMin, expected.KDMin);
}

// Bars whose prices are rounded already, as a chart's and a scan's are, are kept as
// they are read; every cell of every column, K and D, the MACD block and the changes
// at their rounding boundaries included, must then read, as text and as a number,
// as the cells of the same bars written as any bar is.
TEST(QuoteTable, RoundedBarsReadAsAnyBars)
{
    QuoteTable any;
    QuoteTable rounded;
    const IndicatorPeriods periods;
    for (int index = 0; index < 60; ++index) {
        const std::vector<SeriesBar> bars = randomSeries(index);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const auto row = static_cast<int>(i) + 1;
            const auto price = [](double v) { return numtext::roundTo(v, 2); };
            const SeriesBar& b = bars[i];
            any.AddQuoteRow(row, QStringLiteral("2024/01/02"), b.open, b.close, b.high, b.low, b.volume / 7);
            rounded.addRoundedQuoteRow(row, QStringLiteral("2024/01/02"), price(b.open), price(b.close), price(b.high),
                                       price(b.low), b.volume / 7);
        }
        computeIndicators(any, kEveryIndicator, periods);
        computeIndicators(rounded, kEveryIndicator, periods);
        SCOPED_TRACE(index);
        ASSERT_NO_FATAL_FAILURE(expectSameSheets(rounded, any, 0));
    }
}

// Every number of the sheet read one at a time and a column at once, with and
// without the signals' two decimals, bit for bit as the expected sheet's.
void expectSameNumbers(const QuoteTable& sheet, const QuoteTable& expected)
{
    ASSERT_EQ(sheet.lastRow(), expected.lastRow());
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    for (int col = 0; col <= QuoteTable::kColumns; ++col) {
        for (int row = 0; row <= expected.lastRow() + 1; ++row)
            ASSERT_TRUE(same(sheet.value(col, row).value_or(-1), expected.value(col, row).value_or(-1)))
                << col << "," << row;
        for (const std::optional<int> decimals : {std::optional<int>(), std::optional<int>(2)}) {
            std::vector<double> read(static_cast<std::size_t>(expected.lastRow()) + 2);
            std::vector<double> wanted(read.size());
            sheet.values(col, 0, read, -1, decimals);
            expected.values(col, 0, wanted, -1, decimals);
            for (std::size_t row = 0; row < read.size(); ++row)
                ASSERT_TRUE(same(read[row], wanted[row])) << col << "," << row << " decimals " << decimals.has_value();
        }
    }
}

// A worksheet whose bars are held as numbers computes every column from them as
// from the written cells of the same bars, and every reader finds its bars as
// theirs: the numbers before any cell is written, then, cell for cell, the texts
// (the grid has the held bars written) and the numbers again, and the same KD
// extremes. Only the dates, which are not held, stay empty.
TEST(QuoteTable, HeldBarsReadAsWrittenBars)
{
    QuoteTable written;
    QuoteTable held;
    const IndicatorPeriods periods;
    // Some of the series start with a zero close, which states no change.
    for (int index = 0; index < 60; ++index) {
        const std::vector<SeriesBar> bars = randomSeries(index);
        held.startHeldBars(static_cast<int>(bars.size()));
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const auto row = static_cast<int>(i) + 1;
            const auto price = [&](double v) { return index % 7 == 0 && i == 0 ? 0.0 : numtext::roundTo(v, 2); };
            const SeriesBar& b = bars[i];
            written.addRoundedQuoteRow(row, QStringLiteral("2024/01/02"), price(b.open), price(b.close), price(b.high),
                                       price(b.low), b.volume / 7);
            held.holdRoundedBar(row, price(b.open), price(b.close), price(b.high), price(b.low), b.volume / 7);
        }
        computeIndicators(written, kEveryIndicator, periods);
        computeIndicators(held, kEveryIndicator, periods);
        SCOPED_TRACE(index);
        ASSERT_NO_FATAL_FAILURE(expectSameNumbers(held, written));
        ASSERT_NO_FATAL_FAILURE(expectSameSheets(held, written, quotecol::Open));
        for (int row = 1; row <= held.lastRow(); ++row) ASSERT_EQ(held.cell(quotecol::Date, row), QString()) << row;
    }
    // A bar written as any bar ends the holding: its cells are read again.
    held.addRoundedQuoteRow(1, QStringLiteral("2024/01/02"), 10, 10, 10, 10, 100);
    held.addRoundedQuoteRow(2, QStringLiteral("2024/01/03"), 11, 11, 11, 11, 100);
    held.CalcPriceMA(2, quotecol::MA1);
    EXPECT_EQ(held.cell(quotecol::MA1, 2), QStringLiteral("10.5"));
    // A later row written so keeps the bars held before it, now in their cells.
    held.startHeldBars(2);
    held.holdRoundedBar(1, 10, 10, 10, 10, 100);
    held.addRoundedQuoteRow(2, QStringLiteral("2024/01/03"), 11, 11, 11, 11, 100);
    held.CalcPriceMA(2, quotecol::MA1);
    EXPECT_EQ(held.cell(quotecol::MA1, 2), QStringLiteral("10.5"));
    EXPECT_EQ(held.cell(quotecol::Change, 2), QStringLiteral("+10.00"));
}

TEST(QuoteTableGlobal, IsOneTable)
{
    EXPECT_EQ(&quoteTable(), &quoteTable());
    EXPECT_EQ(quoteTable().grid().maxCols(), QuoteTable::kColumns);
}

}  // namespace
