#pragma once

#include <QString>
#include <QStringList>

class Database;

// The items of the query page's category, stock and date lists, read through the
// store's readers of the listing tables and of the security tables.
namespace stocklists {

// "All 全部", then every `產業別` name in code order as the lists show it
// ("(SF)自選" becomes "SF 自選").
QStringList categoryItems(Database& db);

// Which securities a stock list holds.
enum class StockListType { WatchList, Industry, AllSecurities };

// The list type a category item chooses: "SF 自選" the watch list, "All 全部" every
// security, any other item one industry.
StockListType listTypeOf(const QString& categoryItem);

// How an industry chooses its securities: by the analysis window's rule, where an
// industry whose code begins with "8" or "9" takes every security beginning with
// that digit, or by the two characters of its code alone, for every industry.
enum class IndustryRule { Standard, TwoCharacterPrefix };

// "code name" items of the list type; an industry is the one of the category item
// and lists the securities its rule gives.
QStringList stockItems(Database& db, StockListType listType, const QString& categoryItem,
                       IndustryRule rule = IndustryRule::Standard);

// The stock code of an item: its characters before the first blank.
QString codeOf(const QString& stockItem);

// Every stored day of the stock with a close and an open above 0, ascending.
QStringList dateItems(Database& db, const QString& code);

}  // namespace stocklists
