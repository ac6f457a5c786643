#include "stock_days.h"

#include "database.h"
#include "date_text.h"
#include "number_text.h"
#include "stock_table.h"

#include <algorithm>

PeriodColumn periodColumnOf(const QString& kind)
{
    if (kind == QLatin1String("W")) return PeriodColumn::Week;
    if (kind == QLatin1String("M")) return PeriodColumn::Month;
    return PeriodColumn::None;
}

void VisitStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last, PeriodColumn period,
                     const std::function<void(const StoredDayView&)>& visit)
{
    // The columns are named in the query, so that each row is read by position.
    const QString periodName = period == PeriodColumn::None ? QString()
                               : period == PeriodColumn::Week ? QStringLiteral(", 週別")
                                                              : QStringLiteral(", 月別");
    auto st = db.prepare(QStringLiteral("select 日期, 開盤價, 收盤價, 最高價, 最低價, 總量%1 from %2 "
                                        "where 日期>=?1 and 日期<=?2 order by 日期")
                             .arg(periodName, stocktable::quoted(code)));
    st->bind(1, datetext::toIso(first));
    st->bind(2, datetext::toIso(last));
    try {
        StoredDayView d;
        while (st->step()) {
            d.IsoDate = st->utf8(0);
            d.Open = st->real(1);
            d.Close = st->real(2);
            d.High = st->real(3);
            d.Low = st->real(4);
            d.Volume = st->real(5);
            if (period != PeriodColumn::None) d.Period = st->integer(6);
            visit(d);
        }
    } catch (...) {
        st->reset();
        throw;
    }
    st->reset();
}

std::vector<StockDay> ReadStoredDays(Database& db, const QString& code, const QDate& first, const QDate& last,
                                     PeriodColumn period)
{
    std::vector<StockDay> days;
    VisitStoredDays(db, code, first, last, period, [&](const StoredDayView& v) {
        days.push_back({datetext::textFromIsoUtf8(v.IsoDate), v.Open, v.Close, v.High, v.Low, v.Volume, v.Period});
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
