#include "securities.h"

#include "database.h"
#include "fm_fn_db.h"
#include "stock_table.h"

std::vector<Security> ReadSecurities(Database& db)
{
    Query q(db);
    q.setSql(QStringLiteral("select * from 證券別 order by 證券編號"));
    std::vector<Security> securities;
    for (q.open(); !q.eof(); q.next())
        securities.push_back({q.text(QStringLiteral("證券編號")).trimmed(), q.text(QStringLiteral("證券名稱")).trimmed()});
    return securities;
}

QStringList ReadStoredSecurityCodes(Database& db)
{
    auto st = db.prepare(QStringLiteral("select 證券編號 from 證券別"));
    QStringList codes;
    while (st->step()) codes << st->text(0);
    return codes;
}

bool IsKnownSecurity(Database& db, const QString& code)
{
    if (!stocktable::isValidCode(code)) return false;
    Query q(db);
    q.setSql(QStringLiteral("select 證券編號 from 證券別 where 證券編號=?"), {code});
    q.open();
    const bool listed = !q.eof();
    q.close();
    return listed && db.tableExists(code);
}

std::optional<Security> FindSecurityByName(Database& db, const QString& name)
{
    Query q(db);
    q.setSql(QStringLiteral("select * from 證券別 where 證券名稱=? order by rowid"), {name});
    q.open();
    if (q.eof()) return std::nullopt;
    return Security{q.text(QStringLiteral("證券編號")).trimmed(), q.text(QStringLiteral("證券名稱")).trimmed()};
}
