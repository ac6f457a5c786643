/*
 * Solves a level annuity for the one unknown that `code` picks: 1 the payment, 2 the rate, 3 the
 * periods, 4 the present or future value. The closed forms all go through `annuityFactor`. The
 * rate has none, so it is searched for with `searchRate` over payment × factor. A failure returns
 * `Solved::undefined` with the number of the field to blame and a message.
 */
#include "calculators/annuity.h"

#include "calculators/rate_search.h"

#include <cmath>

namespace calc {
namespace {

const QString kPayment = QStringLiteral("每期支付金額");
const QString kRate = QStringLiteral("利率");
const QString kPeriods = QStringLiteral("期間");

// Inverts value = payment × factor. For future value, value·r/P = (1+r)^n − 1. For present value,
// value·r/P = 1 − (1+r)^−n. Beginning payments first divide that share by 1+r. Example: present
// value 1000, rate 0.1, payment 200 gives share 0.5, growth 0.5, and n = −ln 0.5 / ln 1.1 ≈ 7.27.
Solved solvePeriods(AnnuityKind kind, const AnnuityInputs& in)
{
    if (in.payment == 0) return Solved::undefined(1, mustNotBeZero(kPayment));
    if (in.rate <= -1) return Solved::undefined(2, leavesUndefined(kRate, kPeriods));
    if (in.rate == 0) return Solved::of(in.value / in.payment);
    const double interestShare = in.value * in.rate / in.payment;
    const double perBeginning = paysAtBeginning(kind) ? interestShare / (1 + in.rate) : interestShare;
    const double growth = isFutureValue(kind) ? perBeginning + 1 : 1 - perBeginning;
    // For present value, growth ≤ 0 means the share is at least 1, so the payment cannot cover the
    // interest.
    if (growth <= 0) {
        if (isFutureValue(kind)) return Solved::undefined(4, leavesUndefined(annuityValueName(kind), kPeriods));
        return Solved::undefined(1, QStringLiteral("每期支付金額不足支付利息, 期間無法計算!"));
    }
    const double periods = std::log(growth) / std::log1p(in.rate);
    return resultOf(isFutureValue(kind) ? periods : -periods, kPeriods);
}

}  // namespace

QString annuityValueName(AnnuityKind kind)
{
    return isFutureValue(kind) ? QStringLiteral("年金終值") : QStringLiteral("年金現值");
}

// Computes ((1+r)^n − 1)/r for future value or (1 − (1+r)^−n)/r for present value, using `log1p`
// and `expm1` to stay accurate near r = 0. Example: r 0.1, n 2 gives a future factor of 2.1. At r
// ≤ −1, `log1p` gives −∞ or NaN.
double annuityFactor(AnnuityKind kind, double rate, double periods)
{
    if (rate == 0) return periods;
    const double logGrowth = std::log1p(rate);
    const double factor =
        isFutureValue(kind) ? std::expm1(periods * logGrowth) / rate : -std::expm1(-periods * logGrowth) / rate;
    return paysAtBeginning(kind) ? factor * (1 + rate) : factor;
}

Solved solveLevelAnnuity(AnnuityKind kind, int code, const AnnuityInputs& in)
{
    switch (code) {
    case 1: {
        if (in.periods == 0) return Solved::undefined(3, mustNotBeZero(kPeriods));
        const double factor = annuityFactor(kind, in.rate, in.periods);
        // A zero or non-finite factor leaves no payment to divide out.
        if (!std::isfinite(factor) || factor == 0) return Solved::undefined(2, leavesUndefined(kRate, kPayment));
        return resultOf(in.value / factor, kPayment);
    }
    case 2: return SolveAnnuityRate(kind, in.payment, in.periods, in.value);
    case 3: return solvePeriods(kind, in);
    case 4: {
        // A rate of -1 or below may have no annuity factor; above it only the
        // product can overflow.
        const double factor = annuityFactor(kind, in.rate, in.periods);
        if (in.rate <= -1 && !std::isfinite(factor))
            return Solved::undefined(2, leavesUndefined(kRate, annuityValueName(kind)));
        return resultOf(in.payment * factor, annuityValueName(kind));
    }
    }
    // Any other code gives field 0 with an empty message.
    return Solved::undefined(0, {});
}

Solved SolveAnnuityRate(AnnuityKind kind, double payment, double periods, double value)
{
    if (payment == 0) return Solved::undefined(1, mustNotBeZero(kPayment));
    if (periods == 0) return Solved::undefined(3, mustNotBeZero(kPeriods));
    return searchAnnuityRate(
        kind, payment < 0, [&](double rate) { return payment * annuityFactor(kind, rate, periods); }, value, 4);
}

Solved searchAnnuityRate(AnnuityKind kind, bool paidOut, const std::function<double(double)>& value, double target,
                         int valueField)
{
    // The sign flips both the value and the target, so a paid-out (negative) payment is searched
    // as a positive one.
    const double sign = paidOut ? -1 : 1;
    const std::optional<double> rate =
        searchRate([&](double r) { return sign * value(r); }, isFutureValue(kind), sign * target);
    if (!rate)
        return Solved::undefined(valueField,
                                 QStringLiteral("在搜尋範圍內找不到符合%1的利率!").arg(annuityValueName(kind)));
    return Solved::of(*rate);
}

}  // namespace calc
