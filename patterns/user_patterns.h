#pragma once

#include "bar_data.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Database;
class TextGrid;
class Tfmstk998;

// The user's own three-bar patterns, kept in table MyKType under a 21-character
// key (`KTypeId`): three `BarCode`s and twelve digits saying how the opens and
// closes of the three bars lie against one another.

// One bar of a key: the day digit ("1" oldest .. "3"), the body size ("L", "M",
// "S" against the day's limit, or "E" when close equals open) and the colour
// ("1" rising, "2" falling, "0" with "E"). Prices are rounded first.
QString BarCode(int day, double open, double close);

// The key of three bar codes (days 1 to 3) and the six rounded prices C1, C2, C3,
// O1, O2, O3: each digit "1" when the first price is greater, "2" equal, "3" smaller.
QString KTypeId(const std::array<QString, 3>& barCodes, const std::array<double, 6>& comparePrices);
// The key of the shared state's `UserPatternBarCodes` and `CandleComparePrices`.
QString CandleCompareCode(const Tfmstk998& shared);

// The name of the first `PatternGrid` row whose key equals the key of the three
// bars ending at `selected` and whose name is not blank; "無" when none does. Writes the bars' codes and prices
// into the shared state first. No value, and nothing written, when the list has
// fewer than two bars before `selected`.
std::optional<QString> MatchUserPattern(const StkDataList& bars, int selected, Tfmstk998& shared);

// Table MyKType in memory: row n holds the n-th stored pattern; columns 1 to 7 the
// key, name, description, the three tops (shortest decimal text) and its KMId. A
// failed read throws DbError and leaves the grid as it was.
void LoadPatternGrid(Database& db, TextGrid& grid);

// The query that gives the highest stored `KMId` as a number, so that the key after
// "99999" is "100000" and not a repeat.
inline const QString kHighestPatternKeySql = QStringLiteral("select Max(cast(KMId as integer)) from MyKType");
// Runs a query of one number and returns it plus one: 1 when its value is empty
// (an empty table), 0 when it gives no row. A value that is not a whole number
// throws std::runtime_error.
int NextKeyValue(Database& db, const QString& sql);
// The text with "0" put in front up to `width` characters; a longer text unchanged.
QString ZeroPadText(const QString& text, int width);

// One stored pattern. The editor writes it by deleting the old row and inserting
// the new one; every value is bound, never spliced into the statement.
struct UserPatternRow {
    QString KMId;
    QString KTypeId;
    QString KTypeName;
    QString KContent;
    double K1Top = 0;
    double K2Top = 0;
    double K3Top = 0;
};
// Every stored pattern in the order the table returns them; the one reader of MyKType.
std::vector<UserPatternRow> ReadUserPatterns(Database& db);
void InsertUserPattern(Database& db, const UserPatternRow& row);
void DeleteUserPattern(Database& db, const QString& kmId);
// Stores the pattern under the next free `KMId` (five digits at least) and returns
// that key. Throws DbError when the write fails; nothing is stored then.
QString AddUserPattern(Database& db, const UserPatternRow& row);
// Replaces the pattern stored under `oldKMId` by `row` under a new `KMId`, in one
// transaction: when any step fails, DbError is thrown and the old row stays.
QString ReplaceUserPattern(Database& db, const QString& oldKMId, const UserPatternRow& row);
