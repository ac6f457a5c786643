#pragma once

#include <QString>
#include <QStringList>

class Database;

// A security's table is named by its code; a code becomes a table name only after
// this check, and is always written quoted ("1101", "1000" are numeric names).
namespace stocktable {

// Letters and digits, one to eight of them.
bool isValidCode(const QString& code);
// The name as SQLite compares the names of tables, ASCII letters folded to lower
// case: two codes of one key name one table.
QString tableKey(const QString& name);
// The quoted table name; throws DbError for a code that fails the check.
QString quoted(const QString& code);
// The date index of the table: index names are global in SQLite, so each table
// gets its own.
QString indexName(const QString& code);
// Creates the table and its date index; fails when either exists.
void create(Database& db, const QString& code);
// Creates the table and its date index when the table does not exist yet.
void ensure(Database& db, const QString& code);

// The shipped tables that hold no security's days although their names could be
// codes ("AllStk", "indtr", ...): no import takes them for a security's table.
bool isFixedTable(const QString& name);
// Whether the table has the eight columns of a security's table, in their order.
bool hasStockColumns(Database& db, const QString& name);
// The name of every table, as stored.
QStringList tableNames(Database& db);

}  // namespace stocktable
