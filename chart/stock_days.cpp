/*
 * Reads a stock's rows between two dates from the table named by its code and turns each into a
 * StockDay, dropping rows a chart cannot use. periodColumnOf maps a kind letter to the period
 * column that reading also takes. The query is opened, walked to its end and closed within the one
 * call.
 */
#include "stock_days.h"

#include "date_text.h"
#include "fm_fn_db.h"
#include "number_text.h"
#include "stock_table.h"

std::vector<StockDay> ReadStockDays(Query& query, const QString& code, const QDate& first, const QDate& last,
                                    PeriodColumn period)
{
    // The code can only be spliced in as a quoted table name, not bound; both dates are bound as
    // ISO text and the range includes both ends, ordered ascending.
    query.setSql(QStringLiteral("select * from %1 where 日期>=? and 日期<=? order by 日期").arg(stocktable::quoted(code)),
                 {datetext::toIso(first), datetext::toIso(last)});
    query.open();
    // Used only when period is not None; anything but Week takes the month column.
    const QString periodName = period == PeriodColumn::Week ? QStringLiteral("週別") : QStringLiteral("月別");
    std::vector<StockDay> days;
    for (; !query.eof(); query.next()) {
        StockDay d;
        d.Open = numtext::roundTo(query.real(QStringLiteral("開盤價")), 2);
        d.Close = numtext::roundTo(query.real(QStringLiteral("收盤價")), 2);
        d.High = numtext::roundTo(query.real(QStringLiteral("最高價")), 2);
        d.Low = numtext::roundTo(query.real(QStringLiteral("最低價")), 2);
        d.Volume = numtext::roundTo(query.real(QStringLiteral("總量")), 2);
        if (period != PeriodColumn::None) d.Period = static_cast<int>(query.integer(periodName));
        // Tested after rounding, so a volume of 0.004 becomes 0 and drops the row.
        if (d.Open == 0 || d.Close == 0 || d.High == 0 || d.Low == 0 || d.Volume == 0) continue;
        if (period != PeriodColumn::None && d.Period == 0) continue;
        d.Date = query.dateText(QStringLiteral("日期"));
        days.push_back(std::move(d));
    }
    query.close();
    return days;
}

PeriodColumn periodColumnOf(const QString& kind)
{
    // Any other text, "D" or empty included, gives None, so no period column is read.
    if (kind == QLatin1String("W")) return PeriodColumn::Week;
    if (kind == QLatin1String("M")) return PeriodColumn::Month;
    return PeriodColumn::None;
}
