/*
 * Solves one of the four interest quantities from the other three, for simple interest (duration
 * in days) and for compound interest (duration in periods). Each solver switches on the field code
 * from 1 to 4. It returns either a result named after its field, or an undefined Solved that
 * carries the field to blame and a message built from the four names below. The checks in each
 * case run in a fixed order, so the first failing one decides which field the user is pointed at.
 */
#include "calculators/interest.h"

#include <cmath>

namespace calc {
namespace {

const QString kPresentValue = QStringLiteral("現值");
const QString kRate = QStringLiteral("利率");
const QString kDuration = QStringLiteral("期間");
const QString kFutureValue = QStringLiteral("未來值");

}  // namespace

Solved SolveSimpleInterest(int code, const InterestInputs& in)
{
    // Days become years by multiplying by 1/365, so 730 days give t close to 2.
    const double t = in.duration * (1.0 / 365);
    switch (code) {
    case 1: {
        const double growth = 1 + in.rate * t;
        // Growth is 0 only when rate × t is −1; no present value then reaches any future value,
        // and the rate (field 2) is blamed.
        if (growth == 0) return Solved::undefined(2, leavesUndefined(kRate, kPresentValue));
        return resultOf(in.futureValue / growth, kPresentValue);
    }
    case 2:
        if (in.presentValue == 0) return Solved::undefined(1, mustNotBeZero(kPresentValue));
        if (t == 0) return Solved::undefined(3, mustNotBeZero(kDuration));
        // i = (FV − PV) / (PV × t): PV 100, FV 110 over 365 days gives t near 1 and a rate near
        // 0.1.
        return resultOf((in.futureValue - in.presentValue) / (in.presentValue * t), kRate);
    case 3:
        if (in.presentValue == 0) return Solved::undefined(1, mustNotBeZero(kPresentValue));
        if (in.rate == 0) return Solved::undefined(2, mustNotBeZero(kRate));
        // Days = (FV − PV) / (PV × i) × 365: PV 100, FV 110 and rate 0.1 give 365.
        return resultOf((in.futureValue - in.presentValue) / (in.presentValue * in.rate) * 365, kDuration);
    case 4: return resultOf((1 + in.rate * t) * in.presentValue, kFutureValue);
    }
    // A code outside 1 to 4 is undefined with field 0 and no message.
    return Solved::undefined(0, {});
}

Solved SolveCompoundInterest(int code, const InterestInputs& in)
{
    // The ratio is set to 0 at a zero present value so nothing divides by zero; every case that
    // uses it checks the present value first.
    const double ratio = in.presentValue == 0 ? 0 : in.futureValue / in.presentValue;
    switch (code) {
    case 1: {
        const double growth = std::pow(1 + in.rate, in.duration);
        // A growth that overflows to infinity, or is 0 (rate −1, or underflow), leaves the present
        // value undefined.
        if (growth == 0 || !std::isfinite(growth)) return Solved::undefined(2, leavesUndefined(kRate, kPresentValue));
        return resultOf(in.futureValue / growth, kPresentValue);
    }
    case 2:
        if (in.presentValue == 0) return Solved::undefined(1, mustNotBeZero(kPresentValue));
        if (in.duration == 0) return Solved::undefined(3, mustNotBeZero(kDuration));
        if (ratio <= 0) return Solved::undefined(4, leavesUndefined(kFutureValue, kRate));
        // i = ratio^(1/n) − 1: PV 100, FV 121 and n 2 give 0.1.
        return resultOf(std::pow(ratio, 1 / in.duration) - 1, kRate);
    case 3:
        if (in.presentValue == 0) return Solved::undefined(1, mustNotBeZero(kPresentValue));
        if (ratio <= 0) return Solved::undefined(4, leavesUndefined(kFutureValue, kDuration));
        // The rate checks run before the logarithms, so log10 never sees a base of 0 or below, and
        // a zero rate never divides by log10(1) = 0.
        if (in.rate <= -1) return Solved::undefined(2, leavesUndefined(kRate, kDuration));
        if (in.rate == 0) return Solved::undefined(2, mustNotBeZero(kRate));
        // n = log(FV/PV) / log(1 + i): a ratio of 1.21 at 0.1 gives 2.
        return resultOf(std::log10(ratio) / std::log10(1 + in.rate), kDuration);
    case 4: {
        // A rate below -1 has no fractional power.
        const double growth = std::pow(1 + in.rate, in.duration);
        // Only NaN is refused here; a growth that overflows to infinity passes through as the
        // result.
        if (std::isnan(growth)) return Solved::undefined(2, leavesUndefined(kRate, kFutureValue));
        return resultOf(growth * in.presentValue, kFutureValue);
    }
    }
    return Solved::undefined(0, {});
}

}  // namespace calc
