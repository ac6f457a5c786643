#pragma once

#include "store/securities.h"

#include <QString>
#include <vector>

class Database;

// The tables the stock lists are made from besides `證券別`: the industries
// `產業別` and the watch list `自選`. Every read and write of them goes through
// here; each call runs a statement of its own.

// The order rows are read in: as they were stored, or by code.
enum class ListOrder { Stored, ByCode };

struct Industry {
    QString Code;
    QString Name;  // as stored, "(SF)自選"
};

std::vector<Industry> readIndustries(Database& db, ListOrder order);

// The watch list, code and name trimmed.
std::vector<Security> readWatchList(Database& db, ListOrder order);
bool isInWatchList(Database& db, const QString& code);
// Adds, in order, each entry whose code the watch list lacks, in one transaction that
// holds the write lock from its start: a second program adding the same codes at
// the same time waits for it and then finds them, so that each code is stored once.
// Throws DbError when the database cannot be written; nothing is added then.
void addToWatchList(Database& db, const std::vector<Security>& entries);
void removeFromWatchList(Database& db, const QString& code);
