#include "update/stored_dates.h"

#include "platform/date_text.h"
#include "store/fm_fn_db.h"
#include "store/stock_days.h"
#include "store/stock_table.h"

#include <stdexcept>

namespace storeddates {
namespace {

QDate newestDate(Database& db, const QString& table)
{
    Query q(db);
    q.setSql(QStringLiteral("select max(日期) as MaxDate from %1 where %2")
                 .arg(stocktable::quoted(table), readableDayCondition()));
    q.open();
    const QDate date = (q.eof() || q.isNull(QStringLiteral("MaxDate")))
                           ? QDate()
                           : datetext::parse(q.dateText(QStringLiteral("MaxDate")));
    q.close();
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("資料表 %1 沒有任何日期,無法得知最後更新日!").arg(table).toStdString());
    return date;
}

}  // namespace

QString LastDbDate(Database& db, const QString& table, const QString& mode)
{
    const QDate date = newestDate(db, table);
    if (mode == QLatin1String("1")) return date.toString(QStringLiteral("yyyy/MM"));
    if (mode == QLatin1String("2")) return date.toString(QStringLiteral("yyyyMM"));
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QStringList ListDbDatesOfMonth(Database& db, const QString& table)
{
    const QDate newest = newestDate(db, table);
    const QDate first(newest.year(), newest.month(), 1);
    Query q(db);
    q.setSql(QStringLiteral("select 日期 from %1 where 日期>=? and %2 order by 日期")
                 .arg(stocktable::quoted(table), readableDayCondition()),
             {datetext::toIso(first)});
    QStringList dates;
    for (q.open(); !q.eof(); q.next())
        dates.append(datetext::parse(q.dateText(QStringLiteral("日期"))).toString(QStringLiteral("yyyyMMdd")));
    q.close();
    return dates;
}

}  // namespace storeddates
