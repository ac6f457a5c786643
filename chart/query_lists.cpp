/*
 * Fills a query page's category, stock and date combo boxes from the database and reads them again
 * when it changes. Choosing a category lists its stocks through listStocks, which records the list
 * type and category. Choosing a stock checks it as the rules say and lists its days through
 * fillDates, which records the stock item. refill rebuilds only the lists so recorded and returns
 * read failures as text instead of throwing.
 */
#include "chart/query_lists.h"

#include "platform/controls.h"
#include "platform/date_text.h"
#include "platform/message_quote.h"
#include "platform/messages.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/securities.h"

#include <QComboBox>

QueryLists::QueryLists(QComboBox* category, QComboBox* stock, QComboBox* begin, QComboBox* end, QWidget* window,
                       QueryListRules rules)
    : category_(category), stock_(stock), begin_(begin), end_(end), window_(window), rules_(rules)
{}

void QueryLists::fillCategories()
{
    const QStringList items = stocklists::categoryItems(fmFnDb->ADOConnection1);
    category_->clear();
    category_->addItems(items);
    // Index -1 leaves no category chosen after the new items go in.
    category_->setCurrentIndex(-1);
}

void QueryLists::fillStocks(stocklists::StockListType listType)
{
    listStocks(listType, category_->currentText().trimmed());
}

void QueryLists::listStocks(stocklists::StockListType listType, const QString& category)
{
    const QStringList items = stocklists::stockItems(fmFnDb->ADOConnection1, listType, category, rules_.industry);
    // Recorded so that refill can rebuild this same list later, even after the category box's text
    // has changed.
    listedType_ = listType;
    listedCategory_ = category;
    stocksListed_ = true;
    stock_->clear();
    stock_->addItems(items);
    stock_->setCurrentIndex(-1);
}

void QueryLists::categoryChosen() { fillStocks(stocklists::listTypeOf(category_->currentText())); }

void QueryLists::stockChosen()
{
    const QString item = stock_->currentText().trimmed();
    // Read goes straight to the dates; Refuse stops on an empty item; RefuseAfterClearing empties
    // both date lists first and lets even an empty item reach the security check.
    switch (rules_.unknownStock) {
    case UnknownStock::Read:
        if (!item.isEmpty()) fillDates(item);
        return;
    case UnknownStock::Refuse:
        if (item.isEmpty()) return;
        break;
    case UnknownStock::RefuseAfterClearing:
        begin_->clear();
        end_->clear();
        break;
    }
    const QString code = stocklists::codeOf(item);
    // A refused stock returns before fillDates, so datedStock_ still names the stock last
    // accepted.
    if (!isKnownSecurity(fmFnDb->ADOConnection1, code)) {
        messages::warning(QStringLiteral("查無股票代號%1的資料!").arg(messagetext::quote(code)), window_);
        return;
    }
    fillDates(item);
}

void QueryLists::fillDates(const QString& stockItem)
{
    datedStock_ = stockItem;
    fillRangeListsWith(begin_, end_, stocklists::dateItems(fmFnDb->ADOConnection1, stocklists::codeOf(stockItem)));
}

void QueryLists::chooseEndDay(const QString& day)
{
    int at = end_->findText(day);
    // A missing day is inserted before the first item that compares later, which keeps an
    // ascending list in order: with items A and C, day B goes in at index 1.
    if (at < 0) {
        at = 0;
        while (at < end_->count() && datetext::compare(end_->itemText(at), day) < 0) ++at;
        end_->insertItem(at, day);
    }
    end_->setCurrentIndex(at);
}

QString QueryLists::refill()
{
    QStringList failures;
    // Only lists filled at least once are read again, and a DbError on one list does not stop the
    // other.
    if (stocksListed_) {
        try {
            // Listed as before, whatever the category list shows now.
            refillKeepingChoices({stock_}, stocklists::codeOf, [this] { listStocks(listedType_, listedCategory_); });
        } catch (const DbError& e) {
            failures
                << QStringLiteral("類別%1的股票清單無法讀取:%2").arg(messagetext::quote(listedCategory_), e.message());
        }
    }
    if (!datedStock_.isEmpty()) {
        // Read before the refill replaces the items, so the day can be chosen again afterwards.
        const QString end = end_->currentText();
        try {
            refillKeepingChoices({begin_, end_}, [this] { fillDates(datedStock_); });
            // A list the user may type into keeps a typed day as typed; in one that
            // takes only its items, a day that is not stored (as a hand-off chooses
            // it) joins them.
            if (!end.isEmpty() && !end_->isEditable()) chooseEndDay(end);
        } catch (const DbError& e) {
            failures << QStringLiteral("股票%1的日期無法讀取:%2").arg(messagetext::quote(datedStock_), e.message());
        }
    }
    // Empty when nothing failed, otherwise one line for each list that could not be read.
    return failures.join(QLatin1Char('\n'));
}
