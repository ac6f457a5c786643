#include "date_range.h"

#include "date_text.h"
#include "fm_fn_db.h"
#include "stock_days.h"
#include "stock_table.h"

namespace {

// The price scale is sized over the days the loaders draw: a stored day with a
// zero value would otherwise pull the lowest low to 0 and flatten the chart.
double extremePrice(Database& db, const QString& aggregate, const QString& code, const QDate& first,
                    const QDate& last)
{
    Query query(db);
    query.setSql(QStringLiteral("select %1 as Price from %2 where 日期>=? and 日期<=? and 開盤價<>0 and 收盤價<>0 "
                                "and 最高價<>0 and 最低價<>0 and 總量<>0 and %3")
                     .arg(aggregate, stocktable::quoted(code), ReadableDayCondition()),
                 {datetext::toIso(first), datetext::toIso(last)});
    query.open();
    return query.eof() || query.isNull(QStringLiteral("Price")) ? 0 : query.real(QStringLiteral("Price"));
}

}  // namespace

double QueryMaxPrice(Database& db, const QString& code, const QDate& first, const QDate& last)
{
    return extremePrice(db, QStringLiteral("Max(最高價)"), code, first, last);
}

double QueryMinPrice(Database& db, const QString& code, const QDate& first, const QDate& last)
{
    return extremePrice(db, QStringLiteral("Min(最低價)"), code, first, last);
}

int CountBars(Database& db, const QString& kind, const QString& code, const QDate& first, const QDate& last,
              const QDate& countFrom)
{
    const PeriodColumn period = periodColumnOf(kind);
    if (period == PeriodColumn::None) {
        Query query(db);
        query.setSql(QStringLiteral("select count(最高價) as counts from %1 where 日期>=? and 日期<=? and %2")
                         .arg(stocktable::quoted(code), ReadableDayCondition()),
                     {datetext::toIso(first), datetext::toIso(last)});
        query.open();
        return query.eof() ? 0 : static_cast<int>(query.integer(QStringLiteral("counts")));
    }
    return PeriodChanges(ReadStockDays(db, code, first, last, period), countFrom);
}
