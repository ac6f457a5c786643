#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;

// The list of securities, `證券別`: every window that lists or checks a security
// reads it here.
struct Security {
    QString Code;  // also the name of the security's table
    QString Name;
};

// Every listed security in code order, code and name trimmed.
std::vector<Security> ReadSecurities(Database& db);

// Every listed code exactly as stored, blanks included: what a writer must match.
QStringList ReadStoredSecurityCodes(Database& db);

// Whether the code is listed and its table exists: a code typed by the user
// becomes a table name only after this.
bool IsKnownSecurity(Database& db, const QString& code);

// The security stored first under exactly this name, code and name trimmed.
std::optional<Security> FindSecurityByName(Database& db, const QString& name);
