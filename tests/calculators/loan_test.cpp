/*
 * Checks the fixed and variable loan calculations without any window. It tests the payment
 * solvers, the amortisation rows built from a payment rounded to cents, the checks that refuse
 * segments which do not make up the loan, and the text form of a segment's periods. Expected
 * values are compared as two-decimal text, as the windows show them.
 */
#include "calculators/loan.h"
#include "platform/number_text.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Gives a row's five amounts as two-decimal text, in the table's column order, so that whole rows
// compare against one list.
QStringList shown(const calc::AmortisationRow& r)
{
    QStringList out;
    for (double v : {r.opening, r.interest, r.principal, r.payment, r.closing}) out << numtext::formatFixed(v, 2);
    return out;
}

TEST(FixedLoan, WorkedTable)
{
    const calc::Solved payment = calc::LoanPayment(100000, 0.01, 12);
    ASSERT_TRUE(payment.ok());
    EXPECT_EQ(numtext::formatFixed(payment.value, 2), "8884.88");
    // The table is built from the payment rounded to cents, not the exact solution, so the rows
    // match what the payment field shows.
    const auto rows = calc::amortisationRows(100000, 0.01, numtext::roundTo(payment.value, 2), 12);
    ASSERT_EQ(rows.size(), 12u);
    // At 1%, the interest on 100000 is 1000, the principal is 8884.88 − 1000 = 7884.88, and the
    // closing balance is 100000 − 7884.88 = 92115.12.
    EXPECT_EQ(shown(rows[0]), QStringList({"100000.00", "1000.00", "7884.88", "8884.88", "92115.12"}));
    // Paying the rounded 8884.88 each period overpays by a cent in all, so the last closing
    // balance is −0.01 rather than 0.
    EXPECT_EQ(shown(rows[11]), QStringList({"8796.90", "87.97", "8796.91", "8884.88", "-0.01"}));
}

TEST(FixedLoan, ZeroRateAndNoPeriods)
{
    // At a zero rate, the payment is the amount split evenly, 1200 / 12 = 100, and the rows pay it
    // off exactly.
    EXPECT_DOUBLE_EQ(calc::LoanPayment(1200, 0, 12).value, 100);
    const auto rows = calc::amortisationRows(1200, 0, 100, 12);
    EXPECT_EQ(numtext::formatFixed(rows.back().closing, 2), "0.00");
    const calc::Solved none = calc::LoanPayment(1200, 0.01, 0);
    // Field 3 is the periods field, the one the fault names for a zero count.
    EXPECT_EQ(none.field, 3);
    EXPECT_EQ(none.fault, "期間欄位須大於0!");
    // A fraction of a period: a payment, though no whole row.
    EXPECT_TRUE(calc::LoanPayment(1200, 0.01, 0.5).ok());
}

TEST(VariableLoan, WorkedSegments)
{
    const std::vector<calc::RateSegment> segments = {{1, 12, 0.01}, {13, 24, 0.02}};
    // Segment one's payment, 4707.35, is the one that spreads 100000 over all 24 periods at 1%.
    // Its carried amount is the balance left after its own 12 periods, and segment two then solves
    // that over the 12 periods that remain.
    const calc::VariableLoan loan = calc::SolveVariableLoan(100000, QStringLiteral("24"), segments);
    ASSERT_TRUE(loan.fault.isEmpty()) << loan.fault.toStdString();
    ASSERT_EQ(loan.segments.size(), 2u);
    EXPECT_EQ(numtext::formatFixed(loan.segments[0].payment, 2), "4707.35");
    EXPECT_EQ(numtext::formatFixed(loan.segments[0].carried, 2), "52981.56");
    EXPECT_EQ(numtext::formatFixed(loan.segments[1].payment, 2), "5009.91");
    EXPECT_EQ(numtext::formatFixed(loan.segments[1].carried, 2), "0.00");

    // The detail uses the payment and opening balance as shown.
    const auto first = calc::amortisationRows(100000, 0.01, 4707.35, 12);
    EXPECT_EQ(shown(first[0]), QStringList({"100000.00", "1000.00", "3707.35", "4707.35", "96292.65"}));
    // The detail uses the rounded payment, so after 12 rows it leaves 52981.52, four cents under
    // the carried 52981.56 that the solver works out.
    EXPECT_EQ(shown(first[11]), QStringList({"57117.70", "571.18", "4136.17", "4707.35", "52981.52"}));
    const auto second = calc::amortisationRows(52981.56, 0.02, 5009.91, 12);
    // Starting from the carried balance, the rounded 5009.91 leaves 0.07 after the last period.
    EXPECT_EQ(numtext::formatFixed(second.back().closing, 2), "0.07");
}

TEST(VariableLoan, ZeroRateSegments)
{
    const calc::VariableLoan loan = calc::SolveVariableLoan(1200, QStringLiteral("12"), {{1, 4, 0}, {5, 12, 0.01}});
    ASSERT_TRUE(loan.fault.isEmpty());
    EXPECT_DOUBLE_EQ(loan.segments[0].payment, 100);  // 1200 / 12 periods to run
    EXPECT_DOUBLE_EQ(loan.segments[0].carried, 800);  // 100 × 8 periods still due
    EXPECT_EQ(numtext::formatFixed(loan.segments[1].carried, 2), "0.00");
}

TEST(VariableLoan, SegmentsThatDoNotMakeUpTheLoan)
{
    struct Case {
        const char* total;
        std::vector<calc::RateSegment> segments;
        const char* message;
    };
    // Each case yields one message. A total that is blank, not a whole number or out of range is
    // refused before the segments are looked at. The segments must then add up to the total, end
    // within it and have rates that give a payment.
    const Case cases[] = {
        {"24", {{1, 12, 0.01}}, "期間輸入錯誤!"},
        {"12", {}, "期間輸入錯誤!"},
        {"", {{1, 12, 0.01}}, "總期間欄位須為1至1200的整數!"},
        {"12.5", {{1, 12, 0.01}}, "總期間欄位須為1至1200的整數!"},
        {"1e15", {{1, 12, 0.01}}, "總期間欄位須為1至1200的整數!"},
        // Added against a longer total: the lengths add up, the last ends beyond.
        {"12", {{1, 5, 0.01}, {7, 13, 0.01}}, "第2段的終止期間超過總期間!"},
        {"12", {{1, 12, -1}}, "第1段的利率使每期應付金額無法計算!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc::SolveVariableLoan(1000, QString::fromLatin1(c.total), c.segments).fault,
                  QString::fromUtf8(c.message))
            << c.message;
}

TEST(VariableLoan, SegmentChecksWhenAdded)
{
    const std::vector<calc::RateSegment> before = {{1, 12, 0.01}};
    struct Case {
        const char* first;
        const char* last;
        const char* total;
        const char* message;
    };
    // The earlier segment ends at 12, so a new one must start at 13 or later. An empty message
    // means the segment is accepted. A non-integer end field is refused before its range is
    // compared with the total.
    const Case cases[] = {
        {"13", "24", "24", ""},
        {"1", "6", "24", "期間與前一段重疊或順序錯誤!"},
        {"12", "20", "24", "期間與前一段重疊或順序錯誤!"},
        {"20", "13", "24", "終止期間不得小於起始期間!"},
        {"13", "25", "24", "終止期間不得超過總期間!"},
        {"25", "26", "24", "起始期間不得超過總期間!"},
        {"13.5", "24", "24", "起始期間欄位須為1至1200的整數!"},
        {"13", "1e15", "24", "終止期間欄位須為1至1200的整數!"},
        {"13", "24", "1e15", "總期間欄位須為1至1200的整數!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc::segmentFault(QString::fromLatin1(c.first), QString::fromLatin1(c.last),
                                     QString::fromLatin1(c.total), before),
                  QString::fromUtf8(c.message))
            << c.first << "-" << c.last;
}

TEST(VariableLoan, PeriodText)
{
    // The period text joins the two ends with " - ", and splitting gives them back. A text without
    // that form gives no value.
    EXPECT_EQ(calc::segmentPeriodText(QStringLiteral("1"), QStringLiteral("12")), "1 - 12");
    const auto parts = calc::splitSegmentPeriods(QStringLiteral("13 - 24"));
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->first, "13");
    EXPECT_EQ(parts->second, "24");
    EXPECT_FALSE(calc::splitSegmentPeriods(QStringLiteral("期間")).has_value());
}

}  // namespace
