#include "stock_days.h"

#include "database.h"
#include "date_text.h"
#include "fm_fn_db.h"
#include "number_text.h"
#include "stock_table.h"

#include <algorithm>

PeriodColumn periodColumnOf(const QString& kind)
{
    if (kind == QLatin1String("W")) return PeriodColumn::Week;
    if (kind == QLatin1String("M")) return PeriodColumn::Month;
    return PeriodColumn::None;
}

std::vector<StockDay> ReadStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                     PeriodColumn period)
{
    Query query(db);
    query.setSql(QStringLiteral("select * from %1 where 日期>=? and 日期<=? order by 日期").arg(stocktable::quoted(code)),
                 {datetext::toIso(first), datetext::toIso(last)});
    const QString periodName = period == PeriodColumn::Week ? QStringLiteral("週別") : QStringLiteral("月別");
    std::vector<StockDay> days;
    query.open();
    if (query.eof()) return days;
    const int date = query.columnIndex(QStringLiteral("日期"));
    const int open = query.columnIndex(QStringLiteral("開盤價"));
    const int close = query.columnIndex(QStringLiteral("收盤價"));
    const int high = query.columnIndex(QStringLiteral("最高價"));
    const int low = query.columnIndex(QStringLiteral("最低價"));
    const int volume = query.columnIndex(QStringLiteral("總量"));
    const int periodColumn = period != PeriodColumn::None ? query.columnIndex(periodName) : -1;
    for (; !query.eof(); query.next()) {
        StockDay d;
        d.Date = query.dateText(date);
        d.Open = query.real(open);
        d.Close = query.real(close);
        d.High = query.real(high);
        d.Low = query.real(low);
        d.Volume = query.real(volume);
        if (periodColumn >= 0) d.Period = query.integer(periodColumn);
        days.push_back(std::move(d));
    }
    return days;
}

std::vector<StockDay> ChartableDays(const std::vector<StockDay>& stored, PeriodColumn period)
{
    std::vector<StockDay> days;
    days.reserve(stored.size());
    for (StockDay d : stored) {
        d.Open = numtext::roundTo(d.Open, 2);
        d.Close = numtext::roundTo(d.Close, 2);
        d.High = numtext::roundTo(d.High, 2);
        d.Low = numtext::roundTo(d.Low, 2);
        d.Volume = numtext::roundTo(d.Volume, 2);
        if (d.Open == 0 || d.Close == 0 || d.High == 0 || d.Low == 0 || d.Volume == 0) continue;
        if (period != PeriodColumn::None && d.Period == 0) continue;
        days.push_back(std::move(d));
    }
    return days;
}

std::vector<StockDay> ReadStockDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                    PeriodColumn period)
{
    return ChartableDays(ReadStoredDays(db, code, first, last, period), period);
}

std::vector<PeriodBar> MergePeriods(const std::vector<StockDay>& days)
{
    std::vector<PeriodBar> bars;
    StockDay pending;
    double volumeSum = 0;
    int dayCount = 0;
    for (const StockDay& day : days) {
        if (dayCount > 0 && day.Period != pending.Period) {
            pending.Volume = volumeSum / dayCount;
            bars.push_back({pending, day.Date});
            dayCount = 0;
        }
        if (dayCount == 0) {
            pending = day;
            volumeSum = 0;
        }
        pending.Date = day.Date;
        pending.Close = day.Close;
        pending.High = std::max(pending.High, day.High);
        pending.Low = std::min(pending.Low, day.Low);
        volumeSum += day.Volume;
        ++dayCount;
    }
    if (dayCount > 0) {
        pending.Volume = volumeSum / dayCount;
        bars.push_back({pending, QString()});
    }
    return bars;
}
