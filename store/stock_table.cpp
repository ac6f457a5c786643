#include "stock_table.h"

#include "database.h"

namespace stocktable {

bool isValidCode(const QString& code)
{
    if (code.isEmpty() || code.size() > 8) return false;
    for (QChar c : code) {
        const ushort u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok) return false;
    }
    return true;
}

QString quoted(const QString& code)
{
    if (!isValidCode(code)) throw DbError(QStringLiteral("Invalid security code \"%1\"").arg(code));
    return QLatin1Char('"') + code + QLatin1Char('"');
}

QString indexName(const QString& code)
{
    return QLatin1Char('"') + QStringLiteral("idxDate_") + code + QLatin1Char('"');
}

void ensure(Database& db, const QString& code)
{
    const QString table = quoted(code);
    if (db.tableExists(code)) return;
    db.exec(QStringLiteral("CREATE TABLE %1 (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, "
                           "總量 INTEGER, 週別 INTEGER, 月別 INTEGER); "
                           "CREATE INDEX %2 ON %1 (日期);")
                .arg(table, indexName(code)));
}

}  // namespace stocktable
