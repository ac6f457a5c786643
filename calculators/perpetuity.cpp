#include "perpetuity.h"

namespace calc {

Solved SolvePerpetuity(const QString& mode, const PerpetuityInputs& in)
{
    const QString rate = QStringLiteral("利率");
    const QString presentValue = QStringLiteral("現值");
    const bool growing = mode.startsWith(QLatin1Char('2'));
    const double g = growing ? in.growth : 0;
    // Growing payments have a finite value only while they grow slower than the
    // rate discounts them; faster growth would show a negative value.
    const bool outgrowsRate = growing && g > in.rate;
    switch (mode.size() == 2 ? mode.at(1).toLatin1() : 0) {
    case 'a':
        if (outgrowsRate) return Solved::undefined(3, QStringLiteral("成長率欄位不得大於利率!"));
        return Solved::of((in.rate - g) * in.presentValue);
    case 'b':
        if (in.presentValue == 0) return Solved::undefined(4, mustNotBeZero(presentValue));
        return Solved::of(in.payment / in.presentValue + g);
    case 'c':
        if (!growing) break;
        if (in.presentValue == 0) return Solved::undefined(4, mustNotBeZero(presentValue));
        return Solved::of(in.rate - in.payment / in.presentValue);
    case 'd':
        if (in.rate == g)
            return Solved::undefined(2, growing ? QStringLiteral("利率欄位不得等於成長率!") : mustNotBeZero(rate));
        if (outgrowsRate) return Solved::undefined(3, QStringLiteral("成長率欄位不得大於利率!"));
        return Solved::of(in.payment / (in.rate - g));
    }
    return Solved::undefined(0, {});
}

}  // namespace calc
