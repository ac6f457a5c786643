/*
 * Builds the fault messages the solvers show, and wraps a computed value into a Solved.
 */
#include "calculators/solved.h"

#include <cmath>

namespace calc {

QString mustNotBeZero(const QString& fieldName) { return QStringLiteral("%1欄位不得為0!").arg(fieldName); }

QString leavesUndefined(const QString& fieldName, const QString& resultName)
{
    return QStringLiteral("%1欄位的值使%2無法計算!").arg(fieldName, resultName);
}

Solved resultOf(double value, const QString& resultName)
{
    // An infinity or NaN becomes a fault of field 0 that names the result.
    if (!std::isfinite(value))
        return Solved::undefined(0, QStringLiteral("%1的計算結果超出可計算的範圍!").arg(resultName));
    return Solved::of(value);
}

}  // namespace calc
