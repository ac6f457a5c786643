/*
 * Reads the newest stored day of a table, and every stored day of that day's month. Both go
 * through one helper, which throws a message for the user when the table is missing or holds no
 * day.
 */
#include "update/stored_dates.h"

#include "store/database.h"
#include "store/stock_days.h"

#include <stdexcept>

namespace storeddates {
namespace {

QDate newestDate(Database& db, const QString& table)
{
    // A database that never stored a day (the shipped one) has no table for it yet.
    const std::optional<QDate> newest = db.tableExists(table) ? newestStoredDay(db, table) : std::nullopt;
    if (!newest)
        throw std::runtime_error(
            QStringLiteral("資料庫還沒有存入加權指數(代號 %1)任何一天的資料,無法得知該從哪一天開始更新。"
                           "請先以「轉檔 → 手動轉檔」轉入一個日資料檔"
                           "(日資料檔可由「轉檔 → 手動下載資料」取得),再做自動更新。")
                .arg(table)
                .toStdString());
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
    // Reached only for a value outside the enum's two forms; it gives an empty string.
    return {};
}

QStringList ListDbDatesOfMonth(Database& db, const QString& table)
{
    const QDate newest = newestDate(db, table);
    // The range runs from the first of the newest day's month up to that day, and each
    // "yyyy/mm/dd" becomes "yyyymmdd".
    QStringList dates = readStoredDates(db, table, QDate(newest.year(), newest.month(), 1), newest, DatesOf::EveryDay);
    for (QString& date : dates) date.remove(QLatin1Char('/'));
    return dates;
}

}  // namespace storeddates
