#pragma once

#include "tests/patterns/bar_fixture.h"

#include <QDate>
#include <QString>
#include <vector>

class Database;

// Writes a security into the database: its `證券別` row, its table, and one stored
// day per entry, on consecutive weekdays from `first`. A day's volume is 1000
// unless given.
struct StoredDay {
    FixtureDay prices;
    double volume = 1000;
};
void storeSecurity(Database& db, const QString& code, const QString& name, const QDate& first,
                   const std::vector<StoredDay>& days);

// The weekday `count` trading days after `first` (0 gives `first` itself, moved
// to a weekday).
QDate tradingDay(const QDate& first, int count);

// Days of a random walk with candles of every kind, for searches that should find
// many patterns.
std::vector<StoredDay> randomDays(unsigned seed, int count);
