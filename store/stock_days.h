#pragma once

#include "platform/date_text.h"
#include "store/period_kind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <span>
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

// The values of one stored day, exactly as stored.
struct StoredValues {
    double Open = 0;
    double Close = 0;
    double High = 0;
    double Low = 0;
    double Volume = 0;
    qint64 Period = 0;        // 0 when no period column is read
    bool HighStored = false;  // a high is stored, not nothing
};

// One stored day as the reader meets it, valid only while it is visited: the date
// as its stored ISO bytes, so that a scan over every day of every security makes
// a date text only where it needs one.
struct StoredDayView : StoredValues {
    std::string_view IsoDate;
};

// The same day held by value, its date as its ten stored bytes.
struct HeldDay : StoredValues {
    datetext::IsoDay IsoDate;

    HeldDay() = default;
    explicit HeldDay(const StoredDayView& v) : StoredValues(v), IsoDate(v.IsoDate) {}
    // Valid while the day is.
    StoredDayView view() const
    {
        StoredDayView v;
        static_cast<StoredValues&>(v) = *this;
        v.IsoDate = IsoDate.view();
        return v;
    }
};

// A stored row is a day only when its date is stored as the ISO text of a real day
// ("yyyy-mm-dd") and its prices and volume as numbers (or not at all, which reads as
// 0). Any other row ("garbage" for a date, which sorts after every date, or a price
// 'abc', which would read as 0) is skipped by every reader of stock days; the scans
// count the rows they skip and say so.
//
// The same rule as an SQL condition on a stock table's row, for the readers that
// ask the database for an aggregate or a list.
QString readableDayCondition();

// The number of the table's rows that are days. Throws DbError when the code names
// no table.
int countStoredDays(Database& db, const QString& code);

// Which stored days give their dates to a list of dates.
enum class DatesOf {
    EveryDay,
    // Days whose open and close are above 0: what the query lists offer.
    PricedDays,
};

// The dates of the security's stored days from `first` to `last` (both included), in
// date order, as "yyyy/mm/dd" texts. Throws DbError when the code names no table.
QStringList readStoredDates(Database& db, const QString& code, const QDate& first, const QDate& last, DatesOf which);
// The same of every stored day.
QStringList readStoredDates(Database& db, const QString& code, DatesOf which);

// The newest stored day of the security; none when its table holds no day. Throws
// DbError when the code names no table.
std::optional<QDate> newestStoredDay(Database& db, const QString& code);

// One row of a stock table exactly as stored, for a copy that keeps only what is
// stored: the date text, and each value a finite number or nothing where the row
// holds something else (a text, a blob, nothing, a number beyond the doubles).
struct ExactRow {
    QString Date;  // as stored
    std::optional<double> Open, Close, High, Low, Volume, Week, Month;
};
// Every row of the table, in the order of its stored date texts. Throws DbError
// when the code names no table.
std::vector<ExactRow> readExactRows(Database& db, const QString& code);

// Visits the security's stored days from `first` to `last` (both included) in
// date order, days of one date in stored order, their values exactly as stored.
// Gives the number of rows of the range skipped as no day. Throws DbError when the
// code names no table.
int visitStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodKind period,
                    const std::function<void(const StoredDayView&)>& visit);

// The chartable days among those visitStoredDays visits, in its order, rounded, their
// dates apart as stored bytes (`days` and `dates` emptied first): what a scan over a
// whole market reads, each day once. Gives the same count.
int holdChartableDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                      std::vector<StockDay>& days, std::vector<datetext::IsoDay>& dates);

// The same days as records, the dates as "yyyy/mm/dd" texts.
std::vector<StockDay> readStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                     PeriodKind period);

// What a scan reads of a security: its last usable day (the last day whose open and
// close are above 0), the chartable days (rounded, as makeChartable keeps them) from
// `loadDays` days before it up to its date, and how many days of the last `rangeDays`
// days up to that date have a stored high (the slots of a daily chart of that range,
// as a chart build counts them: every stored row of the range's dates, a copy of the
// last date stored after its last usable row included).
// The reading goes through the date index oldest first, rows of one date in stored
// order, from the last day dated before the load to the table's end; when no day is
// dated before the load, from the table's first row, undated rows (which sort first)
// included. Skipped counts the rows of that reading that are no day, after the last
// row it meets that is dated before the load: those before it lie below the load.
// The days carry no date text: their dates are apart, as stored, for the reader to
// make a text only of those it needs (a scan loads hundreds of warm-up days a stock).
struct [[nodiscard]] RecentDays {
    std::optional<QDate> LastUsableDay;   // none when the security has no usable day
    std::vector<StockDay> Days;           // in date order, chartable and rounded; empty without a usable day
    std::vector<datetext::IsoDay> Dates;  // the date of each day
    int StoredHighsInRange = 0;
    int Skipped = 0;  // rows of the reading that are no day
};
// The period column is read only by the kind that needs it: a daily reading reads a
// table without 週別 or 月別, and a weekly or monthly one throws DbError when the
// table lacks its column, as when the code names no table.
// `room`: an earlier reading whose lists' room the days take, so that a scan reading
// stock after stock need not allocate it again.
RecentDays readRecentDays(Database& db, const QString& code, int loadDays, int rangeDays, PeriodKind period,
                          RecentDays room = {});

// Calendar days of one unit of a period's span: a week counts 5, a month 30.
int daysPerUnit(PeriodKind kind);
// Calendar days of history loaded before a chart's or a scan's first bar, so that
// every indicator is warmed up: 360 units.
int warmUpDays(PeriodKind kind);

// Whether a chart or a period view can show the day, its prices and volume rounded
// in place to two decimals through their "0.00" text: no price or volume may round
// to zero, and when a period column was read the period number may not be zero.
bool makeChartable(StockDay& day, PeriodKind period);

// The visited day as a chartable day, rounded, without its date text, for a reader
// that makes one only where it needs it; none when it cannot be charted.
std::optional<StockDay> chartableUndatedDay(const StoredDayView& day, PeriodKind period);

// The chartable days of a list, rounded.
std::vector<StockDay> chartableDays(const std::vector<StockDay>& stored, PeriodKind period);

// The chartable days of the stored ones, rounded: readStoredDays then chartableDays
// in one pass.
std::vector<StockDay> readStockDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                    PeriodKind period);

// The changes of week or month between chartable days (in date order) where the day
// that starts the new period is on or after `countFrom`.
// It reads the date only of the days that start a period.
int periodChanges(std::span<const StockDay> days, const QDate& countFrom);

// A week or a month of chartable days: the open of its first day, the date and
// close of its last, its extremes and the average volume per day.
struct PeriodBar {
    StockDay Bar;
    QString NextStart;  // the first day of the next period; empty for the last, still open one
};

// Runs of days with the same period number merged into one bar each, in order.
// It reads the date only of the days that end or start a run.
std::vector<PeriodBar> mergePeriods(const std::vector<StockDay>& days);
