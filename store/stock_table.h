#pragma once

#include <QString>

class Database;

// A security's table is named by its code; a code becomes a table name only after
// this check, and is always written quoted ("1101", "1000" are numeric names).
namespace stocktable {

// Letters and digits, one to eight of them.
bool isValidCode(const QString& code);
// The quoted table name; throws DbError for a code that fails the check.
QString quoted(const QString& code);
// The date index of the table: index names are global in SQLite, so each table
// gets its own.
QString indexName(const QString& code);
// Creates the table and its date index when the table does not exist yet.
void ensure(Database& db, const QString& code);

}  // namespace stocktable
