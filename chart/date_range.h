#pragma once

#include "store/period_kind.h"

#include <QDate>
#include <QString>

class Database;

// What a chart build asks of a stock's table about a date range (both ends included).

// Weekly or monthly: the number of changes of week or month between chartable days,
// counting a change only when the day that starts the new period is on or after
// `countFrom`; one less than the number of periods when the range starts on or
// after `countFrom`. (A daily chart counts its days as it loads them: BarLoad.)
int CountBars(Database& db, PeriodKind kind, const QString& code, const QDate& first, const QDate& last,
              const QDate& countFrom);
