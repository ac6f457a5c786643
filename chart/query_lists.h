#pragma once

#include "chart/stock_lists.h"

#include <QString>

class QComboBox;
class QWidget;

// What choosing a stock that is no listed security with a table of its own does
// on a query page.
enum class UnknownStock {
    // Its days are read all the same, and a stock without a table fails there; an
    // empty choice does nothing.
    Read,
    // Refused with a warning, the date lists keeping what they showed; an empty
    // choice does nothing.
    Refuse,
    // Every choice empties the date lists first; an unknown stock, an empty choice
    // included, is then refused with a warning.
    RefuseAfterClearing,
};

// Where the query pages of the windows differ.
struct QueryListRules {
    stocklists::IndustryRule industry = stocklists::IndustryRule::Standard;
    UnknownStock unknownStock = UnknownStock::Read;
};

// The category, stock and date lists of a query page: the categories, the stocks of
// the category chosen and the days of the stock chosen, filled from the database as
// the user chooses, and read again when the database changes with the user's
// choices kept. The analysis window, the closing history, the batch pattern scan
// and the range picker each keep their lists through one.
class QueryLists {
public:
    // The lists belong to `window`, which owns the warnings.
    QueryLists(QComboBox* category, QComboBox* stock, QComboBox* begin, QComboBox* end, QWidget* window,
               QueryListRules rules = {});

    // "All 全部" and the industries, none chosen.
    void fillCategories();
    // The list type's stocks for the category chosen now, none chosen.
    void fillStocks(stocklists::StockListType listType);
    // A category chosen: the stocks of the list type its item names.
    void categoryChosen();
    // A stock chosen (or typed): its days, as the rules say.
    void stockChosen();
    // The days of the stock item in both date lists, the first day and the last chosen.
    void fillDates(const QString& stockItem);
    // Chooses a day in the end list, adding it in date order when it is not there.
    void chooseEndDay(const QString& day);

    // The stock list of the category it was filled for and the date lists of the
    // stock they show, read again as the database holds them now. The choices stay
    // where the lists still hold them, typed texts stay typed, and an end day that
    // is not stored stays chosen. Gives what could not be read, naming the category
    // or the stock, in the user's words; empty when every list was read. A list that
    // could not be read keeps what it showed.
    [[nodiscard]] QString refill();

private:
    void listStocks(stocklists::StockListType listType, const QString& category);

    QComboBox* category_;
    QComboBox* stock_;
    QComboBox* begin_;
    QComboBox* end_;
    QWidget* window_;
    QueryListRules rules_;
    // What the stock list was filled for: its type and the category item; the
    // category's choice may be cleared since.
    stocklists::StockListType listedType_ = stocklists::StockListType::AllSecurities;
    QString listedCategory_;
    bool stocksListed_ = false;
    // The stock item whose days the date lists show; empty until a stock is chosen.
    QString datedStock_;
};
