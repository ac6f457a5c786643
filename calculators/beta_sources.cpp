/*
 * Reads the index table and a security's table through the store layer and turns each `DbError`
 * into message text, so every result comes back with its data and an error string that is empty on
 * success. `LoadPeriodCloses` checks the code, parses and orders both dates, reads the index's
 * days and then the security's, and, when the index gives no day, counts the table's days to
 * choose which message explains it. Only then are the index closes sampled by period and paired by
 * date with the security's closes.
 */
#include "calculators/beta_sources.h"

#include "platform/date_text.h"
#include "platform/message_quote.h"
#include "store/database.h"
#include "store/securities.h"
#include "store/stock_days.h"

#include <QDate>

namespace calc {

namespace {

const QString kIndexTable = QStringLiteral("AllStk");

// The index's days reach `AllStk` only through the maintenance conversion's grid:
// the day files' index goes to its own security table.
QString indexDaysSource()
{
    // The message takes the table's name from `kIndexTable`, so it names the same table that is
    // read.
    return QStringLiteral("加權指數的日資料由「轉檔」→「轉加權指數」存入資料表%1:"
                          "在其表格填入代號WEIGT的列後按「收盤價轉檔」。")
        .arg(kIndexTable);
}

QString unknownSecurity(const QString& code)
{
    // An empty code means no security was chosen, so the message asks for one instead of quoting
    // an empty code.
    if (code.isEmpty()) return QStringLiteral("請選擇欲分析之個股!");
    return QStringLiteral("查無股票代號%1的資料!").arg(messagetext::quote(code));
}

// The stored days of a table from `first` to `last`, or the reason they could not be read.
QString readDays(Database& db, const QString& table, const QDate& first, const QDate& last, std::vector<StockDay>& days)
{
    // When the read throws, the assignment never happens and `days` keeps what it held.
    try {
        days = readStoredDays(db, table, first, last, ::PeriodKind::Daily);
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

DateList readDates(Database& db, const QString& table)
{
    try {
        return {readStoredDates(db, table, DatesOf::EveryDay), {}};
    } catch (const DbError& e) {
        return {{}, e.message()};
    }
}

std::vector<DatedClose> closesOf(const std::vector<StockDay>& days)
{
    std::vector<DatedClose> closes;
    closes.reserve(days.size());
    for (const StockDay& d : days) closes.push_back({d.Date, d.Close});
    return closes;
}

}  // namespace

DateList readIndexDates(Database& db) { return readDates(db, kIndexTable); }

QString noIndexDays()
{
    return QStringLiteral("加權指數資料表%1沒有任何資料,無法計算Beta值!\n").arg(kIndexTable) + indexDaysSource();
}

QString noIndexDaysBetween(const QDate& first, const QDate& last)
{
    return QStringLiteral("加權指數資料表%1在%2至%3之間沒有資料,無法計算Beta值!\n")
               .arg(kIndexTable, datetext::format(first), datetext::format(last)) +
           indexDaysSource();
}

DateList readSecurityDates(Database& db, const QString& code)
{
    if (!isKnownSecurity(db, code)) return {{}, unknownSecurity(code)};
    return readDates(db, code);
}

PeriodClosesLoad LoadPeriodCloses(Database& db, SamplingPeriod kind, const QString& code, const QString& begin,
                                  const QString& end)
{
    if (!isKnownSecurity(db, code)) return {{}, unknownSecurity(code)};
    const QDate first = datetext::parse(begin);
    if (!first.isValid()) return {{}, QStringLiteral("起始日期%1不是有效的日期!").arg(messagetext::quote(begin))};
    const QDate last = datetext::parse(end);
    if (!last.isValid()) return {{}, QStringLiteral("結束日期%1不是有效的日期!").arg(messagetext::quote(end))};
    if (first > last) return {{}, QStringLiteral("起始日期不得晚於結束日期!")};
    std::vector<StockDay> market;
    std::vector<StockDay> stock;
    QString error = readDays(db, kIndexTable, first, last, market);
    // The security's days are read only after the index read succeeded, so the first failure is
    // the one reported.
    if (error.isEmpty()) error = readDays(db, code, first, last, stock);
    if (!error.isEmpty()) return {{}, error};
    // Only an empty index stops the load here; an empty read of the security does not.
    if (market.empty()) {
        try {
            // Counting the whole table tells an index with no day at all from one with none in the
            // range; the count can fail on its own, hence its own try.
            return {{}, countStoredDays(db, kIndexTable) == 0 ? noIndexDays() : noIndexDaysBetween(first, last)};
        } catch (const DbError& e) {
            return {{}, e.message()};
        }
    }
    // Only the index closes are sampled to periods; the security's daily closes are then matched
    // to them by date.
    return {pairByDate(takePeriods(closesOf(market), kind), closesOf(stock)), {}};
}

}  // namespace calc
