/*
 * Solves one of the four perpetuity quantities from the other three, with level or growing
 * payments. Each case first refuses inputs that leave its formula undefined and names the field
 * number to blame (2 rate, 3 growth, 4 present value). It then hands the result to resultOf, which
 * turns an overflow into a message. With level payments g is 0, so the growing formulas serve both
 * modes.
 */
#include "calculators/perpetuity.h"

namespace calc {

Solved SolvePerpetuity(PerpetuityMode mode, const PerpetuityInputs& in)
{
    const QString payment = QStringLiteral("每期支付款");
    const QString rate = QStringLiteral("利率");
    const QString growthRate = QStringLiteral("成長率");
    const QString presentValue = QStringLiteral("現值");
    const bool growing = mode.growing;
    const double g = growing ? in.growth : 0;
    // Growing payments have a finite value only while they grow slower than the
    // rate discounts them; faster growth would show a negative value.
    const bool outgrowsRate = growing && g > in.rate;
    switch (mode.solve) {
    case PerpetuityField::Payment:
        if (outgrowsRate) return Solved::undefined(3, QStringLiteral("成長率欄位不得大於利率!"));
        // Payment = (r − g) × PV: r 0.05, g 0.02 and PV 1000 give 30.
        return resultOf((in.rate - g) * in.presentValue, payment);
    case PerpetuityField::Rate:
        if (in.presentValue == 0) return Solved::undefined(4, mustNotBeZero(presentValue));
        return resultOf(in.payment / in.presentValue + g, rate);
    case PerpetuityField::Growth:
        if (!growing) break;
        if (in.presentValue == 0) return Solved::undefined(4, mustNotBeZero(presentValue));
        return resultOf(in.rate - in.payment / in.presentValue, growthRate);
    case PerpetuityField::PresentValue:
        // This is checked before the growth test because equal rate and growth would divide by
        // zero. With level payments it means a zero rate, so the message blames the rate.
        if (in.rate == g)
            return Solved::undefined(2, growing ? QStringLiteral("利率欄位不得等於成長率!") : mustNotBeZero(rate));
        if (outgrowsRate) return Solved::undefined(3, QStringLiteral("成長率欄位不得大於利率!"));
        // PMT 30, r 0.05 and g 0.02 give 30 / 0.03 = 1000.
        return resultOf(in.payment / (in.rate - g), presentValue);
    }
    // Reached only when the growth rate is asked of level payments.
    return Solved::undefined(0, {});
}

}  // namespace calc
