/*
 * Checks the payment stream calculations. Cells are counted up to the first blank and read as
 * numbers or fractions. The future and present values are worked out, the rate that gives a target
 * value is searched for, growing payments are built, and a net present value is worked out over a
 * range of rates. Expected values are worked by hand or compared as fixed-point text.
 */
#include "calculators/payment_stream.h"
#include "platform/number_text.h"
#include "platform/text_grid.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using calc::AnnuityKind;

// Builds a one-row grid 500 columns wide and fills it from column 1 in order, as the stream
// windows lay out their payments.
TextGrid row(std::initializer_list<const char*> cells, int columns = 500)
{
    TextGrid grid(columns, 1);
    int column = 1;
    for (const char* text : cells) grid.setCell(column++, 1, QString::fromLatin1(text));
    return grid;
}

TEST(CountRowCells, StopsAtTheFirstBlankCell)
{
    // Counting stops at the first blank cell, a cell of spaces included, so later cells are never
    // counted.
    EXPECT_EQ(calc::CountRowCells(row({"100", "", "50"})), 1);
    EXPECT_EQ(calc::CountRowCells(row({"", "100"})), 0);
    EXPECT_EQ(calc::CountRowCells(row({"100", "  ", "50"})), 1);
    TextGrid full(500, 1);
    for (int c = 1; c <= 500; ++c) full.setCell(c, 1, QStringLiteral("1"));
    EXPECT_EQ(calc::CountRowCells(full), 500);
    // Another row of the grid, as the NPV cases use it.
    TextGrid cases(500, 5);
    cases.setCell(1, 3, QStringLiteral("-1000"));
    cases.setCell(2, 3, QStringLiteral("600"));
    // The second argument picks the row, and row 1 is used without it.
    EXPECT_EQ(calc::CountRowCells(cases, 3), 2);
    EXPECT_EQ(calc::CountRowCells(cases, 1), 0);
}

TEST(ReadStream, ReadsFractionsAndReportsTheFirstBadCell)
{
    // A stream that starts blank reads as no payments and no fault, and the fraction after the
    // blank is never read.
    const calc::StreamRead read = calc::readStream(row({"", "1/4"}));
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.payments.empty());
    const calc::StreamRead quarter = calc::readStream(row({"1/4", "", "9"}));
    ASSERT_EQ(quarter.payments.size(), 1u);
    EXPECT_DOUBLE_EQ(quarter.payments[0], 0.25);
    const calc::StreamRead bad = calc::readStream(row({"100", "abc", "1/0"}));
    // The first bad cell is reported by its 1-based column, so the 1/0 in column 3 is not reached.
    EXPECT_EQ(bad.faultColumn, 2);
    EXPECT_EQ(bad.fault.fault, calc::EntryFault::NotANumber);
    EXPECT_EQ(calc::readStream(row({"100", "1/0"})).fault.fault, calc::EntryFault::ZeroDenominator);
}

TEST(StreamValues, WorkedValues)
{
    const std::vector<double> level = {100, 100, 100};
    // The end-of-period future value is 100 × 1.1² + 100 × 1.1 + 100 = 331. Paying at the
    // beginning adds one more period of growth: 331 × 1.1 = 364.1.
    EXPECT_NEAR(calc::StreamFutureValue(level, false, 0.1), 331, 1e-9);
    EXPECT_NEAR(calc::StreamFutureValue(level, true, 0.1), 364.1, 1e-9);
    // The present value is 100/1.1 + 100/1.21 + 100/1.331 ≈ 248.685. At the beginning of each
    // period it is one period less discounted, ≈ 273.554.
    EXPECT_NEAR(calc::StreamPresentValue(level, false, 0.1), 248.68519909842224, 1e-9);
    EXPECT_NEAR(calc::StreamPresentValue(level, true, 0.1), 273.55371900826447, 1e-9);
    EXPECT_EQ(calc::StreamFutureValue({}, false, 0.1), 0);

    const std::vector<double> growing = {100, 110, 121};
    const char* values[] = {"363.00", "399.30", "272.73", "300.00"};
    int k = 0;
    // Payments growing at the rate itself make each term equal: 121 × 3 = 363 at the end, 399.30
    // at the beginning, 90.909 × 3 ≈ 272.73 in present value, and 300 at the beginning.
    for (bool future : {true, false})
        for (bool beginning : {false, true}) {
            const double v = future ? calc::StreamFutureValue(growing, beginning, 0.1)
                                    : calc::StreamPresentValue(growing, beginning, 0.1);
            EXPECT_EQ(numtext::formatFixed(v, 2), values[k++]);
        }
}

TEST(StreamRate, WorkedSearches)
{
    struct Case {
        std::vector<double> payments;
        AnnuityKind kind;
        double value;
        const char* shown;
    };
    // Each case gives the rate whose value matches the target, shown to four places. The first
    // case's target of 0 makes it the rate at which the flows' present value is zero.
    const Case cases[] = {
        {{-1000, 300, 400, 500}, AnnuityKind::PresentEnd, 0, "0.0890"},
        {{100, 200, 300}, AnnuityKind::FutureEnd, 650, "0.1213"},
        {{100, 110, 121}, AnnuityKind::FutureEnd, 363, "0.1000"},
        {{100, 110, 121}, AnnuityKind::PresentBegin, 300, "0.1000"},
        // A plain sum is the value at the zero rate.
        {{100, 110, 121}, AnnuityKind::FutureEnd, 331, "0.0000"},
        // Payments that are all paid out, valued below zero: the same stream seen
        // from the other side.
        {{-100, -100, -100}, AnnuityKind::FutureEnd, -331, "0.1000"},
        {{-100, -100, -100}, AnnuityKind::PresentEnd, -248.68519909842224, "0.1000"},
        {{-100, 0, -100}, AnnuityKind::FutureBegin, -243.1, "0.1000"},
        {{-100, -110, -121}, AnnuityKind::PresentBegin, -300, "0.1000"},
    };
    for (const Case& c : cases) {
        const calc::Solved s = calc::SolveStreamRate(c.payments, c.kind, c.value);
        ASSERT_TRUE(s.ok()) << c.shown << s.fault.toStdString();
        // The expected rate is compared as four-decimal text, so the search only has to land
        // within that rounding.
        EXPECT_EQ(numtext::formatFixed(s.value, 4), c.shown) << c.value;
    }
}

TEST(StreamRate, UndefinedStreamsAndTargets)
{
    struct Case {
        std::vector<double> payments;
        AnnuityKind kind;
        double value;
        int field;
        const char* message;
    };
    // Field 0 blames the payments themselves, and field 2 blames the target value. With payments
    // of 100, 110 and 121 the zero-rate values are the plain sum, 331. A future value of 300 lies
    // below it and a present value of 400 lies above it, so no rate in the search range reaches
    // either.
    const Case cases[] = {
        {{}, AnnuityKind::FutureEnd, 100, 0, "第1期付款不得為空白!"},
        {{0, 0}, AnnuityKind::PresentEnd, 0, 0, "付款不得全為0!"},
        {{100, 110, 121}, AnnuityKind::FutureEnd, 300, 2, "在搜尋範圍內找不到符合年金終值的利率!"},
        {{100, 110, 121}, AnnuityKind::PresentEnd, 400, 2, "在搜尋範圍內找不到符合年金現值的利率!"},
        // Paid out, a future value above the plain sum has no positive rate.
        {{-100, -110, -121}, AnnuityKind::FutureEnd, -300, 2, "在搜尋範圍內找不到符合年金終值的利率!"},
    };
    for (const Case& c : cases) {
        const calc::Solved s = calc::SolveStreamRate(c.payments, c.kind, c.value);
        EXPECT_EQ(s.field, c.field) << c.message;
        EXPECT_EQ(s.fault, QString::fromUtf8(c.message));
    }
}

TEST(GeometricPayments, GrowByTheRatioUpToTheCount)
{
    // Each payment is the one before times (1 + ratio): 100 × 1.05³ = 115.7625, and 100, 110, 121
    // at 10%.
    EXPECT_EQ(calc::geometricPayments(100, 0.1, 3, 500).payments.size(), 3u);
    const std::vector<double> four = calc::geometricPayments(100, 0.05, 4, 500).payments;
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(numtext::shortest(four[3]), "115.7625");
    EXPECT_EQ(numtext::shortest(calc::geometricPayments(100, 0.1, 3, 500).payments[2]), "121");
    // A count with a fraction gives one payment more; a huge one stops at the limit.
    EXPECT_EQ(calc::geometricPayments(100, 0, 3.5, 500).payments.size(), 4u);
    EXPECT_EQ(calc::geometricPayments(100, 0, 1e15, 500).payments.size(), 500u);
}

TEST(GeometricPayments, AnOverflowingPaymentGivesNoneAndNamesItsPeriod)
{
    struct Case {
        double first, ratio, count;
        int overflowPeriod;
    };
    // The overflow period is 1-based. For example, 1e300 × (1 + 1e10) passes the largest double at
    // the second payment, and 1 × (1 + 1e200)² does so at the third.
    const Case cases[] = {
        {1e300, 1e10, 5, 2},
        // Doubling from 1e306 passes the largest double at the ninth payment.
        {1e306, 1, 10, 9},
        {-1e306, 1, 10, 9},
        {1, 1e200, 3, 3},
    };
    for (const Case& c : cases) {
        const calc::GeometricFill fill = calc::geometricPayments(c.first, c.ratio, c.count, 500);
        EXPECT_FALSE(fill.ok()) << c.first << " " << c.ratio;
        EXPECT_EQ(fill.overflowPeriod, c.overflowPeriod) << c.first << " " << c.ratio;
        EXPECT_TRUE(fill.payments.empty());
    }
    // The same series stopped before the overflow is whole.
    const calc::GeometricFill eight = calc::geometricPayments(1e306, 1, 8, 500);
    ASSERT_TRUE(eight.ok());
    // With a ratio of 1 each payment doubles, so the eighth is 1e306 × 2⁷ = 1.28e308, which is
    // still finite.
    EXPECT_DOUBLE_EQ(eight.payments.back(), 1.28e308);
}

TEST(NetPresentValue, DiscountsTheFirstFlowOnePeriod)
{
    EXPECT_DOUBLE_EQ(calc::StreamNPV({100, 100}, 0), 200);
    // The first flow is discounted one period: 100/1.05 + 100/1.05² = 95.24 + 90.70 = 185.94.
    EXPECT_EQ(numtext::formatFixed(calc::StreamNPV({100, 100}, 0.05), 2), "185.94");
    // −1000, 600, 600 crosses zero between 0.10 and 0.15.
    EXPECT_GT(calc::StreamNPV({-1000, 600, 600}, 0.10), 0);
    EXPECT_LT(calc::StreamNPV({-1000, 600, 600}, 0.15), 0);
}

TEST(NetPresentValue, ProfileRates)
{
    // Twenty rates from 0 to 0.95 in steps of 0.05. Because they are built by repeated addition,
    // rates[3] is near 0.15 but not equal to it.
    const std::vector<double> rates = calc::npvProfileRates();
    ASSERT_EQ(rates.size(), 20u);
    EXPECT_EQ(rates.front(), 0);
    EXPECT_EQ(numtext::shortest(rates[3]), "0.15");
    EXPECT_NE(rates[3], 0.15);  // the repeated sum's rounding
    EXPECT_EQ(numtext::shortest(rates.back()), "0.95");
}

// The spreadsheet's NPV(rate, value1, …) discounts value1 one period, as here.
TEST(SpreadsheetFunctions, NetPresentValue)
{
    struct Case {
        const char* function;
        double rate;
        std::vector<double> flows;
        double spreadsheet;
    };
    const Case cases[] = {
        {"NPV(0.1,-10000,3000,4200,6800)", 0.1, {-10000, 3000, 4200, 6800}, 1188.44},
        {"NPV(0.08,8000,9200,10000,12000,14500)", 0.08, {8000, 9200, 10000, 12000, 14500}, 41922.06},
        {"NPV(0.05,100,100)", 0.05, {100, 100}, 185.94},
        {"NPV(0,1,2,3)", 0, {1, 2, 3}, 6},
    };
    // Each flow list gives the same value to two decimals as the spreadsheet function written in
    // the case's name.
    for (const Case& c : cases)
        EXPECT_EQ(numtext::formatFixed(calc::StreamNPV(c.flows, c.rate), 2), numtext::formatFixed(c.spreadsheet, 2))
            << c.function;
}

}  // namespace
