#include "date_range.h"

#include "date_text.h"
#include "fm_fn_db.h"
#include "stock_days.h"
#include "stock_table.h"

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
