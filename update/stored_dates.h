#pragma once

#include <QString>
#include <QStringList>

class Database;

// What the automatic update reads of the weighted index's table "1000": the
// newest stored day, and the stored days of that day's month.
namespace storeddates {

// The newest date of the table in the form of `mode`: "1" "YYYY/mm", "2"
// "YYYYmm", "3" "YYYYmmdd". Throws DbError when the table is missing and
// std::runtime_error when it holds no day.
QString LastDbDate(Database& db, const QString& table, const QString& mode);

// Every stored date "YYYYMMDD" of the table from the first day of the newest
// stored day's month on, in date order.
QStringList ListDbDatesOfMonth(Database& db, const QString& table);

}  // namespace storeddates
