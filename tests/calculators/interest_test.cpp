/*
 * Checks the pure solvers for simple interest, compound interest and perpetuities without any
 * window. A case gives the number of the field to solve, the four inputs with that one usually
 * left as 0, and the text the window would show, made with numtext::formatFixed at the given
 * decimals. Refused inputs must leave ok() false, with field naming the input to blame and fault
 * its message. Perpetuity fields are chosen through PerpetuityMode and mapped to and from numbers
 * by perpetuityFieldOf and fieldNumber.
 */
#include "calculators/interest.h"
#include "calculators/perpetuity.h"
#include "platform/number_text.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using calc::InterestInputs;
using calc::PerpetuityField;
using calc::PerpetuityInputs;
using calc::PerpetuityMode;

// code numbers the field to solve: 1 present value, 2 rate, 3 duration, 4 future value, the same
// order the inputs take.
struct Case {
    int code;
    InterestInputs in;
    const char* shown;  // the result as the window writes it
    // Two for money and rates, 0 for durations, which are compared after rounding to whole units.
    int decimals;
};

TEST(SimpleInterest, SolvesEachField)
{
    // Simple interest reads the duration in days over a 365-day year: 1000 × (1 + 0.05 × 365 /
    // 365) = 1050, and the last case solves 1000 × 0.1 × d / 365 = 50 for d = 182.5, shown as 183.
    const Case cases[] = {
        {4, {1000, 0.05, 365, 0}, "1050.00", 2},
        {1, {0, 0.05, 365, 1050}, "1000.00", 2},
        {2, {1000, 0, 365, 1050}, "0.05", 2},
        {3, {1000, 0.05, 0, 1050}, "365", 0},
        // No days: present and future value stay the same.
        {1, {0, 0.05, 0, 1234.5}, "1234.50", 2},
        {4, {1234.5, 0.05, 0, 0}, "1234.50", 2},
        // The rate is shown with two decimals: 0.0523 as 0.05.
        {2, {1000, 0, 365, 1052.3}, "0.05", 2},
        {3, {1000, 0.1, 0, 1050}, "183", 0},
    };
    for (const Case& c : cases) {
        const calc::Solved s = calc::SolveSimpleInterest(c.code, c.in);
        ASSERT_TRUE(s.ok()) << c.code << " " << s.fault.toStdString();
        EXPECT_EQ(numtext::formatFixed(s.value, c.decimals), c.shown) << c.code;
    }
}

TEST(CompoundInterest, SolvesEachFieldYearlyAndMonthly)
{
    // The rate and the duration share their unit: a yearly rate over years or a
    // monthly rate over months, compounded once per period.
    const Case cases[] = {
        {4, {1000, 0.05, 2, 0}, "1102.50", 2},
        {3, {1000, 0.05, 0, 1102.5}, "2", 0},
        {1, {0, 0.05, 2, 1102.5}, "1000.00", 2},
        // 24 months at 5 % a month: 1000 × 1.05^24.
        {4, {1000, 0.05, 24, 0}, "3225.10", 2},
        {3, {1000, 0.05, 0, 3225.1}, "24", 0},
        // Six months at 5 % a month compound six times: 1000 × 1.05^6.
        {4, {1000, 0.05, 6, 0}, "1340.10", 2},
        // Equal values need no time.
        {3, {1000, 0.05, 0, 1000}, "0", 0},
        // The rate is computed: (FV / PV)^(1 / n) − 1.
        {2, {1000, 0, 2, 1102.5}, "0.05", 2},
        {2, {1000, 0, 24, 3225.1}, "0.05", 2},
        {2, {1000, 0, 3, 1331}, "0.10", 2},
    };
    for (const Case& c : cases) {
        const calc::Solved s = calc::SolveCompoundInterest(c.code, c.in);
        ASSERT_TRUE(s.ok()) << c.code << " " << s.fault.toStdString();
        EXPECT_EQ(numtext::formatFixed(s.value, c.decimals), c.shown) << c.code << " " << c.in.duration;
    }
    // Past the two shown decimals the solved rate must match 0.05 to 1e-14: (1102.5 / 1000)^(1/2)
    // = 1.05.
    EXPECT_NEAR(calc::SolveCompoundInterest(2, {1000, 0, 2, 1102.5}).value, 0.05, 1e-14);
}

TEST(InterestFormulas, UndefinedValuesNameTheirField)
{
    // compound picks the solver; field uses the same numbering as code.
    struct Undefined {
        bool compound;
        int code;
        InterestInputs in;
        int field;
        const char* message;
    };
    // A zero that would divide is blamed on its own field, while a value that leaves a power or
    // logarithm undefined names the field that causes it: FV of -5 or 0 gives no positive FV / PV
    // for the duration, rate -1 makes 1 + r zero so no present value follows, and rate -3 over 0.5
    // periods needs the square root of -2.
    const Undefined cases[] = {
        {false, 2, {0, 0, 365, 1050}, 1, "現值欄位不得為0!"},
        {false, 2, {1000, 0, 0, 1050}, 3, "期間欄位不得為0!"},
        {false, 3, {1000, 0, 0, 1050}, 2, "利率欄位不得為0!"},
        {false, 1, {0, -1, 365, 1050}, 2, "利率欄位的值使現值無法計算!"},
        {true, 3, {1000, 0.05, 0, -5}, 4, "未來值欄位的值使期間無法計算!"},
        {true, 3, {1000, 0.05, 0, 0}, 4, "未來值欄位的值使期間無法計算!"},
        {true, 3, {0, 0.05, 0, 1000}, 1, "現值欄位不得為0!"},
        {true, 3, {1000, 0, 0, 1100}, 2, "利率欄位不得為0!"},
        {true, 2, {1000, 0, 0, 1100}, 3, "期間欄位不得為0!"},
        {true, 2, {1000, 0, 2, -1100}, 4, "未來值欄位的值使利率無法計算!"},
        {true, 1, {0, -1, 2, 1100}, 2, "利率欄位的值使現值無法計算!"},
        {true, 4, {1000, -3, 0.5, 0}, 2, "利率欄位的值使未來值無法計算!"},
    };
    for (const Undefined& u : cases) {
        const calc::Solved s =
            u.compound ? calc::SolveCompoundInterest(u.code, u.in) : calc::SolveSimpleInterest(u.code, u.in);
        EXPECT_FALSE(s.ok()) << u.message;
        EXPECT_EQ(s.field, u.field) << u.message;
        // fault is compared as whole text, so any change in wording fails here.
        EXPECT_EQ(s.fault, QString::fromUtf8(u.message));
    }
}

TEST(Perpetuity, SolvesEachMode)
{
    struct PCase {
        PerpetuityMode mode;
        PerpetuityInputs in;
        const char* shown;
    };
    // Inputs are payment, rate, growth, present value. Level: PV = PMT / r, 100 / 0.05 = 2000.
    // Growing: PV = PMT / (r − g), 100 / 0.03 = 3333.33, and solving growth gives g = r − PMT / PV
    // = 0.07 − 0.05 = 0.02; growth −0.05 gives 100 / 0.10 = 1000.
    const PCase cases[] = {
        {{false, PerpetuityField::PresentValue}, {100, 0.05, 0, 0}, "2000.00"},
        {{false, PerpetuityField::Payment}, {0, 0.05, 0, 2000}, "100.00"},
        {{false, PerpetuityField::Rate}, {100, 0, 0, 2000}, "0.05"},
        {{true, PerpetuityField::PresentValue}, {100, 0.05, 0.02, 0}, "3333.33"},
        {{true, PerpetuityField::Growth}, {100, 0.07, 0, 2000}, "0.02"},
        {{true, PerpetuityField::Payment}, {0, 0.07, 0.02, 2000}, "100.00"},
        {{true, PerpetuityField::Rate}, {100, 0, 0.02, 2000}, "0.07"},
        // Without growth a typed growth rate is not used.
        {{false, PerpetuityField::PresentValue}, {100, 0.05, 0.02, 0}, "2000.00"},
        {{false, PerpetuityField::Payment}, {0, 0.05, 0.07, 2000}, "100.00"},
        // Negative growth below the rate is a finite value.
        {{true, PerpetuityField::PresentValue}, {100, 0.05, -0.05, 0}, "1000.00"},
    };
    for (const PCase& c : cases) {
        const calc::Solved s = calc::SolvePerpetuity(c.mode, c.in);
        ASSERT_TRUE(s.ok()) << c.mode.growing << fieldNumber(c.mode.solve);
        EXPECT_EQ(numtext::formatFixed(s.value, 2), c.shown) << c.mode.growing << fieldNumber(c.mode.solve);
    }
}

// A field choice's number maps to its field and back; any other number, nothing
// ticked (0) included, is no field.
TEST(Perpetuity, FieldNumbersMapOnlyTheFourFields)
{
    // fieldNumber and perpetuityFieldOf must undo each other for all four fields.
    for (const PerpetuityField field :
         {PerpetuityField::Payment, PerpetuityField::Rate, PerpetuityField::Growth, PerpetuityField::PresentValue})
        EXPECT_EQ(calc::perpetuityFieldOf(fieldNumber(field)), field) << fieldNumber(field);
    // The result tests as false for any number outside the four, the extremes of int included.
    for (const int number : {0, 5, -1, INT_MIN, INT_MAX}) EXPECT_FALSE(calc::perpetuityFieldOf(number)) << number;
}

TEST(Perpetuity, UndefinedValuesNameTheirField)
{
    struct PCase {
        PerpetuityMode mode;
        PerpetuityInputs in;
        int field;
        const char* message;
    };
    // Equal rate and growth would divide by zero and are blamed on the rate (2); growth above the
    // rate is blamed on growth (3) whether the present value or the payment is solved; solving
    // rate or growth divides by the present value, so a zero one is blamed on field 4.
    const PCase cases[] = {
        {{false, PerpetuityField::PresentValue}, {100, 0, 0, 0}, 2, "利率欄位不得為0!"},
        {{true, PerpetuityField::PresentValue}, {100, 0.05, 0.05, 0}, 2, "利率欄位不得等於成長率!"},
        {{false, PerpetuityField::Rate}, {100, 0.05, 0, 0}, 4, "現值欄位不得為0!"},
        {{true, PerpetuityField::Growth}, {100, 0.05, 0, 0}, 4, "現值欄位不得為0!"},
        // Payments that grow faster than the rate have no finite value.
        {{true, PerpetuityField::PresentValue}, {100, 0.05, 0.07, 0}, 3, "成長率欄位不得大於利率!"},
        {{true, PerpetuityField::Payment}, {0, 0.05, 0.07, 2000}, 3, "成長率欄位不得大於利率!"},
    };
    for (const PCase& c : cases) {
        const calc::Solved s = calc::SolvePerpetuity(c.mode, c.in);
        EXPECT_EQ(s.field, c.field) << c.mode.growing << fieldNumber(c.mode.solve);
        EXPECT_EQ(s.fault, QString::fromUtf8(c.message)) << c.mode.growing << fieldNumber(c.mode.solve);
    }
}

}  // namespace
