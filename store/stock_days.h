#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <string_view>
#include <vector>

class Database;

// One stored day of a security, or a week or month merged from such days.
struct StockDay {
    QString Date;  // "yyyy/mm/dd"
    double Open = 0;
    double Close = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
    qint64 Period = 0;  // week or month number; 0 when no period column is read
};

// Which period number a reading takes from the table.
enum class PeriodColumn { None, Week, Month };

// The period column a kind "W" or "M" reads (None for "D").
PeriodColumn periodColumnOf(const QString& kind);

// One stored day as the reader meets it, valid only while it is visited: the date
// as its stored ISO bytes, so that a scan over every day of every security makes
// a date text only where it needs one.
struct StoredDayView {
    std::string_view IsoDate;
    double Open = 0;
    double Close = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
    qint64 Period = 0;  // 0 when no period column is read
};

// Visits the security's stored days from `first` to `last` (both included) in
// date order, days of one date in stored order, their values exactly as stored.
// Throws DbError when the code names no table.
void VisitStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodColumn period,
                     const std::function<void(const StoredDayView&)>& visit);

// The same days as records, the dates as "yyyy/mm/dd" texts.
std::vector<StockDay> ReadStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                     PeriodColumn period);

// Whether a chart or a period view can show the day, its prices and volume rounded
// in place to two decimals through their "0.00" text: no price or volume may round
// to zero, and when a period column was read the period number may not be zero.
bool MakeChartable(StockDay& day, PeriodColumn period);

// The chartable days of a list, rounded.
std::vector<StockDay> ChartableDays(const std::vector<StockDay>& stored, PeriodColumn period);

// The chartable days of the stored ones, rounded: ReadStoredDays then ChartableDays
// in one pass.
std::vector<StockDay> ReadStockDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                    PeriodColumn period);

// A week or a month of chartable days: the open of its first day, the date and
// close of its last, its extremes and the average volume per day.
struct PeriodBar {
    StockDay Bar;
    QString NextStart;  // the first day of the next period; empty for the last, still open one
};

// Runs of days with the same period number merged into one bar each, in order.
std::vector<PeriodBar> MergePeriods(const std::vector<StockDay>& days);
