/*
 * Builds the text items of the query page's category and stock lists from the store's readers, as
 * "code name" strings, and takes the code back out of such an item. listTypeOf maps a chosen
 * category item to the securities stockItems then lists, so it must match the fixed texts the
 * category list shows.
 */
#include "chart/stock_lists.h"

#include "state/category_rules.h"
#include "store/securities.h"
#include "store/security_lists.h"
#include "store/stock_days.h"

namespace stocklists {

namespace {

// codeOf cuts at the first blank, so the code comes back whole only if it holds no blank.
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
    // Trimmed so that padding around a combo text does not turn a fixed item into an industry.
    const QString t = categoryItem.trimmed();
    if (t == QStringLiteral("SF 自選")) return StockListType::WatchList;
    if (t == QStringLiteral("All 全部")) return StockListType::AllSecurities;
    return StockListType::Industry;
}

QStringList stockItems(Database& db, StockListType listType, const QString& categoryItem, IndustryRule rule)
{
    QStringList items;
    switch (listType) {
    case StockListType::WatchList:
        for (const Security& entry : readWatchList(db, ListOrder::ByCode)) items << stockItem(entry.Code, entry.Name);
        return items;
    case StockListType::Industry: {
        // The industry is the item's first two characters, e.g. "28 ..." gives "28"; a shorter
        // item gives a shorter or empty prefix.
        const QString category = categoryItem.trimmed().left(2);
        for (const Security& s : readSecurities(db)) {
            // An empty prefix matches nothing here, rather than every code starting with the empty
            // string.
            const bool member = rule == IndustryRule::Standard ? categories::inIndustry(category, s.Code)
                                                               : !category.isEmpty() && s.Code.startsWith(category);
            if (member) items << stockItem(s.Code, s.Name);
        }
        return items;
    }
    // Falls out to the full list below.
    case StockListType::AllSecurities: break;
    }
    for (const Security& s : readSecurities(db)) items << stockItem(s.Code, s.Name);
    return items;
}

// An item with no blank gives back its whole text.
QString codeOf(const QString& stockItem) { return stockItem.section(QLatin1Char(' '), 0, 0); }

QStringList dateItems(Database& db, const QString& code) { return readStoredDates(db, code, DatesOf::PricedDays); }

}  // namespace stocklists
