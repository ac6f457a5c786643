/*
 * Creates and recognizes the per-security tables. A code is accepted only as 1 to 8 ASCII letters
 * or digits, and quoted throws DbError on any other code, so create and ensure check it before any
 * SQL runs. Each table gets eight fixed columns and an index on its date.
 */
#include "store/stock_table.h"

#include "store/database.h"

namespace stocktable {

bool isValidCode(const QString& code)
{
    // Keeping codes to ASCII letters and digits is what lets quoted wrap them in double quotes
    // with no escaping.
    if (code.isEmpty() || code.size() > 8) return false;
    for (QChar c : code) {
        const ushort u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok) return false;
    }
    return true;
}

QString tableKey(const QString& name)
{
    // Only ASCII A–Z are lowered, so "AllStk" becomes "allstk" and every other character stays as
    // it is.
    QString key = name;
    for (QChar& c : key)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

QString quoted(const QString& code)
{
    if (!isValidCode(code)) throw DbError(QStringLiteral("Invalid security code \"%1\"").arg(code));
    return QLatin1Char('"') + code + QLatin1Char('"');
}

QString indexName(const QString& code)
{
    // The code goes in unchecked; create has already passed it through quoted.
    return QLatin1Char('"') + QStringLiteral("idxDate_") + code + QLatin1Char('"');
}

void create(Database& db, const QString& code)
{
    const QString table = quoted(code);
    db.exec(QStringLiteral("CREATE TABLE %1 (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, "
                           "總量 INTEGER, 週別 INTEGER, 月別 INTEGER); "
                           "CREATE INDEX %2 ON %1 (日期);")
                .arg(table, indexName(code)));
}

void ensure(Database& db, const QString& code)
{
    // Called only for its check, so an invalid code throws before tableExists sees it.
    quoted(code);
    if (!db.tableExists(code)) create(db, code);
}

bool isFixedTable(const QString& name)
{
    static const QStringList fixed{QStringLiteral("AllStk"), QStringLiteral("AllStk1"), QStringLiteral("Tolvane"),
                                   QStringLiteral("indtr"),  QStringLiteral("indtrBS"), QStringLiteral("MyKType")};
    // Case-insensitive, so "ALLSTK" also counts as fixed.
    return fixed.contains(name, Qt::CaseInsensitive);
}

bool hasStockColumns(Database& db, const QString& name)
{
    static const QStringList columns{QStringLiteral("日期"),   QStringLiteral("開盤價"), QStringLiteral("收盤價"),
                                     QStringLiteral("最高價"), QStringLiteral("最低價"), QStringLiteral("總量"),
                                     QStringLiteral("週別"),   QStringLiteral("月別")};
    // Ordering by cid lists the columns in their declared order, so the match below also checks
    // their position.
    auto st = db.prepare(QStringLiteral("select name from pragma_table_info(?1) order by cid"));
    st->bind(1, name);
    QStringList found;
    while (st->step()) found << st->text(0);
    // A table with a column more or less is not a stock table, even when all eight names are
    // present.
    if (found.size() != columns.size()) return false;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (found[i].compare(columns[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

QStringList tableNames(Database& db)
{
    auto st = db.prepare(QStringLiteral("select name from sqlite_master where type='table'"));
    QStringList names;
    while (st->step()) names << st->text(0);
    return names;
}

}  // namespace stocktable
