#include "security_lists.h"

#include "fm_fn_db.h"

namespace {

std::vector<ListedName> readNames(Database& db, const QString& sql, const char* codeColumn, const char* nameColumn,
                                  bool trimmed)
{
    Query q(db);
    q.setSql(sql);
    q.open();
    std::vector<ListedName> names;
    for (; !q.eof(); q.next()) {
        const QString code = q.text(QString::fromUtf8(codeColumn));
        const QString name = q.text(QString::fromUtf8(nameColumn));
        names.push_back(trimmed ? ListedName{code.trimmed(), name.trimmed()} : ListedName{code, name});
    }
    return names;
}

bool holds(Database& db, const QString& sql, const QString& value)
{
    Query q(db);
    q.setSql(sql, {value});
    q.open();
    return !q.eof();
}

}  // namespace

std::vector<ListedName> readIndustries(Database& db, ListOrder order)
{
    return readNames(db,
                     order == ListOrder::ByCode ? QStringLiteral("select * from 產業別 order by 產業別代號")
                                                : QStringLiteral("select * from 產業別 order by rowid"),
                     "產業別代號", "產業別名稱", false);
}

std::vector<ListedName> readSecurities(Database& db)
{
    return readNames(db, QStringLiteral("select * from 證券別 order by 證券編號"), "證券編號", "證券名稱", true);
}

bool isListedSecurity(Database& db, const QString& code)
{
    return holds(db, QStringLiteral("select 證券編號 from 證券別 where 證券編號=?"), code);
}

std::optional<ListedName> findSecurityByName(Database& db, const QString& name)
{
    Query q(db);
    q.setSql(QStringLiteral("select * from 證券別 where 證券名稱=? order by rowid"), {name});
    q.open();
    if (q.eof()) return std::nullopt;
    return ListedName{q.text(QStringLiteral("證券編號")).trimmed(), q.text(QStringLiteral("證券名稱")).trimmed()};
}

std::vector<ListedName> readWatchList(Database& db, ListOrder order)
{
    return readNames(db,
                     order == ListOrder::ByCode ? QStringLiteral("select * from 自選 order by 股票代號")
                                                : QStringLiteral("select * from 自選 order by rowid"),
                     "股票代號", "股票名稱", true);
}

bool isInWatchList(Database& db, const QString& code)
{
    return holds(db, QStringLiteral("select * from 自選 where 股票代號=?"), code);
}

void addToWatchList(Database& db, const QString& code, const QString& name)
{
    Query q(db);
    q.setSql(QStringLiteral("insert into 自選 values(?, ?)"), {code, name});
    q.execSql();
}

void removeFromWatchList(Database& db, const QString& code)
{
    Query q(db);
    q.setSql(QStringLiteral("delete from 自選 where 股票代號 = ?"), {code});
    q.execSql();
}
