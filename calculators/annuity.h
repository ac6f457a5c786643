#pragma once

#include "calculators/solved.h"

#include <functional>

namespace calc {

// Whether an annuity's value is a future or a present value, and whether its
// payments fall at the end or the beginning of each period; the codes "1" to "4".
enum class AnnuityKind { FutureEnd = 1, FutureBegin = 2, PresentEnd = 3, PresentBegin = 4 };

inline bool isFutureValue(AnnuityKind kind)
{
    switch (kind) {
    case AnnuityKind::FutureEnd:
    case AnnuityKind::FutureBegin: return true;
    case AnnuityKind::PresentEnd:
    case AnnuityKind::PresentBegin: break;
    }
    return false;
}
inline bool paysAtBeginning(AnnuityKind kind)
{
    switch (kind) {
    case AnnuityKind::FutureBegin:
    case AnnuityKind::PresentBegin: return true;
    case AnnuityKind::FutureEnd:
    case AnnuityKind::PresentEnd: break;
    }
    return false;
}
// "年金終值" or "年金現值", the value's name in messages.
QString annuityValueName(AnnuityKind kind);

// The value of a payment of 1 per period over n periods at the rate i:
// ((1 + i)^n − 1) / i for a future value, (1 − (1 + i)^−n) / i for a present
// value, times (1 + i) when the payments fall at the beginning. At i = 0 it is n,
// the limit of the formula. Computed through expm1 and log1p, so that small rates
// keep their precision.
double annuityFactor(AnnuityKind kind, double rate, double periods);

// The quantities of a level annuity. Fields: 1 payment, 2 rate, 3 periods,
// 4 value, as their radio buttons number them.
struct AnnuityInputs {
    double payment = 0;
    double rate = 0;
    double periods = 0;
    double value = 0;
};

// Solves field `code` of a level annuity of the kind from the three others.
Solved solveLevelAnnuity(AnnuityKind kind, int code, const AnnuityInputs& in);

// The rate per period of a level annuity with the payment, periods and value.
Solved SolveAnnuityRate(AnnuityKind kind, double payment, double periods, double value);

// The rate per period at which an annuity's value function `value` meets the
// target value of the kind; `valueField` is the field a failed search names.
// Payments that are all paid out (none above zero) make the same annuity seen
// from the other side, so it is searched with both signs turned: the search wants
// values that grow with the payments.
Solved searchAnnuityRate(AnnuityKind kind, bool paidOut, const std::function<double(double)>& value, double target,
                         int valueField);

}  // namespace calc
