/*
 * Reads the securities table 證券別 for the rest of the program. It gives the full list in code
 * order, the codes as stored, the codes that also name an existing table, and single lookups by
 * name or by code. Reads through Query find their columns by name and trim code and name. The two
 * code lists step a prepared statement directly and keep each code's text untouched.
 */
#include "store/securities.h"

#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"

std::vector<Security> readSecurities(Database& db)
{
    Query q(db);
    q.setSql(QStringLiteral("select * from 證券別 order by 證券編號"));
    std::vector<Security> securities;
    for (q.open(); !q.eof(); q.next())
        securities.push_back(
            {q.text(QStringLiteral("證券編號")).trimmed(), q.text(QStringLiteral("證券名稱")).trimmed()});
    return securities;
}

QStringList readStoredSecurityCodes(Database& db)
{
    auto st = db.prepare(QStringLiteral("select 證券編號 from 證券別"));
    QStringList codes;
    while (st->step()) codes << st->text(0);
    return codes;
}

KnownSecurities::KnownSecurities(Database& db)
{
    // Table names compare without case, as SQLite finds tables.
    auto st = db.prepare(QStringLiteral("select 證券編號 from 證券別 where 證券編號 collate nocase in "
                                        "(select name from sqlite_master where type='table')"));
    while (st->step()) {
        const QString code = st->text(0);
        // A listed code whose table exists is still left out unless stocktable::isValidCode
        // accepts it.
        if (stocktable::isValidCode(code)) codes_.insert(code);
    }
}

// Each call reads the whole set again; one KnownSecurities answers many codes from a single read.
bool isKnownSecurity(Database& db, const QString& code) { return KnownSecurities(db).contains(code); }

namespace {

// The first listed security that the query, with its one bound value, finds.
std::optional<Security> firstSecurity(Database& db, const QString& sql, const QString& value)
{
    Query q(db);
    q.setSql(sql, {value});
    q.open();
    if (q.eof()) return std::nullopt;
    return Security{q.text(QStringLiteral("證券編號")).trimmed(), q.text(QStringLiteral("證券名稱")).trimmed()};
}

}  // namespace

std::optional<Security> findSecurityByName(Database& db, const QString& name)
{
    // Ordering by rowid makes the first match the earliest stored of rows that share a name or
    // code.
    return firstSecurity(db, QStringLiteral("select * from 證券別 where 證券名稱=? order by rowid"), name);
}

std::optional<Security> findSecurityByCode(Database& db, const QString& code)
{
    return firstSecurity(db, QStringLiteral("select * from 證券別 where 證券編號=? order by rowid"), code);
}
