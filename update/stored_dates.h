#pragma once

#include <QString>
#include <QStringList>

class Database;

// What the automatic update reads of the weighted index's table "1000": the
// newest stored day, and the stored days of that day's month.
namespace storeddates {

// The forms the newest date is given in.
enum class DateForm {
    YearMonth,  // "YYYYmm"
    Day,        // "YYYYmmdd"
};

// The newest date of the table in the form asked. Throws std::runtime_error, saying
// what the user can do, when the table holds no day or is missing.
QString LastDbDate(Database& db, const QString& table, DateForm form);

// Every stored date "YYYYMMDD" of the table from the first day of the newest
// stored day's month on, in date order.
QStringList ListDbDatesOfMonth(Database& db, const QString& table);

}  // namespace storeddates
