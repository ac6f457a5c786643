#include "solved.h"

namespace calc {

QString mustNotBeZero(const QString& fieldName)
{
    return QStringLiteral("%1欄位不得為0!").arg(fieldName);
}

QString leavesUndefined(const QString& fieldName, const QString& resultName)
{
    return QStringLiteral("%1欄位的值使%2無法計算!").arg(fieldName, resultName);
}

}  // namespace calc
