#include "chart/stock_lists.h"

#include "platform/date_text.h"
#include "state/category_rules.h"
#include "store/fm_fn_db.h"
#include "store/securities.h"
#include "store/security_lists.h"
#include "store/stock_days.h"
#include "store/stock_table.h"

namespace stocklists {

namespace {

QString stockItem(const QString& code, const QString& name) { return code + QLatin1Char(' ') + name; }

}  // namespace

QStringList categoryItems(Database& db)
{
    QStringList items{QStringLiteral("All 全部")};
    for (const Industry& industry : readIndustries(db, ListOrder::ByCode))
        items << categories::categoryCaption(industry.Name);
    return items;
}

StockListType listTypeOf(const QString& categoryItem)
{
    const QString t = categoryItem.trimmed();
    if (t == QStringLiteral("SF 自選")) return StockListType::WatchList;
    if (t == QStringLiteral("All 全部")) return StockListType::AllSecurities;
    return StockListType::Industry;
}

QStringList stockItems(Database& db, StockListType listType, const QString& categoryItem, IndustryRule rule)
{
    const QString category = categoryItem.trimmed().left(2);
    QStringList items;
    if (listType == StockListType::WatchList) {
        for (const Security& entry : readWatchList(db, ListOrder::ByCode)) items << stockItem(entry.Code, entry.Name);
        return items;
    }
    for (const Security& s : readSecurities(db)) {
        if (listType == StockListType::Industry) {
            const bool member = rule == IndustryRule::Standard ? categories::inIndustry(category, s.Code)
                                                               : !category.isEmpty() && s.Code.startsWith(category);
            if (!member) continue;
        }
        items << stockItem(s.Code, s.Name);
    }
    return items;
}

QString codeOf(const QString& stockItem) { return stockItem.section(QLatin1Char(' '), 0, 0); }

QStringList dateItems(Database& db, const QString& code)
{
    // A stored day that the date lists offer: its close and its open above 0.
    Query q(db);
    q.setSql(QStringLiteral("select 日期 from %1 where 收盤價>0 and 開盤價 >0 and %2 order by 日期")
                 .arg(stocktable::quoted(code), readableDayCondition()));
    q.open();
    QStringList dates;
    for (; !q.eof(); q.next()) dates << q.dateText(QStringLiteral("日期"));
    q.close();
    return dates;
}

}  // namespace stocklists
