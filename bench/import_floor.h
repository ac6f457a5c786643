#pragma once

#include <QStringList>

class Database;

// What the import of a run of day files cannot go below: each file read and its
// lines split by the day-file parser, then stored through the plain SQLite C API
// with the import's commits: groups of `filesPerCommit` files, one transaction
// each, the group's new securities (their `證券別` row, table and date index) made
// first, then the group's days security by security, in the order the group first
// meets them, each security's in file order; the write-ahead log checkpointed at
// the end. An import into an empty database and the floor leave the same dump.
// Gives the number of stock-days stored.
int importFloor(Database& db, const QStringList& files, int filesPerCommit);
