#include "update/stored_dates.h"

#include "store/stock_days.h"

#include <stdexcept>

namespace storeddates {
namespace {

QDate newestDate(Database& db, const QString& table)
{
    const std::optional<QDate> newest = newestStoredDay(db, table);
    if (!newest)
        throw std::runtime_error(QStringLiteral("資料表 %1 沒有任何日期,無法得知最後更新日!").arg(table).toStdString());
    return *newest;
}

}  // namespace

QString LastDbDate(Database& db, const QString& table, DateForm form)
{
    const QDate date = newestDate(db, table);
    switch (form) {
    case DateForm::YearMonth: return date.toString(QStringLiteral("yyyyMM"));
    case DateForm::Day: return date.toString(QStringLiteral("yyyyMMdd"));
    }
    return {};
}

QStringList ListDbDatesOfMonth(Database& db, const QString& table)
{
    const QDate newest = newestDate(db, table);
    QStringList dates = readStoredDates(db, table, QDate(newest.year(), newest.month(), 1), newest, DatesOf::EveryDay);
    for (QString& date : dates) date.remove(QLatin1Char('/'));
    return dates;
}

}  // namespace storeddates
