/*
 * Checks that indicator computations with periods from 1 up to the int limit start each column at
 * the first row its window allows. They must write nothing where a window cannot end inside the
 * table, and never leave nan or inf text in a cell. Each test fills a table with load and
 * wavingBars, runs single Calc methods or computeIndicators, and reads back first filled rows
 * through firstFilledRow and expectFirstRows.
 */
#include "indicators/indicator_compute.h"
#include "indicators/quote_columns.h"
#include "tests/indicators/quote_table_fixture.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Closes that rise and fall, so that every indicator moves; highs and lows around them.
Bars wavingBars(int rows)
{
    Bars bars;
    for (int i = 0; i < rows; ++i) {
        // The two cycles of 7 and 3 repeat together every 21 rows: row 0 gives 50, row 1 gives
        // 50.5, row 2 gives 51 and row 7 gives 49.5, so closes both rise and fall.
        const double close = 50 + (i % 7) - (i % 3) * 0.5;
        bars.close.push_back(close);
        bars.high.push_back(close + 1);
        bars.low.push_back(close - 1);
        // Volumes cycle through 100 to 104, so volume-based columns see changes too.
        bars.volume.push_back(100 + i % 5);
    }
    return bars;
}

// The first row of a column that holds a value, or 0 when none does.
int firstFilledRow(const QuoteTable& t, int col)
{
    // Row 0 is skipped because it holds the column headings, such as the LongEMA heading checked
    // below.
    for (int row = 1; row <= t.lastRow(); ++row)
        if (!t.cell(col, row).isEmpty()) return row;
    return 0;
}

// The first and second periods passed to CalcMTMAverage, in that order.
struct AverageBounds {
    int m;
    int s;
};

class MTMAverageBounds : public ::testing::TestWithParam<AverageBounds> {};

// The first full window would end beyond the int range: nothing is averaged, and
// no row outside the table is read.
TEST_P(MTMAverageBounds, PeriodsNearTheIntLimitWriteNothing)
{
    QuoteTable t;
    load(t, wavingBars(40));
    t.CalcMTM(3, quotecol::MTM);
    t.CalcMTMAverage(GetParam().m, GetParam().s, quotecol::MTMAverage);
    EXPECT_EQ(firstFilledRow(t, quotecol::MTMAverage), 0);
    EXPECT_EQ(firstFilledRow(t, quotecol::OSCAverage), 0);
}

// The first window ends at row m + s - 1, as the next test shows. For 2 and 40 that is row 41, one
// past the 40 rows. For 1073741825 twice it is 2147483649, beyond INT_MAX, so that sum cannot be
// formed in int.
INSTANTIATE_TEST_SUITE_P(Cases, MTMAverageBounds,
                         ::testing::Values(AverageBounds{INT_MAX, 12}, AverageBounds{1073741825, 1073741825},
                                           AverageBounds{12, INT_MAX}, AverageBounds{INT_MAX, INT_MAX},
                                           AverageBounds{2, 40}, AverageBounds{40, 2}));

TEST(PeriodBounds, TheMTMAverageWhoseWindowEndsAtTheLastRowFillsThatRowAlone)
{
    QuoteTable t;
    load(t, wavingBars(40));
    t.CalcMTM(3, quotecol::MTM);
    // 38 + 3 - 1 = 40, the last row, so only row 40 can be filled.
    t.CalcMTMAverage(38, 3, quotecol::MTMAverage);
    EXPECT_EQ(firstFilledRow(t, quotecol::MTMAverage), 40);

    QuoteTable u;
    load(u, wavingBars(40));
    u.CalcMTM(3, quotecol::MTM);
    u.CalcMTMAverage(1, 40, quotecol::MTMAverage);
    EXPECT_EQ(firstFilledRow(u, quotecol::MTMAverage), 40);
    // With a first period of 1 the average covers a single momentum value, so it equals the MTM
    // cell of the same row.
    EXPECT_EQ(u.cell(quotecol::MTMAverage, 40), u.cell(quotecol::MTM, 40));
}

TEST(PeriodBounds, MACDPeriodsNearTheIntLimitStartNoLineTheyCannotReach)
{
    QuoteTable t;
    load(t, wavingBars(40));
    t.CalcMACD(1, INT_MAX, quotecol::MACDBase, 9);
    // The heading names the long period even though no row can reach it.
    EXPECT_EQ(t.cell(quotecol::LongEMA, 0), QString::number(INT_MAX) + QStringLiteral("EMA"));
    // The typical price takes no period, so it fills from row 1 whatever the periods are.
    EXPECT_EQ(firstFilledRow(t, quotecol::TypicalPrice), 1);
    EXPECT_EQ(firstFilledRow(t, quotecol::DIF), 0);

    // A signal period at the limit: DIF from the long period on, no signal line.
    QuoteTable u;
    load(u, wavingBars(40));
    u.CalcMACD(1, 2, quotecol::MACDBase, INT_MAX);
    // With a long period of 2, DIF starts at row 2. The signal line built on it would need INT_MAX
    // DIF rows, so MACD and MACDBar stay empty.
    EXPECT_EQ(firstFilledRow(u, quotecol::DIF), 2);
    EXPECT_EQ(firstFilledRow(u, quotecol::MACD), 0);
    EXPECT_EQ(firstFilledRow(u, quotecol::MACDBar), 0);
}

// Every column the computations write, with the row its first value stands in for
// the periods given.
struct FirstRows {
    int column;
    int row;
};

void expectFirstRows(const QuoteTable& t, std::initializer_list<FirstRows> expected)
{
    for (const FirstRows& e : expected) EXPECT_EQ(firstFilledRow(t, e.column), e.row) << "column " << e.column;
    // Every one of the 43 columns is scanned except the date, whose text is not a number. Any
    // "nan" or "inf" in a cell's text fails at once.
    for (int col = 0; col < 43; ++col)
        for (int row = 1; row <= t.lastRow(); ++row) {
            const QString text = t.cell(col, row);
            if (col == quotecol::Date || text.isEmpty()) continue;
            ASSERT_FALSE(text.contains(QLatin1String("nan")) || text.contains(QLatin1String("inf")))
                << col << " " << row << " " << text.toStdString();
        }
}

IndicatorPeriods everyPeriod(int period, int shortEma, int longEma)
{
    IndicatorPeriods p;
    // Each listed period field is reached through its member pointer and set to the one period.
    // The two EMA periods are then overridden because MACD needs its short and long periods to
    // differ.
    for (const IndicatorPeriodField& f : kIndicatorPeriodFields) p.*f.member = period;
    p.EMA1 = shortEma;
    p.EMA2 = longEma;
    return p;
}

TEST(PeriodBounds, EveryPeriodAtOneComputesFromTheFirstRows)
{
    QuoteTable t;
    load(t, wavingBars(30));
    computeIndicators(t, kEveryIndicator, everyPeriod(1, 1, 2));
    expectFirstRows(t, {{quotecol::MA1, 1},
                        {quotecol::MA6, 1},
                        {quotecol::VolumeMA3, 1},
                        {quotecol::RSV, 1},
                        {quotecol::K, 1},
                        {quotecol::RSI1, 2},
                        {quotecol::Bias, 1},
                        {quotecol::Williams, 1},
                        {quotecol::MTM, 1},
                        {quotecol::MTMAverage, 1},
                        {quotecol::SAR, 1},
                        {quotecol::ShortEMA, 1},
                        {quotecol::DIF, 2},
                        {quotecol::MACD, 10},
                        {quotecol::OBV, 1}});
}

TEST(PeriodBounds, TheLongestPeriodsComputeAtTheirFirstRowAndNoFurther)
{
    QuoteTable t;
    load(t, wavingBars(10000));
    computeIndicators(t, kEveryIndicator,
                      everyPeriod(kMaxIndicatorPeriod, kMaxIndicatorPeriod - 1, kMaxIndicatorPeriod));
    // The MTM average needs 9999 momentum rows from row 9999: more than the table holds.
    expectFirstRows(t, {{quotecol::MA1, 9999},
                        {quotecol::MA6, 9999},
                        {quotecol::VolumeMA3, 9999},
                        {quotecol::RSV, 9999},
                        {quotecol::D, 9999},
                        {quotecol::RSI2, 10000},
                        {quotecol::Bias, 9999},
                        {quotecol::Williams, 9999},
                        {quotecol::MTM, 9999},
                        {quotecol::MTMAverage, 0},
                        {quotecol::SAR, 9999},
                        {quotecol::ShortEMA, 9998},
                        {quotecol::DIF, 9999},
                        {quotecol::MACD, 0},
                        {quotecol::OBV, 1}});
    // The same periods on a shorter table than they need give nothing.
    QuoteTable shorter;
    // 800 rows are far fewer than these periods need, so only columns that take no period
    // (TypicalPrice, OBV) get values.
    load(shorter, wavingBars(800));
    computeIndicators(shorter, kEveryIndicator,
                      everyPeriod(kMaxIndicatorPeriod, kMaxIndicatorPeriod - 1, kMaxIndicatorPeriod));
    expectFirstRows(shorter, {{quotecol::MA1, 0},
                              {quotecol::RSV, 0},
                              {quotecol::MTM, 0},
                              {quotecol::DIF, 0},
                              {quotecol::TypicalPrice, 1},
                              {quotecol::OBV, 1}});
}

}  // namespace
