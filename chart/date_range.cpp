#include "date_range.h"

#include "date_text.h"
#include "fm_fn_db.h"
#include "stock_days.h"
#include "stock_table.h"

namespace {

// The price scale is sized over the days the loaders draw: a stored day with a
// zero value would otherwise pull the lowest low to 0 and flatten the chart.
double extremePrice(Query& query, const QString& aggregate, const QString& code, const QDate& first,
                    const QDate& last)
{
    query.setSql(QStringLiteral("select %1 as Price from %2 where 日期>=? and 日期<=? and 開盤價<>0 and 收盤價<>0 "
                                "and 最高價<>0 and 最低價<>0 and 總量<>0")
                     .arg(aggregate, stocktable::quoted(code)),
                 {datetext::toIso(first), datetext::toIso(last)});
    query.open();
    const double value = query.eof() || query.isNull(QStringLiteral("Price")) ? 0 : query.real(QStringLiteral("Price"));
    query.close();
    return value;
}

}  // namespace

double QueryMaxPrice(Query& query, const QString& code, const QDate& first, const QDate& last)
{
    return extremePrice(query, QStringLiteral("Max(最高價)"), code, first, last);
}

double QueryMinPrice(Query& query, const QString& code, const QDate& first, const QDate& last)
{
    return extremePrice(query, QStringLiteral("Min(最低價)"), code, first, last);
}

int CountBars(Query& query, const QString& kind, const QString& code, const QDate& first, const QDate& last,
              const QDate& countFrom)
{
    const PeriodColumn period = periodColumnOf(kind);
    if (period == PeriodColumn::None) {
        query.setSql(QStringLiteral("select count(最高價) as counts from %1 where 日期>=? and 日期<=?")
                         .arg(stocktable::quoted(code)),
                     {datetext::toIso(first), datetext::toIso(last)});
        query.open();
        const int count = query.eof() ? 0 : static_cast<int>(query.integer(QStringLiteral("counts")));
        query.close();
        return count;
    }
    const auto days = ReadStockDays(query, code, first, last, period);
    int changes = 0;
    for (std::size_t i = 1; i < days.size(); ++i)
        if (days[i].Period != days[i - 1].Period && datetext::parse(days[i].Date) >= countFrom) ++changes;
    return changes;
}
