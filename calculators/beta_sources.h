#pragma once

#include "calculators/period_closes.h"

#include <QString>
#include <QStringList>
#include <vector>

class Database;
class QDate;

// What the Beta window reads from the database: the dates of the index
// (`AllStk`) and of a security, and the closes of both by period. Each comes
// back with the reason it could not be read, empty when it was.
namespace calc {

struct [[nodiscard]] DateList {
    QStringList Dates;  // "yyyy/mm/dd", in date order
    QString Error;
};

// Every stored date of the index.
DateList readIndexDates(Database& db);

// Why there is no index close to pair, naming the index's table and how its days
// reach it: when it holds no day at all, and when it holds none from `first` to
// `last`.
QString noIndexDays();
QString noIndexDaysBetween(const QDate& first, const QDate& last);
// Every stored date of the security; the code must name a listed security.
DateList readSecurityDates(Database& db, const QString& code);

struct [[nodiscard]] PeriodClosesLoad {
    std::vector<PeriodClose> Periods;
    QString Error;
};

// The index's closes by period from `begin` to `end` (both included, texts as the
// user chose or typed them), each with the security's close of the same date.
// The code must name a listed security and the dates must be dates in order, and
// the index must hold a day in the range.
PeriodClosesLoad LoadPeriodCloses(Database& db, SamplingPeriod kind, const QString& code, const QString& begin,
                                  const QString& end);

}  // namespace calc
