#pragma once

#include <QString>
#include <optional>
#include <vector>

class Database;

// The tables that list securities: the industries `產業別`, the securities
// `證券別` and the watch list `自選`. Every read and write of them goes through
// here; each call runs a statement of its own.

// A security, an entry of the watch list or an industry: its code and its name.
struct ListedName {
    QString Code;
    QString Name;
};

// The order rows are read in: as they were stored, or by code.
enum class ListOrder { Stored, ByCode };

// Every industry, its name as stored ("(SF)自選").
std::vector<ListedName> readIndustries(Database& db, ListOrder order);

// Every security in code order, code and name trimmed.
std::vector<ListedName> readSecurities(Database& db);
// Whether `證券別` holds the code.
bool isListedSecurity(Database& db, const QString& code);
// The security stored first under exactly this name, trimmed.
std::optional<ListedName> findSecurityByName(Database& db, const QString& name);

// The watch list, code and name trimmed.
std::vector<ListedName> readWatchList(Database& db, ListOrder order);
bool isInWatchList(Database& db, const QString& code);
void addToWatchList(Database& db, const QString& code, const QString& name);
void removeFromWatchList(Database& db, const QString& code);
