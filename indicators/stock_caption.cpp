/*
 * Builds a window caption that names a stock by its code and, when the securities table lists that
 * code, by its name as well.
 */
#include "indicators/stock_caption.h"

#include "store/fm_fn_db.h"
#include "store/securities.h"

QString captionNamingStock(const QString& caption, const QString& code)
{
    if (code.isEmpty()) return caption;
    const std::optional<Security> security = findSecurityByCode(fmFnDb->ADOConnection1, code);
    return caption + QStringLiteral(" - ") + code + (security ? QLatin1Char(' ') + security->Name : QString());
}
