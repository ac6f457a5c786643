/*
 * Checks every solver for results past the largest double. It also checks rates that leave a
 * formula undefined, and that large finite results still count as results. Each case returns a
 * Solved whose field number tells which input is blamed, where 0 blames the result itself.
 */
#include "calculators/annuity.h"
#include "calculators/interest.h"
#include "calculators/loan.h"
#include "calculators/payment_stream.h"
#include "calculators/perpetuity.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using calc::AnnuityKind;

// Results past the largest double: each solver refuses them with a message that
// names the result, instead of a value that no field can show.
TEST(OverflowingResults, NameTheResult)
{
    struct Case {
        const char* name;
        std::function<calc::Solved()> solve;
        const char* message;
    };
    // The first argument of the interest solvers picks the unknown: 1 present value, 2 rate, 3
    // period, 4 future value. Each case uses inputs that are finite on their own, such as a rate
    // of (1e300 / 1e-300 − 1) over one period, whose result passes the largest double.
    const Case cases[] = {
        {"simple future value",
         [] {
             return calc::SolveSimpleInterest(4, {1.79e308, 0.05, 365, 0});
         },
         "未來值的計算結果超出可計算的範圍!"},
        {"simple present value",
         [] {
             return calc::SolveSimpleInterest(1, {0, -0.9, 365, 1.79e308});
         },
         "現值的計算結果超出可計算的範圍!"},
        {"simple rate",
         [] {
             return calc::SolveSimpleInterest(2, {1e-300, 0, 1, 1e300});
         },
         "利率的計算結果超出可計算的範圍!"},
        {"simple days",
         [] {
             return calc::SolveSimpleInterest(3, {1e-300, 1e-10, 0, 1e300});
         },
         "期間的計算結果超出可計算的範圍!"},
        {"compound future value",
         [] {
             return calc::SolveCompoundInterest(4, {1e308, 0.05, 100, 0});
         },
         "未來值的計算結果超出可計算的範圍!"},
        {"compound present value",
         [] {
             return calc::SolveCompoundInterest(1, {0, -0.5, 1, 1.79e308});
         },
         "現值的計算結果超出可計算的範圍!"},
        {"compound rate",
         [] {
             return calc::SolveCompoundInterest(2, {1e-300, 0, 0.5, 1e300});
         },
         "利率的計算結果超出可計算的範圍!"},
        {"compound periods",
         [] {
             return calc::SolveCompoundInterest(3, {1, 1e-300, 0, 2});
         },
         "期間的計算結果超出可計算的範圍!"},
        {"perpetuity present value",
         [] {
             return calc::SolvePerpetuity({false, calc::PerpetuityField::PresentValue}, {1e308, 1e-10, 0, 0});
         },
         "現值的計算結果超出可計算的範圍!"},
        {"perpetuity payment",
         [] {
             return calc::SolvePerpetuity({false, calc::PerpetuityField::Payment}, {0, 1e10, 0, 1e300});
         },
         "每期支付款的計算結果超出可計算的範圍!"},
        {"annuity value",
         [] {
             return calc::solveLevelAnnuity(AnnuityKind::FutureEnd, 4, {1e308, 0.1, 10, 0});
         },
         "年金終值的計算結果超出可計算的範圍!"},
        {"annuity payment",
         [] {
             return calc::solveLevelAnnuity(AnnuityKind::PresentEnd, 1, {0, 0.1, 1, 1.79e308});
         },
         "每期支付金額的計算結果超出可計算的範圍!"},
        {"loan payment", [] { return calc::LoanPayment(1.79e308, 0.05, 1); },
         "每期應付金額的計算結果超出可計算的範圍!"},
        {"stream value",
         [] {
             return calc::solveStreamValue({1e308, 1e308}, AnnuityKind::FutureEnd, 0.1);
         },
         "年金終值的計算結果超出可計算的範圍!"},
    };
    for (const Case& c : cases) {
        const calc::Solved s = c.solve();
        EXPECT_FALSE(s.ok()) << c.name;
        // Field 0 means no input is blamed: the message names the result that could not be held.
        EXPECT_EQ(s.field, 0) << c.name;
        EXPECT_EQ(s.fault, QString::fromUtf8(c.message)) << c.name;
    }
}

TEST(OverflowingResults, RatesThatLeaveTheFormulaUndefinedAreStillBlamed)
{
    // A rate of -1 discounts by zero: the rate is at fault, not the size of the result.
    const calc::Solved stream = calc::solveStreamValue({100, 100}, AnnuityKind::PresentEnd, -1);
    // The same rate is field 1 in the stream solver but field 2 in the level annuity solver, where
    // the amount comes first.
    EXPECT_EQ(stream.field, 1);
    EXPECT_EQ(stream.fault, "利率欄位的值使年金現值無法計算!");
    const calc::Solved annuity = calc::solveLevelAnnuity(AnnuityKind::PresentEnd, 4, {100, -1, 10, 0});
    EXPECT_EQ(annuity.field, 2);
    EXPECT_EQ(annuity.fault, "利率欄位的值使年金現值無法計算!");
    // Large but finite results are results.
    const calc::Solved large = calc::SolveSimpleInterest(4, {1e308, 0.05, 365, 0});
    ASSERT_TRUE(large.ok());
    // At 5% for 365 days, 1e308 grows to 1.05e308, which is still below the largest double and so
    // is returned.
    EXPECT_DOUBLE_EQ(large.value, 1.05e308);
    EXPECT_TRUE(calc::solveStreamValue({1e307, 1e307}, AnnuityKind::FutureEnd, 0.1).ok());
}

TEST(OverflowingResults, AVariableLoanSegmentNamesItsPayment)
{
    const calc::VariableLoan loan = calc::SolveVariableLoan(1.79e308, QStringLiteral("1"), {{1, 1, 0.05}});
    // A variable loan with a segment whose payment overflows keeps no segments, and the message
    // names the segment by its number.
    EXPECT_TRUE(loan.segments.empty());
    EXPECT_EQ(loan.fault, "第1段每期應付金額的計算結果超出可計算的範圍!");
}

}  // namespace
