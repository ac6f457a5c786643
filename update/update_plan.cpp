/*
 * Planning helpers for the automatic update. keptMonths and IsDateInDb only filter lists.
 * newDayFiles reads a folder and throws on any file whose name is not a number.
 */
#include "update/update_plan.h"

#include "platform/message_quote.h"
#include "update/data_server_protocol.h"

#include <QDir>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace updateplan {

QStringList keptMonths(const QStringList& entries, int lastStoredMonth, QStringList* skipped)
{
    QStringList months;
    for (const QString& entry : entries) {
        if (!dataserver::isMonth(entry)) {
            if (skipped) skipped->append(entry);
            continue;
        }
        // The bound is inclusive: with 202403 as the last stored month, entries 202402, 202403 and
        // 202404 keep the last two.
        if (entry.toInt() >= lastStoredMonth) months.append(entry);
    }
    std::sort(months.begin(), months.end());  // six digits each: text order is number order
    return months;
}

bool IsDateInDb(const QString& name, const QStringList& storedDates)
{
    // std::min keeps chopped in range, so a name shorter than four characters is compared as the
    // empty string.
    return storedDates.contains(name.chopped(std::min<qsizetype>(4, name.size())));
}

QStringList newDayFiles(const QString& folder, int lastStoredDate, int before)
{
    // A multimap keeps files that share a date, such as "20240110.txt" and "20240110.csv", and
    // orders them by number, not by text.
    std::multimap<qint64, QString> byDate;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString stem = name.chopped(std::min<qsizetype>(4, name.size()));
        bool ok = false;
        const qint64 date = stem.toLongLong(&ok);
        // The stem must parse whole, with no surrounding spaces and no leading '+'; " 20240110" or
        // "+20240110" throws.
        if (!ok || stem.trimmed() != stem || stem.startsWith(QLatin1Char('+')))
            throw std::runtime_error(QStringLiteral("日資料檔的資料夾中有檔案%1,它的名稱不是日期,無法判斷是否該轉檔!")
                                         .arg(messagetext::quote(name))
                                         .toStdString());
        // Both bounds are exclusive, and a `before` of 0 means there is no upper bound.
        if (date > lastStoredDate && (before == 0 || date < before)) byDate.emplace(date, name);
    }
    QStringList out;
    for (const auto& [date, name] : byDate) out.append(name);
    return out;
}

}  // namespace updateplan
