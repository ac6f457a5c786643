#include "tests/indicators/quote_table_fixture.h"

#include "indicators/quote_columns.h"
#include "platform/number_text.h"

#include <gtest/gtest.h>

namespace {

// The worked six-bar table: changes +10.00, -4.55, " 0.00", +9.52, -4.35.
const Bars kSixBars{{10, 11, 10.5, 10.5, 11.5, 11},
                    {10.5, 11.5, 11, 10.8, 12, 11.6},
                    {9.5, 10.4, 10.2, 10.1, 11, 10.7},
                    {100, 200, 150, 120, 300, 80}};

QuoteTable& loaded(QuoteTable& t, const Bars& bars)
{
    load(t, bars);
    return t;
}

TEST(CalcPriceMA, AveragesTheCloseFromThePeriodRowOn)
{
    QuoteTable t;
    loaded(t, {{10, 11, 12, 13, 14}}).CalcPriceMA(3, 8);
    EXPECT_EQ(columnTexts(t, 8, 1, 5), QStringList({"", "", "11", "12", "13"}));
}

TEST(CalcPriceMA, WritesTheShortestTextOfTheMean)
{
    QuoteTable t;
    loaded(t, {{10, 12, 15}}).CalcPriceMA(3, 17);
    EXPECT_EQ(t.cell(17, 3), "12.3333333333333");
}

TEST(Computations, ReadTheBarCellsAsTheyStandAtEachRun)
{
    // Rewritten bar cells, of the same length or not, are read afresh by the next run.
    QuoteTable t;
    loaded(t, {{10, 12, 15}, {}, {}, {100, 200, 300}}).CalcPriceMA(3, 8);
    t.CalcVolumeMA(3, 40);
    EXPECT_EQ(t.cell(8, 3), "12.3333333333333");
    t.grid().setCell(2, 3, QStringLiteral("16.00"));
    t.grid().setCellUtf8(5, 2, "500.00");
    t.CalcPriceMA(3, 8);
    t.CalcVolumeMA(3, 40);
    EXPECT_EQ(t.cell(8, 3), "12.6666666666667");
    EXPECT_EQ(t.cell(40, 3), "300");
    t.grid().setCell(2, 1, QStringLiteral("100.00"));
    t.CalcPriceMA(3, 8);
    EXPECT_EQ(t.cell(8, 3), "42.6666666666667");
}

TEST(CalcVolumeMA, AveragesTheVolume)
{
    QuoteTable t;
    loaded(t, kSixBars).CalcVolumeMA(2, 40);
    EXPECT_EQ(columnTexts(t, 40, 1, 6), QStringList({"", "150", "175", "135", "210", "190"}));
}

TEST(Computations, AShortTableGetsNoValues)
{
    QuoteTable t;
    loaded(t, {{10, 11}});
    t.CalcPriceMA(3, 8);
    t.CalcVolumeMA(3, 40);
    t.CalcMTM(3, 21);
    t.CalcWilliams(3, 20);
    t.CalcKD(3, 3);
    t.CalcRSI(3, 14);
    t.CalcBias(3, 16);
    t.CalcSAR(3, 25);
    for (int col = 7; col <= QuoteTable::kColumns; ++col)
        for (int row = 1; row <= 2; ++row) EXPECT_EQ(t.cell(col, row), "") << col << "," << row;
    // Headings written before the length check stay; KD writes its own only after it.
    EXPECT_EQ(t.cell(25, 0), "SAR");
    EXPECT_EQ(t.cell(11, 0), "");
}

TEST(CalcKD, SeedsAtFiftyAndSmoothsByThirds)
{
    QuoteTable t;
    loaded(t, {{10, 11, 12, 11, 13}, {11, 12, 13, 12, 14}, {9, 10, 11, 10, 12}}).CalcKD(3, 3);
    EXPECT_EQ(columnTexts(t, 11, 1, 5), QStringList({"", "", "75", "33.3333333333333", "75"}));
    EXPECT_EQ(columnTexts(t, 12, 1, 5), QStringList({"", "", "50", "44.4444444444444", "54.6296296296296"}));
    EXPECT_EQ(columnTexts(t, 13, 1, 5), QStringList({"", "", "50", "48.1481481481481", "50.3086419753086"}));
    EXPECT_EQ(numtext::shortest(t.KDMax), "54.6296296296296");
    EXPECT_EQ(t.KDMin, 25);
    EXPECT_EQ(t.cell(11, 0), "RSV");
    EXPECT_EQ(t.cell(12, 0), "K值");
    EXPECT_EQ(t.cell(13, 0), "D值");
}

// The table is shared by the windows' stocks in turn: a stock with fewer rows than
// the period has no K, no D and no range, not the range of the stock loaded before.
TEST(CalcKD, TooFewRowsForThePeriodLeaveNoRange)
{
    QuoteTable t;
    loaded(t, {{10, 11, 12, 11, 13}, {11, 12, 13, 12, 14}, {9, 10, 11, 10, 12}}).CalcKD(3, 3);
    ASSERT_GT(t.KDMax, t.KDMin);
    loaded(t, {{20, 21}, {22, 23}, {19, 20}}).CalcKD(3, 3);
    EXPECT_EQ(columnTexts(t, 12, 1, 2), QStringList({"", ""}));
    EXPECT_EQ(t.KDMax, 0);
    EXPECT_EQ(t.KDMin, 0);
}

TEST(CalcKD, AFlatWindowLeavesRsvEmptyAndCarriesKAndD)
{
    QuoteTable t;
    // Rows 3 and 4 have windows with one high and one low price: no range.
    loaded(t, {{10, 10, 10, 10, 11}, {10, 10, 10, 10, 12}, {10, 10, 10, 10, 10}}).CalcKD(2, 3);
    EXPECT_EQ(columnTexts(t, 11, 1, 5), QStringList({"", "", "", "", "50"}));
    EXPECT_EQ(columnTexts(t, 12, 1, 5), QStringList({"", "50", "50", "50", "50"}));
    EXPECT_EQ(columnTexts(t, 13, 1, 5), QStringList({"", "50", "50", "50", "50"}));
    EXPECT_EQ(t.KDMax, 50);
    EXPECT_EQ(t.KDMin, 50);
}

TEST(CalcKD, KAndDCarryOverAFlatStretchAfterTheyMoved)
{
    QuoteTable t;
    loaded(t, {{10, 11, 12, 12, 12}, {11, 12, 13, 12, 12}, {9, 10, 11, 12, 12}}).CalcKD(1, 3);
    // Row 1 seeds; row 2 RSV 50 keeps K 50; row 3 RSV 50; rows 4 and 5 are flat one-bar windows.
    EXPECT_EQ(columnTexts(t, 11, 1, 5), QStringList({"50", "50", "50", "", ""}));
    EXPECT_EQ(columnTexts(t, 12, 4, 5), QStringList({"50", "50"}));
}

TEST(CalcRSI, ReadsTheChangeTexts)
{
    QuoteTable t;
    loaded(t, kSixBars).CalcRSI(3, 14);
    EXPECT_EQ(columnTexts(t, 6, 2, 6), QStringList({"+10.00", "-4.55", " 0.00", "+9.52", "-4.35"}));
    EXPECT_EQ(columnTexts(t, 14, 1, 6), QStringList({"", "", "", "68.73", "84.22", "62.87"}));
    EXPECT_EQ(t.cell(14, 0), "RSI");
}

TEST(CalcRSI, WritesItsHeadingOnlyIntoColumn14)
{
    QuoteTable t;
    loaded(t, kSixBars);
    t.CalcRSI(3, 14);
    t.CalcRSI(2, 15);
    EXPECT_EQ(t.cell(15, 0), "");
    EXPECT_EQ(t.cell(14, 0), "RSI");
    EXPECT_FALSE(t.cell(15, 3).isEmpty());
    EXPECT_EQ(t.cell(15, 2), "");
}

TEST(CalcRSI, WithExactlyThePeriodInRowsWritesNothing)
{
    QuoteTable t;
    loaded(t, {{10, 11, 12}}).CalcRSI(3, 14);
    EXPECT_EQ(t.lastRow(), 3);
    EXPECT_EQ(columnTexts(t, 14, 1, 4), QStringList({"", "", "", ""}));
    EXPECT_EQ(t.grid().maxRows(), 3);
}

TEST(CalcRSI, NoRiseAndNoFallLeavesTheCellEmpty)
{
    QuoteTable t;
    loaded(t, {{10, 10, 10, 10, 11, 11}}).CalcRSI(2, 14);
    // Rows 3 and 4 have only unchanged days behind them; row 5's rise gives 100.
    EXPECT_EQ(columnTexts(t, 14, 1, 6), QStringList({"", "", "", "", "100.00", "100.00"}));
}

TEST(CalcBias, WritesTheAverageAndTheBias)
{
    QuoteTable t;
    loaded(t, kSixBars).CalcBias(3, 16);
    EXPECT_EQ(columnTexts(t, 16, 3, 6), QStringList({"0.00", "-1.56", "6.15", "0.00"}));
    EXPECT_EQ(columnTexts(t, 7, 1, 6), QStringList({"", "", "10.5", "10.6666666666667", "10.8333333333333", "11"}));
    EXPECT_EQ(t.cell(16, 0), "乖離率");
}

TEST(CalcMTM, ComparesWithTheCloseNMinusOneRowsBack)
{
    QuoteTable t;
    loaded(t, kSixBars).CalcMTM(3, 21);
    EXPECT_EQ(columnTexts(t, 21, 1, 6), QStringList({"", "", "0.50", "-0.50", "1.00", "0.50"}));
    EXPECT_EQ(columnTexts(t, 22, 1, 6), QStringList({"", "", "105.00", "95.45", "109.52", "104.76"}));
}

TEST(CalcMTMAverage, AveragesBothColumnsFromTheFirstFullWindow)
{
    QuoteTable t;
    loaded(t, kSixBars);
    t.CalcMTM(3, 21);
    t.CalcMTMAverage(2, 3, 23);
    // (0.50 - 0.50) / 2, (-0.50 + 1.00) / 2, (1.00 + 0.50) / 2
    EXPECT_EQ(columnTexts(t, 23, 1, 6), QStringList({"", "", "", "0.00", "0.25", "0.75"}));
    // The sums are binary: (105 + 95.45) / 2 is 100.22499..., (95.45 + 109.52) / 2 is 102.48499...
    EXPECT_EQ(columnTexts(t, 24, 4, 6), QStringList({"100.22", "102.48", "107.14"}));
}

TEST(CalcMTMAverage, NeedsTheFullFirstWindow)
{
    QuoteTable t;
    loaded(t, kSixBars);
    t.CalcMTM(3, 21);
    t.CalcMTMAverage(5, 3, 23);
    EXPECT_EQ(columnTexts(t, 23, 1, 6), QStringList({"", "", "", "", "", ""}));
}

TEST(CalcWilliams, RunsFromZeroToHundred)
{
    QuoteTable t;
    loaded(t, kSixBars).CalcWilliams(3, 20);
    EXPECT_EQ(columnTexts(t, 20, 1, 6), QStringList({"", "", "50.00", "71.43", "26.32", "52.63"}));
}

TEST(CalcWilliams, AFlatWindowLeavesTheCellEmpty)
{
    QuoteTable t;
    loaded(t, {{10, 10, 10, 11}}).CalcWilliams(2, 20);
    EXPECT_EQ(columnTexts(t, 20, 1, 4), QStringList({"", "", "", "0.00"}));
}

TEST(CalcSAR, FallsFromTheHighestHigh)
{
    QuoteTable t;
    loaded(t, kSixBars).CalcSAR(3, 25);
    EXPECT_EQ(columnTexts(t, 25, 1, 6), QStringList({"", "", "11.5", "11.47", "11.45", "11.44"}));
}

TEST(CalcSAR, EachNewLowRaisesTheFactor)
{
    QuoteTable t;
    // SAR 10; new low 8: factor 0.04, 10 - 1 x 0.04; new low 7: factor 0.06, 9.96 - 1.96 x 0.06.
    loaded(t, {{9.5, 9, 8}, {10, 10, 10}, {9, 8, 7}}).CalcSAR(1, 25);
    EXPECT_EQ(columnTexts(t, 25, 1, 3), QStringList({"10", "9.96", "9.84"}));
}

TEST(CalcSAR, TheFactorStopsAtTwoTenths)
{
    QuoteTable t;
    Bars bars;
    for (int i = 0; i < 16; ++i) {
        bars.close.push_back(100 - i);
        bars.high.push_back(100);
        bars.low.push_back(100 - i);
    }
    loaded(t, bars).CalcSAR(1, 25);
    // Every row is a new low: ten raises reach 0.2 and the factor stays there.
    double sar = 100;
    double factor = 0.02;
    for (int row = 2; row <= 16; ++row) {
        factor = std::min(factor + 0.02, 0.2);
        sar = sar - (sar - (100 - (row - 2))) * factor;
        EXPECT_EQ(t.cell(25, row), numtext::formatFixed(sar, 2)) << row;
    }
}

TEST(CalcOBV, SubtractsOnAnUnchangedClose)
{
    QuoteTable t;
    loaded(t, kSixBars).CalcOBV(32);
    EXPECT_EQ(columnTexts(t, 32, 1, 6), QStringList({"100.00", "300.00", "150.00", "30.00", "330.00", "250.00"}));
    EXPECT_EQ(t.cell(32, 0), "OBV");
}

// A rising line of typical prices 1, 2, 3, ...: each EMA trails it by a fixed lag
// (5.5 rows for 12, 12.5 for 26), so DIF is 7 from its first row on.
Bars risingLine(int rows)
{
    Bars bars;
    for (int i = 1; i <= rows; ++i) bars.close.push_back(i);
    return bars;
}

TEST(CalcMACD, FirstValuesOfTheDefaultPeriods)
{
    QuoteTable t;
    loaded(t, risingLine(40)).CalcMACD(12, 26, 26, 9);
    EXPECT_EQ(t.cell(26, 1), "1.00");
    EXPECT_EQ(columnTexts(t, 27, 11, 13), QStringList({"", "6.50", "7.50"}));
    EXPECT_EQ(columnTexts(t, 28, 25, 27), QStringList({"", "13.50", "14.50"}));
    EXPECT_EQ(columnTexts(t, 29, 25, 27), QStringList({"", "7.00", "7.00"}));
    EXPECT_EQ(columnTexts(t, 30, 33, 35), QStringList({"", "7.00", "7.00"}));
    EXPECT_EQ(columnTexts(t, 31, 33, 35), QStringList({"", "0.00", "0.00"}));
    EXPECT_EQ(QStringList({t.cell(26, 0), t.cell(27, 0), t.cell(28, 0), t.cell(29, 0), t.cell(30, 0), t.cell(31, 0)}),
              QStringList({"真實成本", "12EMA", "26EMA", "DIF", "MACD", "柱線"}));
}

TEST(CalcMACD, ThirtyThreeRowsHaveDifButNoSignal)
{
    QuoteTable t;
    loaded(t, risingLine(33)).CalcMACD(12, 26, 26, 9);
    for (int row = 26; row <= 33; ++row) EXPECT_EQ(t.cell(29, row), "7.00") << row;
    for (int row = 1; row <= 33; ++row) {
        EXPECT_EQ(t.cell(30, row), "");
        EXPECT_EQ(t.cell(31, row), "");
    }
}

TEST(CalcMACD, TheSignalLineFollowsTheDifTexts)
{
    QuoteTable t;
    // Short 1 and long 2 make the EMAs easy: E1 is the typical price itself.
    loaded(t, {{10, 12, 11, 14, 14}}).CalcMACD(1, 2, 26, 2);
    EXPECT_EQ(columnTexts(t, 27, 1, 5), QStringList({"10.00", "12.00", "11.00", "14.00", "14.00"}));
    // Long seed 11 at row 2, then E2 += (tp - E2) x 2/3: 11.0, 13.0, 13.666...
    EXPECT_EQ(columnTexts(t, 28, 1, 5), QStringList({"", "11.00", "11.00", "13.00", "13.67"}));
    EXPECT_EQ(columnTexts(t, 29, 1, 5), QStringList({"", "1.00", "0.00", "1.00", "0.33"}));
    // Signal seed: mean of DIF rows 2 and 3 = 0.5; then M += (DIF - M) x 2/3: 0.8333, 0.4978.
    EXPECT_EQ(columnTexts(t, 30, 1, 5), QStringList({"", "", "0.50", "0.83", "0.50"}));
    EXPECT_EQ(columnTexts(t, 31, 1, 5), QStringList({"", "", "-0.50", "0.17", "-0.17"}));
}

TEST(CalcMACD, ShortPeriodNotBelowLongWritesOnlyTheHeadings)
{
    QuoteTable t;
    loaded(t, risingLine(40)).CalcMACD(26, 12, 26, 9);
    EXPECT_EQ(t.cell(27, 0), "26EMA");
    for (int col = 26; col <= 31; ++col) EXPECT_EQ(t.cell(col, 30), "") << col;
}

TEST(CalcMACD, StopsAtTheFirstEmptyPrice)
{
    QuoteTable t;
    loaded(t, risingLine(40));
    t.grid().setCell(4, 5, QString());
    t.CalcMACD(2, 3, 26, 2);
    EXPECT_EQ(columnTexts(t, 26, 3, 6), QStringList({"3.00", "4.00", "", ""}));
    EXPECT_EQ(t.cell(27, 2), "");
}

TEST(Computations, NoCellEverHoldsANonNumber)
{
    QuoteTable t;
    Bars flat;
    for (int i = 0; i < 60; ++i) flat.close.push_back(i < 30 ? 10 : 10 + (i % 3));
    loaded(t, flat);
    t.CalcKD(9, 3);
    t.CalcRSI(6, 14);
    t.CalcRSI(12, 15);
    t.CalcWilliams(12, 20);
    t.CalcBias(12, 16);
    t.CalcMTM(12, 21);
    t.CalcMTMAverage(10, 12, 23);
    t.CalcSAR(6, 25);
    t.CalcMACD(12, 26, 26, 9);
    t.CalcOBV(32);
    for (int row = 1; row <= t.lastRow(); ++row)
        for (int col = 7; col <= QuoteTable::kColumns; ++col) {
            const QString text = t.cell(col, row);
            if (!text.isEmpty()) {
                ASSERT_TRUE(numtext::parse(text).has_value()) << col << "," << row << " " << text.toStdString();
            }
        }
}

// The three rulings on the worksheet: each with the smallest series that shows it.
TEST(WorksheetRulings, TheFirstMacdBarTakesTheDifAsComputed)
{
    // Closes round(10 + 0.002 (i - 17)^2, 2), i = 0 to 33, with high = low = close:
    // the first bar (row 26 + 9 - 1) is DIF - MACD before DIF's cell rounds it.
    std::vector<double> closes;
    for (int i = 0; i <= 33; ++i) closes.push_back(numtext::roundTo(10 + 0.002 * (i - 17) * (i - 17), 2));
    QuoteTable t;
    load(t, Bars{closes});
    t.CalcMACD(12, 26, quotecol::MACDBase, 9);
    EXPECT_EQ(t.cell(quotecol::MACDBar, 34), "0.07");
}

TEST(WorksheetRulings, KDExtremesFollowTheRunningValuesNotTheCells)
{
    // Row 3's RSV is 100 / 3, whose cell reads 33.3333333333333; row 4's is 100,
    // giving a running K of 50 * 2 / 3 + 100 / 3.
    QuoteTable t;
    load(t, Bars{{1, 2, 1, 3}, {3, 2, 2, 3}, {0, 1, 1, 1}});
    t.CalcKD(3, quotecol::KDBase);
    EXPECT_EQ(t.cell(quotecol::RSV, 3), "33.3333333333333");
    EXPECT_EQ(t.cell(quotecol::K, 4), "66.6666666666667");
    EXPECT_EQ(t.KDMin, 100.0 / 3 / 3);
    EXPECT_EQ(t.KDMax, 50.0 * 2 / 3 + 100.0 / 3);
}

TEST(WorksheetRulings, TwoEqualZeroClosesAreUnchanged)
{
    QuoteTable t;
    load(t, Bars{{0, 0, 5, 0}});
    EXPECT_EQ(columnTexts(t, quotecol::Change, 2, 4), QStringList({" 0.00", "", "-100.00"}));
}

}  // namespace
