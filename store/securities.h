#pragma once

#include <QSet>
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
std::vector<Security> readSecurities(Database& db);

// Every listed code exactly as stored, blanks included: what a writer must match.
QStringList readStoredSecurityCodes(Database& db);

// The codes that are listed and whose table exists, read at once: a code typed by
// the user becomes a table name only after this.
class KnownSecurities {
public:
    explicit KnownSecurities(Database& db);
    bool contains(const QString& code) const { return codes_.contains(code); }

private:
    QSet<QString> codes_;
};

// Whether the one code is known.
bool isKnownSecurity(Database& db, const QString& code);

// The security stored first under exactly this name, code and name trimmed.
std::optional<Security> findSecurityByName(Database& db, const QString& name);

// The security stored first under exactly this code, code and name trimmed.
std::optional<Security> findSecurityByCode(Database& db, const QString& code);
