#include "store/stock_days.h"

#include "platform/date_text.h"
#include "platform/number_text.h"
#include "store/database.h"
#include "store/stock_table.h"

#include <sqlite3.h>

#include <QScopeGuard>

#include <algorithm>
#include <string>
#include <type_traits>

namespace {

// What a stored row is to the readers.
enum class RowKind { Day, NoDay, Undated };

// The column as a number (nothing reads as 0) and its type; false for a text or a blob.
inline bool numberAt(sqlite3_stmt* st, int column, double& number, int& type)
{
    sqlite3_value* v = sqlite3_column_value(st, column);
    type = sqlite3_value_type(v);
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) return false;
    number = sqlite3_value_double(v);
    return true;
}

// Where a statement's row holds a day's columns; no period column for daily days.
struct DayColumns {
    int date = 0, open = 1, close = 2, high = 3, low = 4, volume = 5;
    int period = -1;
};

// The stored name of the period column a kind reads, as UTF-8; none for daily days.
const char* periodColumnName(PeriodKind period)
{
    switch (period) {
    case PeriodKind::Daily: return nullptr;
    case PeriodKind::Weekly: return "週別";
    case PeriodKind::Monthly: return "月別";
    }
    return nullptr;
}

// The columns of a statement that takes every column of a stock table, found by
// their names. Throws DbError when the table lacks the period column the kind
// reads, in the words of any statement that names a missing column.
DayColumns dayColumnsOf(const Statement& st, PeriodKind period)
{
    const auto at = [&st](const char* name) {
        for (int i = 0; i < st.columnCount(); ++i)
            if (std::string_view(sqlite3_column_name(st.handle(), i)) == name) return i;
        throw DbError(QStringLiteral("no such column: %1 (%2)").arg(QString::fromUtf8(name), st.sql().left(200)),
                      SQLITE_ERROR);
    };
    DayColumns c{at("日期"), at("開盤價"), at("收盤價"), at("最高價"), at("最低價"), at("總量")};
    if (const char* name = periodColumnName(period)) c.period = at(name);
    return c;
}

// The row as a day, when its date is a day and its five values are numbers or nothing.
// A row whose date is nothing is told apart: the whole-table reading leaves it out
// without counting it, as the date index does. Every stored day of the market passes
// here in a scan: one lookup of each column gives its type and its value. Reading an
// unprotected value is safe: a connection is opened without a mutex and used by one
// thread at a time.
RowKind readDay(sqlite3_stmt* st, const DayColumns& c, StoredDayView& d)
{
    sqlite3_value* date = sqlite3_column_value(st, c.date);
    const int dateType = sqlite3_value_type(date);
    if (dateType != SQLITE_TEXT) return dateType == SQLITE_NULL ? RowKind::Undated : RowKind::NoDay;
    const std::string_view iso(reinterpret_cast<const char*>(sqlite3_value_text(date)),
                               static_cast<std::size_t>(sqlite3_value_bytes(date)));
    if (!datetext::isIsoDay(iso)) return RowKind::NoDay;
    int type = 0;
    int highType = 0;
    if (!numberAt(st, c.open, d.Open, type) || !numberAt(st, c.close, d.Close, type) ||
        !numberAt(st, c.high, d.High, highType) || !numberAt(st, c.low, d.Low, type) ||
        !numberAt(st, c.volume, d.Volume, type))
        return RowKind::NoDay;
    d.HighStored = highType != SQLITE_NULL;
    d.IsoDate = iso;
    if (c.period >= 0) d.Period = sqlite3_column_int64(st, c.period);
    return RowKind::Day;
}

// Steps through the rows, the statement marked busy meanwhile, so that a read
// started from a visit prepares its own; reset however the loop ends. Rows that
// are no day are counted, not visited, and so are undated ones unless
// `countUndated` is false; `row` may end the reading by giving false.
template <class Row>
int readRows(Statement& st, const DayColumns& columns, Row&& row, bool countUndated = true)
{
    st.setInUse(true);
    const auto release = qScopeGuard([&st] {
        st.setInUse(false);
        st.reset();
    });
    int skipped = 0;
    StoredDayView d;
    while (st.step()) {
        const RowKind kind = readDay(st.handle(), columns, d);
        if (kind != RowKind::Day) {
            skipped += kind == RowKind::NoDay || countUndated;
            continue;
        }
        if constexpr (std::is_same_v<decltype(row(d)), bool>) {
            if (!row(d)) break;
        } else {
            row(d);
        }
    }
    return skipped;
}

// makeChartable's work, inlined where a scan rounds every stored day of the market:
// there a call for each day would cost a good part of the rounding itself.
[[gnu::always_inline]] inline bool roundChartable(StockDay& d, PeriodKind period)
{
    d.Open = numtext::roundTo(d.Open, 2);
    d.Close = numtext::roundTo(d.Close, 2);
    d.High = numtext::roundTo(d.High, 2);
    d.Low = numtext::roundTo(d.Low, 2);
    d.Volume = numtext::roundTo(d.Volume, 2);
    if (d.Open == 0 || d.Close == 0 || d.High == 0 || d.Low == 0 || d.Volume == 0) return false;
    return !mergesDays(period) || d.Period != 0;
}

// The columns are named in the query, so that each row is read by position.
QString columnNamesOf(PeriodKind period)
{
    const char* periodName = periodColumnName(period);
    return QStringLiteral("select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量%1 from ")
        .arg(periodName ? QStringLiteral(", ") + QString::fromUtf8(periodName) : QString());
}

// The columns of a statement that names them as columnNamesOf does.
DayColumns namedColumnsOf(PeriodKind period)
{
    DayColumns c;
    if (periodColumnName(period)) c.period = 6;
    return c;
}

QString columnsOf(PeriodKind period, const QString& table) { return columnNamesOf(period) + table + QLatin1Char(' '); }

}  // namespace

QString readableDayCondition()
{
    // Made once: a scan puts it into the statement of every security it reads.
    static const QString condition = [] {
        // Two names, not the three a number or nothing may be: SQLite tests a list of
        // two in place, where a longer one builds a temporary table each time the
        // statement runs.
        const QString number = QStringLiteral(" and typeof(%1) not in ('text','blob')");
        // A day past the month's end ("2024-02-30") moves on under a modifier.
        // Year 0, which the date function takes, is no day of the readers either.
        QString text = QStringLiteral("typeof(日期)='text' and 日期>='0001' and date(日期, '+0 days') is 日期");
        for (const char* column : {"開盤價", "收盤價", "最高價", "最低價", "總量"})
            text += number.arg(QString::fromUtf8(column));
        return text;
    }();
    return condition;
}

int countStoredDays(Database& db, const QString& code)
{
    auto st = db.prepare(
        QStringLiteral("select count(*) from %1 where %2").arg(stocktable::quoted(code), readableDayCondition()));
    st->step();
    const auto count = static_cast<int>(st->integer(0));
    st->reset();
    return count;
}

namespace {

// Visits the dated rows from `first` to `last`, giving the number of them skipped as
// no day. When every dated day of the table lies in the range, the whole table in
// stored order beats a lookup through the date index for each day. The one
// statement asks the index for the table's first and last dates once (apart,
// because one query with both extremes would read every row for them) and gives no
// row when they are not inside the range. Days are stored as they come, nearly
// always in date order, but not always: the caller puts them in date order, days of
// one date in stored order, as in the index. Every dated row is then in the range (a
// date that is not a text, such as a blob, would be the table's last and outside
// it); the undated are left out uncounted, which costs less than asking SQL for it.
template <class Row>
int readRange(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodKind period, Row&& row)
{
    const QString table = stocktable::quoted(code);
    const QString from = datetext::toIso(first);
    const QString to = datetext::toIso(last);
    const DayColumns columns = namedColumnsOf(period);
    auto whole = db.prepare(columnNamesOf(period) +
                            QStringLiteral("(select 1 where (select min(日期) from %1)>=?1 and "
                                           "(select max(日期) from %1)<=?2) as every_day_in_range, %1 NOT INDEXED")
                                .arg(table));
    whole->bind(1, from);
    whole->bind(2, to);
    bool any = false;
    const auto counted = [&](const StoredDayView& d) {
        any = true;
        row(d);
    };
    const int skipped = readRows(*whole, columns, counted, false);
    if (any || skipped > 0) return skipped;
    // Some day outside the range, or no dated day at all: through the date index.
    auto st = db.prepare(columnsOf(period, table) + QStringLiteral("where 日期>=?1 and 日期<=?2 order by 日期"));
    st->bind(1, from);
    st->bind(2, to);
    return readRows(*st, columns, row);
}

// The days visitStoredDays visits, in its order, into `days` (emptied first; a caller
// reading security after security keeps its room). Gives the same count.
int holdStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodKind period,
                   std::vector<HeldDay>& days)
{
    days.clear();
    const int skipped =
        readRange(db, code, first, last, period, [&days](const StoredDayView& d) { days.emplace_back(d); });
    const auto byDate = [](const HeldDay& a, const HeldDay& b) { return a.IsoDate < b.IsoDate; };
    if (!std::is_sorted(days.begin(), days.end(), byDate)) std::stable_sort(days.begin(), days.end(), byDate);
    return skipped;
}

}  // namespace

int holdChartableDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                      std::vector<StockDay>& days, std::vector<datetext::IsoDay>& dates)
{
    days.clear();
    dates.clear();
    // Each row rounded as it is read, straight into its place: no held copy between.
    const int skipped = readRange(db, code, first, last, PeriodKind::Daily, [&](const StoredDayView& v) {
        StockDay& d = days.emplace_back();
        d.Open = v.Open;
        d.Close = v.Close;
        d.High = v.High;
        d.Low = v.Low;
        d.Volume = v.Volume;
        if (roundChartable(d, PeriodKind::Daily))
            dates.emplace_back(v.IsoDate);
        else
            days.pop_back();
    });
    if (std::is_sorted(dates.begin(), dates.end())) return skipped;
    std::vector<std::size_t> order(days.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return dates[a] < dates[b]; });
    std::vector<StockDay> sortedDays;
    std::vector<datetext::IsoDay> sortedDates;
    sortedDays.reserve(order.size());
    sortedDates.reserve(order.size());
    for (const std::size_t i : order) {
        sortedDays.push_back(days[i]);
        sortedDates.push_back(dates[i]);
    }
    days = std::move(sortedDays);
    dates = std::move(sortedDates);
    return skipped;
}

int visitStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodKind period,
                    const std::function<void(const StoredDayView&)>& visit)
{
    // The room of the last read is reused: reading security after security, a new
    // buffer each time would be a fresh large allocation, page faults and all. A
    // nested read, should a visit start one, finds no room and makes its own.
    static thread_local std::vector<HeldDay> room;
    std::vector<HeldDay> held = std::move(room);
    const int skipped = holdStoredDays(db, code, first, last, period, held);
    for (const HeldDay& d : held) visit(d.view());
    room = std::move(held);
    return skipped;
}

std::vector<StockDay> readStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                     PeriodKind period)
{
    std::vector<StockDay> days;
    visitStoredDays(db, code, first, last, period, [&](const StoredDayView& v) {
        days.push_back({datetext::textOfIsoDay(v.IsoDate), v.Open, v.Close, v.High, v.Low, v.Volume, v.Period});
    });
    return days;
}

QStringList readStoredDates(Database& db, const QString& code, const QDate& first, const QDate& last, DatesOf which)
{
    QStringList dates;
    visitStoredDays(db, code, first, last, PeriodKind::Daily, [&](const StoredDayView& v) {
        if (which == DatesOf::EveryDay || (v.Open > 0 && v.Close > 0)) dates << datetext::textOfIsoDay(v.IsoDate);
    });
    return dates;
}

QStringList readStoredDates(Database& db, const QString& code, DatesOf which)
{
    return readStoredDates(db, code, QDate(1, 1, 1), QDate(9999, 12, 31), which);
}

std::optional<QDate> newestStoredDay(Database& db, const QString& code)
{
    // Newest first through the date index, up to the first row that is a day: rows
    // that are no day ("garbage" sorts after every date) are passed over, not read whole.
    auto st = db.prepare(columnsOf(PeriodKind::Daily, stocktable::quoted(code)) +
                         QStringLiteral("where 日期 is not null order by 日期 desc"));
    std::optional<QDate> newest;
    readRows(*st, namedColumnsOf(PeriodKind::Daily), [&newest](const StoredDayView& v) {
        newest = datetext::parse(datetext::textOfIsoDay(v.IsoDate));
        return false;
    });
    return newest;
}

std::vector<ExactRow> readExactRows(Database& db, const QString& code)
{
    auto st =
        db.prepare(QStringLiteral("select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量, 週別, 月別 from %1 order by 日期")
                       .arg(stocktable::quoted(code)));
    std::vector<ExactRow> rows;
    while (st->step())
        rows.push_back({st->text(0), st->number(1), st->number(2), st->number(3), st->number(4), st->number(5),
                        st->number(6), st->number(7)});
    st->reset();
    return rows;
}

bool makeChartable(StockDay& d, PeriodKind period) { return roundChartable(d, period); }

std::optional<StockDay> chartableUndatedDay(const StoredDayView& v, PeriodKind period)
{
    StockDay d{QString(), v.Open, v.Close, v.High, v.Low, v.Volume, v.Period};
    if (!makeChartable(d, period)) return std::nullopt;
    return d;
}

namespace {

// The visited day as a chartable day, rounded; none when it cannot be charted.
std::optional<StockDay> chartableDay(const StoredDayView& v, PeriodKind period)
{
    std::optional<StockDay> d = chartableUndatedDay(v, period);
    if (d) d->Date = datetext::textOfIsoDay(v.IsoDate);  // the text only for a day kept
    return d;
}

}  // namespace

std::vector<StockDay> chartableDays(const std::vector<StockDay>& stored, PeriodKind period)
{
    std::vector<StockDay> days;
    days.reserve(stored.size());
    for (StockDay d : stored)
        if (makeChartable(d, period)) days.push_back(std::move(d));
    return days;
}

std::vector<StockDay> readStockDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                    PeriodKind period)
{
    std::vector<StockDay> days;
    visitStoredDays(db, code, first, last, period, [&](const StoredDayView& v) {
        if (auto d = chartableDay(v, period)) days.push_back(std::move(*d));
    });
    return days;
}

RecentDays readRecentDays(Database& db, const QString& code, int loadDays, int rangeDays, PeriodKind period,
                          RecentDays room)
{
    // One statement, oldest first through the date index: a table's rows are stored
    // nearly in date order, and reading them forward steps from row to row where
    // reading backward looks each one up from the tree's root. It starts at the last
    // day before the load, which it finds from the last usable day (the last whose
    // open and close are above 0), and reads on to the table's end. Its text is the
    // same for every period, so that a session scanning by day, week and month keeps
    // one statement a security: it takes every column, and each kind reads its own
    // period column by name, which a table without the other kind's column lacks.
    // Each row also carries the count of undated rows, worked out once, which the
    // reading needs when no day lies before the load.
    const QString table = stocktable::quoted(code);
    const QString usable = readableDayCondition();
    const QString last =
        QStringLiteral("(select 日期 from %1 where %2 and 開盤價>0 and 收盤價>0 order by 日期 desc limit 1)")
            .arg(table, usable);
    // '' is the least text: no other bound takes in every dated row of a text column.
    auto st = db.prepare(QStringLiteral("select *, (select count(*) from %2 where 日期 is null) from %2 where "
                                        "日期>=coalesce((select 日期 from %2 where 日期<date(%1, ?1) and %3 order by "
                                        "日期 desc limit 1), '') order by 日期")
                             .arg(last, table, usable));
    st->bind(1, QStringLiteral("-%1 days").arg(loadDays));
    const auto resetAtEnd = qScopeGuard([&st] { st->reset(); });
    const DayColumns columns = dayColumnsOf(*st, period);
    const int undatedColumn = st->columnCount() - 1;

    // Each day is read once into its place among the days. A day that cannot be
    // charted, or a row that is no day, is noted apart (both are rare): the load,
    // the range and the rows below the load are told apart once the last usable day
    // is known, by the days' places, with the dates compared only at the bounds.
    RecentDays read;
    read.Days = std::move(room.Days);
    read.Days.clear();
    read.Dates = std::move(room.Dates);
    read.Dates.clear();
    struct Unkept {
        std::size_t place;  // the number of days kept before it
        datetext::IsoDay date;
        bool highStored;
    };
    std::vector<Unkept> unkept;
    std::vector<std::size_t> noDays;  // for each row that is no day, the days met before it
    std::optional<qint64> undated;    // none until a row is read
    std::size_t usableEnd = 0;        // the days kept up to the last usable day met, it included
    std::optional<datetext::IsoDay> lastUsable;
    StoredDayView v;
    while (st->step()) {
        if (!undated) undated = sqlite3_column_int64(st->handle(), undatedColumn);
        if (readDay(st->handle(), columns, v) != RowKind::Day) {
            noDays.push_back(read.Days.size() + unkept.size());
            continue;
        }
        const bool usableDay = v.Open > 0 && v.Close > 0;
        StockDay& d = read.Days.emplace_back();
        d.Open = v.Open;
        d.Close = v.Close;
        d.High = v.High;
        d.Low = v.Low;
        d.Volume = v.Volume;
        d.Period = v.Period;
        if (roundChartable(d, period)) {
            read.Dates.emplace_back(v.IsoDate);
        } else {
            read.Days.pop_back();
            unkept.push_back({read.Days.size(), datetext::IsoDay(v.IsoDate), v.HighStored});
        }
        if (usableDay) {
            usableEnd = read.Days.size();
            lastUsable.emplace(v.IsoDate);
        }
    }
    if (!undated) {
        // No dated row at all: the table holds undated rows only, or nothing.
        auto count = db.prepare(QStringLiteral("select count(*) from %1 where 日期 is null").arg(table));
        count->step();
        undated = count->integer(0);
        count->reset();
    }
    if (!lastUsable) {
        read.Days.clear();
        read.Dates.clear();
        read.Skipped = static_cast<int>(noDays.size() + *undated);
        return read;
    }

    read.LastUsableDay = datetext::parse(datetext::textOfIsoDay(lastUsable->view()));
    const datetext::IsoDay loadStart(datetext::toIso(read.LastUsableDay->addDays(-loadDays)).toStdString());
    const datetext::IsoDay rangeStart(datetext::toIso(read.LastUsableDay->addDays(-rangeDays)).toStdString());
    std::vector<datetext::IsoDay>& dates = read.Dates;
    // The days after the last usable one that share its date belong to it (a copy of
    // the last date stored after its last usable row); later ones have no bar.
    std::size_t end = usableEnd;
    while (end < dates.size() && dates[end] == *lastUsable) ++end;
    const auto placeOf = [&dates, end](const datetext::IsoDay& date) {
        return static_cast<std::size_t>(std::lower_bound(dates.begin(), dates.begin() + end, date) - dates.begin());
    };
    const std::size_t load = placeOf(loadStart);
    // Every stored high of the range's dates is a slot of a daily chart: every day
    // kept has one, and the days not kept are counted by their dates.
    read.StoredHighsInRange = static_cast<int>(end - placeOf(rangeStart));
    // The days met below the load: those kept before its start and those not kept
    // dated before it. The rows that are no day met before the last of them lie
    // below the load too, and are not counted.
    std::size_t metBelow = load;
    for (const Unkept& u : unkept) {
        metBelow += u.date < loadStart;
        read.StoredHighsInRange += u.highStored && u.date >= rangeStart && u.date <= *lastUsable;
    }
    const auto uncounted = std::lower_bound(noDays.begin(), noDays.end(), metBelow) - noDays.begin();
    read.Skipped = static_cast<int>(noDays.size() - static_cast<std::size_t>(uncounted));
    // Without a day below the load the reading starts at the table's first dated
    // row, and the undated rows, which sort before it, count too.
    if (metBelow == 0) read.Skipped += static_cast<int>(*undated);
    read.Days.erase(read.Days.begin() + static_cast<std::ptrdiff_t>(end), read.Days.end());
    dates.erase(dates.begin() + static_cast<std::ptrdiff_t>(end), dates.end());
    read.Days.erase(read.Days.begin(), read.Days.begin() + static_cast<std::ptrdiff_t>(load));
    dates.erase(dates.begin(), dates.begin() + static_cast<std::ptrdiff_t>(load));
    return read;
}

int daysPerUnit(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Weekly: return 5;
    case PeriodKind::Monthly: return 30;
    case PeriodKind::Daily: break;
    }
    return 1;
}

int warmUpDays(PeriodKind kind) { return 360 * daysPerUnit(kind); }

int periodChanges(std::span<const StockDay> days, const QDate& countFrom)
{
    const QString from = datetext::format(countFrom);
    int changes = 0;
    for (std::size_t i = 1; i < days.size(); ++i)
        if (days[i].Period != days[i - 1].Period && days[i].Date >= from) ++changes;
    return changes;
}

std::vector<PeriodBar> mergePeriods(const std::vector<StockDay>& days)
{
    std::vector<PeriodBar> bars;
    StockDay pending;
    double volumeSum = 0;
    int dayCount = 0;
    // A bar takes the date of its last day as it is finished, not of every day merged.
    const auto finish = [&](std::size_t last, QString nextStart) {
        pending.Date = days[last].Date;
        pending.Volume = volumeSum / dayCount;
        bars.push_back({std::move(pending), std::move(nextStart)});
    };
    for (std::size_t i = 0; i < days.size(); ++i) {
        const StockDay& day = days[i];
        if (dayCount > 0 && day.Period != pending.Period) {
            finish(i - 1, day.Date);
            dayCount = 0;
        }
        if (dayCount == 0) {
            pending = day;
            volumeSum = 0;
        }
        pending.Close = day.Close;
        pending.High = std::max(pending.High, day.High);
        pending.Low = std::min(pending.Low, day.Low);
        volumeSum += day.Volume;
        ++dayCount;
    }
    if (dayCount > 0) finish(days.size() - 1, QString());
    return bars;
}
