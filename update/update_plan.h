#pragma once

#include <QString>
#include <QStringList>

// The automatic update's choices: which server months to list, which day files
// the database lacks and which files of the day-file folder to store.
namespace updateplan {

// The months from the last stored month on, ascending; entries that are no
// month "yyyymm" go to `skipped` instead.
QStringList keptMonths(const QStringList& entries, int lastStoredMonth, QStringList* skipped);

// Whether the day file's date (its name without the last four characters) is
// one of the stored dates "yyyymmdd".
bool IsDateInDb(const QString& name, const QStringList& storedDates);

// The files of `folder` dated after `lastStoredDate` and, when `before` is not
// 0, before `before`, in ascending date order. Throws std::runtime_error for a
// file whose name without its last four characters is no whole number.
QStringList newDayFiles(const QString& folder, int lastStoredDate, int before = 0);

}  // namespace updateplan
