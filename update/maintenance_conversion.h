#pragma once

#include "update/day_file_importer.h"

#include <QString>
#include <QStringList>
#include <functional>

class Database;
class TextGrid;

// The maintenance conversion's operations, free of widgets. Each runs in one
// transaction; a failure ends the operation, commits what was stored before it and
// throws (DbError or ImportError) for the window to show.
namespace maintenance {

// The codes whose tables AddWeekMonthColumns upgrades, in list order.
QStringList weekMonthUpgradeCodes();

// Copies each `AllStk` day found in the calendar of table "2002" into `AllStk1`
// with that day's week and month. A day whose prices, volume, week or month are
// not all finite numbers as stored (a text, a blob, nothing, an overflow) is left
// out. Gives how many days `AllStk` holds, how many were copied and the dates
// ("yyyy/mm/dd") left out; with no day in `AllStk` nothing is read.
struct [[nodiscard]] IndexDaysCopy {
    int indexDays = 0;
    int copied = 0;
    QStringList leftOut;
};
IndexDaysCopy ConvertIndexDays(Database& db);

// The grid import. Row 1: date, week, month; row 2 unread; from row 3: code, name,
// open, high, low, close, (unread), volume. Ends at the first empty code.
struct [[nodiscard]] GridImportResult {
    int rowsStored = 0;
    QStringList codesWithoutWeekMonth;  // stored with six values
};
// `rowStarted(r)` is told the grid row about to be stored.
GridImportResult ImportGridQuotes(Database& db, const TextGrid& grid, ImportMode mode,
                                  const std::function<void(int)>& rowStarted = {});

// The table a grid code names: one to three characters padded with "0" on the
// left to four, "WEIGT" (the weighted index) the table `AllStk`.
QString gridTableName(const QString& code);

// Adds `週別` and `月別` to the table of every code, in order; a code whose table
// lacks or already has them ends the run with the error.
void AddWeekMonthColumns(Database& db, const QStringList& codes);

}  // namespace maintenance
