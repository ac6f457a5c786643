#include "calculators/annuity.h"
#include "calculators/loan.h"
#include "calculators/rate_search.h"
#include "platform/number_text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using calc::AnnuityInputs;
using calc::AnnuityKind;

constexpr AnnuityKind kKinds[] = {AnnuityKind::FutureEnd, AnnuityKind::FutureBegin, AnnuityKind::PresentEnd,
                                  AnnuityKind::PresentBegin};

TEST(LevelAnnuity, ValuesOfTheFourKinds)
{
    // Payment 100, rate 0.1, 10 periods.
    const char* values[] = {"1593.74", "1753.12", "614.46", "675.90"};
    for (int k = 0; k < 4; ++k) {
        const calc::Solved s = calc::solveLevelAnnuity(kKinds[k], 4, {100, 0.1, 10, 0});
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(numtext::formatFixed(s.value, 2), values[k]) << k;
        // The periods come back from each value.
        const calc::Solved n = calc::solveLevelAnnuity(kKinds[k], 3, {100, 0.1, 0, s.value});
        ASSERT_TRUE(n.ok());
        EXPECT_EQ(numtext::formatFixed(n.value, 1), "10.0") << k;
        // And the rate.
        const calc::Solved i = calc::solveLevelAnnuity(kKinds[k], 2, {100, 0, 10, numtext::roundTo(s.value, 2)});
        ASSERT_TRUE(i.ok());
        EXPECT_EQ(numtext::formatFixed(i.value, 4), "0.1000") << k;
    }
    const calc::Solved payment = calc::solveLevelAnnuity(AnnuityKind::FutureBegin, 1, {0, 0.1, 10, 1753.12});
    EXPECT_EQ(numtext::formatFixed(payment.value, 2), "100.00");
}

TEST(LevelAnnuity, ZeroRateGivesTheFormulasLimits)
{
    for (AnnuityKind kind : kKinds) {
        EXPECT_DOUBLE_EQ(calc::solveLevelAnnuity(kind, 4, {100, 0, 12, 0}).value, 1200);
        EXPECT_DOUBLE_EQ(calc::solveLevelAnnuity(kind, 1, {0, 0, 12, 1200}).value, 100);
        EXPECT_DOUBLE_EQ(calc::solveLevelAnnuity(kind, 3, {100, 0, 0, 1200}).value, 12);
        // The factor near zero joins its limit smoothly.
        EXPECT_NEAR(calc::annuityFactor(kind, 1e-12, 12), 12, 1e-9);
    }
}

TEST(LevelAnnuity, UndefinedValuesNameTheirField)
{
    struct Undefined {
        AnnuityKind kind;
        int code;
        AnnuityInputs in;
        int field;
        const char* message;
    };
    const Undefined cases[] = {
        // The payment does not cover the interest of 120.
        {AnnuityKind::PresentEnd, 3, {100, 0.1, 0, 1200}, 1, "每期支付金額不足支付利息, 期間無法計算!"},
        {AnnuityKind::PresentBegin, 3, {100, 0.1, 0, 1100}, 1, "每期支付金額不足支付利息, 期間無法計算!"},
        {AnnuityKind::FutureEnd, 3, {100, 0.1, 0, -1000}, 4, "年金終值欄位的值使期間無法計算!"},
        {AnnuityKind::FutureEnd, 3, {0, 0.1, 0, 1000}, 1, "每期支付金額欄位不得為0!"},
        {AnnuityKind::PresentEnd, 1, {0, 0.1, 0, 1000}, 3, "期間欄位不得為0!"},
        {AnnuityKind::FutureEnd, 2, {0, 0, 10, 1000}, 1, "每期支付金額欄位不得為0!"},
        {AnnuityKind::FutureEnd, 2, {100, 0, 0, 1000}, 3, "期間欄位不得為0!"},
        {AnnuityKind::PresentEnd, 4, {100, -2, 10.5, 0}, 2, "利率欄位的值使年金現值無法計算!"},
        // No positive rate: a future value below the plain sum of the payments.
        {AnnuityKind::FutureEnd, 2, {100, 0, 10, 900}, 4, "在搜尋範圍內找不到符合年金終值的利率!"},
        {AnnuityKind::PresentEnd, 2, {100, 0, 10, 1100}, 4, "在搜尋範圍內找不到符合年金現值的利率!"},
        // A present value of less than the first payment, paid at once, has no rate.
        {AnnuityKind::PresentBegin, 2, {100, 0, 10, 90}, 4, "在搜尋範圍內找不到符合年金現值的利率!"},
    };
    for (const Undefined& u : cases) {
        const calc::Solved s = calc::solveLevelAnnuity(u.kind, u.code, u.in);
        EXPECT_FALSE(s.ok()) << u.message;
        EXPECT_EQ(s.field, u.field) << u.message;
        EXPECT_EQ(s.fault, QString::fromUtf8(u.message));
    }
}

TEST(AnnuityRate, WorkedSearches)
{
    struct Case {
        AnnuityKind kind;
        double payment, periods, value;
        const char* shown;
        int decimals;
    };
    const Case cases[] = {
        {AnnuityKind::FutureEnd, 100, 10, 1593.74, "0.1000", 4},
        {AnnuityKind::PresentEnd, 100, 10, 614.46, "0.1000", 4},
        {AnnuityKind::FutureBegin, 100, 10, 1753.12, "0.1000", 4},
        {AnnuityKind::PresentBegin, 100, 10, 675.90, "0.1000", 4},
        {AnnuityKind::FutureEnd, 100, 12, 1233.56, "0.0050", 4},
        {AnnuityKind::FutureEnd, 100, 10, 1000.3, "0.0000667", 7},
        {AnnuityKind::FutureEnd, 100, 10, 1100, "0.0210", 4},
        // A stepped search without refinement stops far from these.
        {AnnuityKind::PresentEnd, 100, 60, 4203.46, "0.0125", 4},
        // Rates of 1 and more are searched for: 100 × (2.5³ − 1) / 1.5 = 975.
        {AnnuityKind::FutureEnd, 100, 3, 975, "1.5000", 4},
        {AnnuityKind::PresentEnd, 100, 3, 100 * (1 - std::pow(3.0, -3)) / 2, "2.0000", 4},
        // A value met only at the zero rate.
        {AnnuityKind::FutureEnd, 100, 10, 1000, "0.0000", 4},
        // Negative payments and value: the same annuity seen from the lender.
        {AnnuityKind::PresentEnd, -100, 10, -614.46, "0.1000", 4},
    };
    for (const Case& c : cases) {
        const calc::Solved s = calc::SolveAnnuityRate(c.kind, c.payment, c.periods, c.value);
        ASSERT_TRUE(s.ok()) << c.shown << " " << s.fault.toStdString();
        EXPECT_EQ(numtext::formatFixed(s.value, c.decimals), c.shown) << c.value;
    }
}

TEST(AnnuityRate, ConvergesToTheRoot)
{
    // The value of a found rate meets its target to the last cents' fraction.
    for (AnnuityKind kind : kKinds)
        for (double rate : {0.0003, 0.0125, 0.07, 0.35, 1.0, 4.2}) {
            const double value = 250 * calc::annuityFactor(kind, rate, 36);
            const calc::Solved s = calc::SolveAnnuityRate(kind, 250, 36, value);
            ASSERT_TRUE(s.ok());
            EXPECT_NEAR(s.value, rate, 1e-9 * (1 + rate)) << static_cast<int>(kind) << " " << rate;
        }
}

TEST(RateSearch, EndsOnAFlatValueAndOnOverflow)
{
    // A value that never changes reaches a target of its own value at every rate
    // and one above it at none: both end with no rate, in bounded time.
    EXPECT_FALSE(calc::searchRate([](double) { return 0.0; }, true, 5).has_value());
    EXPECT_EQ(calc::searchRate([](double) { return 0.0; }, true, 0), 0.0);
    EXPECT_FALSE(calc::searchRate([](double) { return 0.0; }, false, -1).has_value());
    // A future value that overflows at high rates still brackets its target.
    const auto huge = [](double r) { return std::pow(1 + r, 400.0); };
    const std::optional<double> rate = calc::searchRate(huge, true, 1e300);
    ASSERT_TRUE(rate.has_value());
    EXPECT_NEAR(*rate, std::pow(1e300, 1.0 / 400) - 1, 1e-9);
}

// Spreadsheet functions, as their documented examples give them, against the
// closed forms: PMT(rate, nper, pv, fv, type), PV(rate, nper, pmt, fv, type),
// FV(rate, nper, pmt, pv, type) and RATE(nper, pmt, pv).
TEST(SpreadsheetFunctions, PaymentPresentAndFutureValue)
{
    struct Case {
        const char* function;
        AnnuityKind kind;
        int code;
        AnnuityInputs in;
        double spreadsheet;  // the spreadsheet's value, sign turned to the payer's
    };
    const Case cases[] = {
        {"PMT(0.08/12,10,10000)", AnnuityKind::PresentEnd, 1, {0, 0.08 / 12, 10, 10000}, 1037.03},
        {"PMT(0.06/12,18*12,0,50000)", AnnuityKind::FutureEnd, 1, {0, 0.005, 216, 50000}, 129.08},
        {"PMT(0.01,12,100000)", AnnuityKind::PresentEnd, 1, {0, 0.01, 12, 100000}, 8884.88},
        {"PV(0.08/12,12*20,500)", AnnuityKind::PresentEnd, 4, {500, 0.08 / 12, 240, 0}, 59777.15},
        {"PV(0.1,10,-100)", AnnuityKind::PresentEnd, 4, {100, 0.1, 10, 0}, 614.46},
        {"PV(0.1,10,-100,0,1)", AnnuityKind::PresentBegin, 4, {100, 0.1, 10, 0}, 675.90},
        {"FV(0.12/12,12,-1000)", AnnuityKind::FutureEnd, 4, {1000, 0.01, 12, 0}, 12682.50},
        {"FV(0.11/12,35,-2000,,1)", AnnuityKind::FutureBegin, 4, {2000, 0.11 / 12, 35, 0}, 82846.25},
        {"FV(0.1,10,-100)", AnnuityKind::FutureEnd, 4, {100, 0.1, 10, 0}, 1593.74},
        {"FV(0,10,-100)", AnnuityKind::FutureEnd, 4, {100, 0, 10, 0}, 1000.00},
        {"PMT(0,12,1200)", AnnuityKind::PresentEnd, 1, {0, 0, 12, 1200}, 100.00},
    };
    for (const Case& c : cases) {
        const calc::Solved s = calc::solveLevelAnnuity(c.kind, c.code, c.in);
        ASSERT_TRUE(s.ok()) << c.function;
        EXPECT_EQ(numtext::formatFixed(s.value, 2), numtext::formatFixed(c.spreadsheet, 2)) << c.function;
    }
    // The loan payment is the spreadsheet's PMT too.
    EXPECT_EQ(numtext::formatFixed(calc::LoanPayment(10000, 0.08 / 12, 10).value, 2), "1037.03");
    EXPECT_EQ(numtext::formatFixed(calc::LoanPayment(100000, 0.01, 12).value, 2), "8884.88");
}

TEST(SpreadsheetFunctions, Rate)
{
    struct Case {
        const char* function;
        AnnuityKind kind;
        double payment, periods, value;
        double spreadsheet;
    };
    const Case cases[] = {
        {"RATE(4*12,-200,8000)", AnnuityKind::PresentEnd, 200, 48, 8000, 0.0077014725},
        {"RATE(10,-100,0,1593.74)", AnnuityKind::FutureEnd, 100, 10, 1593.74, 0.0999996781},
        {"RATE(60,-100,4203.46)", AnnuityKind::PresentEnd, 100, 60, 4203.46, 0.0124999926},
        {"RATE(12,-100,0,1233.56,1)", AnnuityKind::FutureBegin, 100, 12, 1233.56, 0.0042360664},
    };
    for (const Case& c : cases) {
        const calc::Solved s = calc::SolveAnnuityRate(c.kind, c.payment, c.periods, c.value);
        ASSERT_TRUE(s.ok()) << c.function;
        EXPECT_NEAR(s.value, c.spreadsheet, 5e-7) << c.function;
    }
}

}  // namespace
