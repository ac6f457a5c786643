#include "store/stock_days.h"

#include "platform/date_text.h"
#include "platform/number_text.h"
#include "store/database.h"
#include "store/stock_table.h"

#include <algorithm>
#include <string>
#include <type_traits>

PeriodColumn periodColumnOf(const QString& kind)
{
    if (kind == QLatin1String("W")) return PeriodColumn::Week;
    if (kind == QLatin1String("M")) return PeriodColumn::Month;
    return PeriodColumn::None;
}

namespace {

// The row as a day, when its date is a day and its five values are numbers or nothing.
bool readDay(const Statement& st, bool withPeriod, StoredDayView& d)
{
    const std::optional<std::string_view> date = st.textOnly(0);
    if (!date || !datetext::isIsoDay(*date)) return false;
    Statement::Number n[5];
    if (!st.numbers(1, n)) return false;
    d.IsoDate = *date;
    d.Open = n[0].Value;
    d.Close = n[1].Value;
    d.High = n[2].Value;
    d.Low = n[3].Value;
    d.Volume = n[4].Value;
    d.HighStored = !n[2].Null;
    if (withPeriod) d.Period = st.integer(6);
    return true;
}

// Steps through the rows, the statement marked busy meanwhile, so that a read
// started from a visit prepares its own; reset however the loop ends. Rows that
// are no day are counted, not visited; `row` may end the reading by giving false.
template <class Row>
int readRows(Statement& st, bool withPeriod, Row&& row)
{
    int skipped = 0;
    st.setInUse(true);
    try {
        StoredDayView d;
        while (st.step()) {
            if (!readDay(st, withPeriod, d)) {
                ++skipped;
                continue;
            }
            if constexpr (std::is_same_v<decltype(row(d)), bool>) {
                if (!row(d)) break;
            } else {
                row(d);
            }
        }
    } catch (...) {
        st.setInUse(false);
        st.reset();
        throw;
    }
    st.setInUse(false);
    st.reset();
    return skipped;
}

// The columns are named in the query, so that each row is read by position.
QString columnNamesOf(PeriodColumn period)
{
    const QString periodName = period == PeriodColumn::None   ? QString()
                               : period == PeriodColumn::Week ? QStringLiteral(", 週別")
                                                              : QStringLiteral(", 月別");
    return QStringLiteral("select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量%1 from ").arg(periodName);
}

QString columnsOf(PeriodColumn period, const QString& table)
{
    return columnNamesOf(period) + table + QLatin1Char(' ');
}

}  // namespace

QString readableDayCondition()
{
    const QString number = QStringLiteral(" and typeof(%1) in ('integer','real','null')");
    // A day past the month's end ("2024-02-30") moves on under a modifier.
    // Year 0, which the date function takes, is no day of the readers either.
    QString condition = QStringLiteral("typeof(日期)='text' and 日期>='0001' and date(日期, '+0 days') is 日期");
    for (const char* column : {"開盤價", "收盤價", "最高價", "最低價", "總量"})
        condition += number.arg(QString::fromUtf8(column));
    return condition;
}

int CountStoredDays(Database& db, const QString& code)
{
    auto st = db.prepare(
        QStringLiteral("select count(*) from %1 where %2").arg(stocktable::quoted(code), readableDayCondition()));
    st->step();
    const auto count = static_cast<int>(st->integer(0));
    st->reset();
    return count;
}

int HoldStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodColumn period,
                   std::vector<HeldDay>& days)
{
    days.clear();
    const QString table = stocktable::quoted(code);
    const QString from = datetext::toIso(first);
    const QString to = datetext::toIso(last);
    const bool withPeriod = period != PeriodColumn::None;
    const auto hold = [&days](const StoredDayView& d) { days.emplace_back(d); };
    // When every dated day of the table lies from `first` to `last`, the whole table
    // in stored order beats a lookup through the date index for each day. The one
    // statement asks the index for the table's first and last dates once (apart,
    // because one query with both extremes would read every row for them) and gives
    // no row when they are not inside the range. Days are stored as they come, nearly
    // always in date order; days of one date keep their stored order, as in the index.
    // Every dated row is then in the range (a date that is not a text, such as a blob,
    // would be the table's last and outside it), so only the undated are left out.
    auto whole = db.prepare(columnNamesOf(period) +
                            QStringLiteral("(select 1 where (select min(日期) from %1)>=?1 and "
                                           "(select max(日期) from %1)<=?2) as every_day_in_range, %1 NOT INDEXED "
                                           "where 日期 is not null")
                                .arg(table));
    whole->bind(1, from);
    whole->bind(2, to);
    const int skipped = readRows(*whole, withPeriod, hold);
    if (days.empty() && skipped == 0) {
        // Some day outside the range, or no dated day at all: through the date index.
        auto st = db.prepare(columnsOf(period, table) + QStringLiteral("where 日期>=?1 and 日期<=?2 order by 日期"));
        st->bind(1, from);
        st->bind(2, to);
        return readRows(*st, withPeriod, hold);
    }
    const auto byDate = [](const HeldDay& a, const HeldDay& b) { return a.IsoDate < b.IsoDate; };
    if (!std::is_sorted(days.begin(), days.end(), byDate)) std::stable_sort(days.begin(), days.end(), byDate);
    return skipped;
}

int VisitStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodColumn period,
                    const std::function<void(const StoredDayView&)>& visit)
{
    // The room of the last read is reused: reading security after security, a new
    // buffer each time would be a fresh large allocation, page faults and all. A
    // nested read, should a visit start one, finds no room and makes its own.
    static thread_local std::vector<HeldDay> room;
    std::vector<HeldDay> held = std::move(room);
    const int skipped = HoldStoredDays(db, code, first, last, period, held);
    for (const HeldDay& d : held) visit(d.view());
    room = std::move(held);
    return skipped;
}

std::vector<StockDay> ReadStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                     PeriodColumn period)
{
    std::vector<StockDay> days;
    VisitStoredDays(db, code, first, last, period, [&](const StoredDayView& v) {
        days.push_back({datetext::textOfIsoDay(v.IsoDate), v.Open, v.Close, v.High, v.Low, v.Volume, v.Period});
    });
    return days;
}

bool MakeChartable(StockDay& d, PeriodColumn period)
{
    d.Open = numtext::roundTo(d.Open, 2);
    d.Close = numtext::roundTo(d.Close, 2);
    d.High = numtext::roundTo(d.High, 2);
    d.Low = numtext::roundTo(d.Low, 2);
    d.Volume = numtext::roundTo(d.Volume, 2);
    if (d.Open == 0 || d.Close == 0 || d.High == 0 || d.Low == 0 || d.Volume == 0) return false;
    return period == PeriodColumn::None || d.Period != 0;
}

std::optional<StockDay> chartableUndatedDay(const StoredDayView& v, PeriodColumn period)
{
    StockDay d{QString(), v.Open, v.Close, v.High, v.Low, v.Volume, v.Period};
    if (!MakeChartable(d, period)) return std::nullopt;
    return d;
}

std::optional<StockDay> chartableDay(const StoredDayView& v, PeriodColumn period)
{
    std::optional<StockDay> d = chartableUndatedDay(v, period);
    if (d) d->Date = datetext::textOfIsoDay(v.IsoDate);  // the text only for a day kept
    return d;
}

std::vector<StockDay> ChartableDays(const std::vector<StockDay>& stored, PeriodColumn period)
{
    std::vector<StockDay> days;
    days.reserve(stored.size());
    for (StockDay d : stored)
        if (MakeChartable(d, period)) days.push_back(std::move(d));
    return days;
}

std::vector<StockDay> ReadStockDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                    PeriodColumn period)
{
    std::vector<StockDay> days;
    VisitStoredDays(db, code, first, last, period, [&](const StoredDayView& v) {
        if (auto d = chartableDay(v, period)) days.push_back(std::move(*d));
    });
    return days;
}

RecentDays readRecentDays(Database& db, const QString& code, int loadDays, int rangeDays, PeriodColumn period)
{
    // Newest first through the date index: the rows after the last usable day are
    // met first, and the reading stops at the first day before the load.
    auto st = db.prepare(columnsOf(period, stocktable::quoted(code)) + QStringLiteral("order by 日期 desc"));
    RecentDays read;
    read.Days.reserve(static_cast<std::size_t>(std::max(loadDays, 0)) + 1);  // room for a day of each date
    std::string loadStart;
    std::string rangeStart;
    std::string lastIso;
    read.Skipped = readRows(*st, period != PeriodColumn::None, [&](const StoredDayView& d) {
        if (!read.LastUsableDay) {
            if (!(d.Open > 0 && d.Close > 0)) return true;
            lastIso = std::string(d.IsoDate);
            read.LastUsableDay = datetext::parse(QString::fromLatin1(lastIso.data(), 10));
            loadStart = datetext::toIso(read.LastUsableDay->addDays(-loadDays)).toStdString();
            rangeStart = datetext::toIso(read.LastUsableDay->addDays(-rangeDays)).toStdString();
        }
        if (d.IsoDate < loadStart) return false;
        if (d.IsoDate >= rangeStart && d.IsoDate <= lastIso) ++read.StoredInRange;
        read.Days.push_back({datetext::textOfIsoDay(d.IsoDate), d.Open, d.Close, d.High, d.Low, d.Volume, d.Period});
        return true;
    });
    std::reverse(read.Days.begin(), read.Days.end());
    return read;
}

int periodChanges(std::span<const StockDay> days, const QDate& countFrom)
{
    const QString from = datetext::format(countFrom);
    int changes = 0;
    for (std::size_t i = 1; i < days.size(); ++i)
        if (days[i].Period != days[i - 1].Period && days[i].Date >= from) ++changes;
    return changes;
}

std::vector<PeriodBar> MergePeriods(const std::vector<StockDay>& days)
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
