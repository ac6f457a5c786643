/*
 * Reads and writes the industries table 產業別 and the watch list 自選. Each function uses a Query of
 * its own, and lists come in rowid order or by code. Watch-list entries are matched on 股票代號:
 * adding skips codes already present, and removing deletes every row with the code.
 */
#include "store/security_lists.h"

#include "store/fm_fn_db.h"

std::vector<Industry> readIndustries(Database& db, ListOrder order)
{
    Query q(db);
    q.setSql(order == ListOrder::ByCode ? QStringLiteral("select * from 產業別 order by 產業別代號")
                                        : QStringLiteral("select * from 產業別 order by rowid"));
    std::vector<Industry> industries;
    for (q.open(); !q.eof(); q.next())
        industries.push_back({q.text(QStringLiteral("產業別代號")), q.text(QStringLiteral("產業別名稱"))});
    return industries;
}

std::vector<Security> readWatchList(Database& db, ListOrder order)
{
    Query q(db);
    q.setSql(order == ListOrder::ByCode ? QStringLiteral("select * from 自選 order by 股票代號")
                                        : QStringLiteral("select * from 自選 order by rowid"));
    std::vector<Security> entries;
    for (q.open(); !q.eof(); q.next())
        entries.push_back({q.text(QStringLiteral("股票代號")).trimmed(), q.text(QStringLiteral("股票名稱")).trimmed()});
    return entries;
}

bool isInWatchList(Database& db, const QString& code)
{
    Query q(db);
    q.setSql(QStringLiteral("select * from 自選 where 股票代號=?"), {code});
    q.open();
    // True when any row holds the code; no column is read.
    return !q.eof();
}

void addToWatchList(Database& db, const std::vector<Security>& entries)
{
    // Inside the one transaction each check sees the inserts before it, so a code repeated within
    // entries is also stored only once.
    Transaction transaction(db);
    for (const Security& entry : entries) {
        if (isInWatchList(db, entry.Code)) continue;
        Query q(db);
        q.setSql(QStringLiteral("insert into 自選 values(?, ?)"), {entry.Code, entry.Name});
        q.execSql();
    }
    // Without this commit the Transaction's destructor rolls back, so an exception from any check
    // or insert leaves nothing added.
    transaction.commit();
}

void removeFromWatchList(Database& db, const QString& code)
{
    Query q(db);
    q.setSql(QStringLiteral("delete from 自選 where 股票代號 = ?"), {code});
    q.execSql();
}
