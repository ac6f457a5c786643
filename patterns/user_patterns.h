#pragma once

#include "chart/bar_data.h"
#include "state/pattern_records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Database;
class TextGrid;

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
// The key of the slice's `UserPatternBarCodes` and `CandleComparePrices`.
QString CandleCompareCode(const UserPatternSlice& slice);

// The name of the first `PatternGrid` row whose key equals the key of the three
// bars ending at `selected` and whose name is not blank; "無" when none does. Writes the bars' codes and prices
// into the slice first. No value, and nothing written, when the list has
// fewer than two bars before `selected`.
std::optional<QString> matchUserPattern(const StkDataList& bars, int selected, const UserPatternSlice& slice);

// Table MyKType in memory: row n holds the n-th stored pattern; columns 1 to 7 the
// key, name, description, the three tops (shortest decimal text) and its KMId. A
// failed read throws DbError and leaves the grid as it was.
void LoadPatternGrid(Database& db, TextGrid& grid);

// The key a new pattern is stored under: one more than the largest stored key
// that reads as a whole number from 1 up, in 64 bits; 1 when there is none.
// Keys are texts, and only such numbers count: any other text ("abc", "-5", "0",
// or a number past 64 bits) is skipped, and a key one more than a counted one
// never equals it. No value when the largest key is the largest 64-bit number.
struct [[nodiscard]] NextKey {
    std::optional<qint64> Value;
    int Skipped = 0;  // stored keys that did not count
};
NextKey NextKeyValue(const QStringList& storedKeys);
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
std::vector<UserPatternRow> readUserPatterns(Database& db);
void insertUserPattern(Database& db, const UserPatternRow& row);
void deleteUserPattern(Database& db, const QString& kmId);
// A pattern just stored: its key, and how many stored keys the choice of that key
// skipped (see NextKeyValue).
struct [[nodiscard]] StoredPattern {
    QString KMId;
    int SkippedKeys = 0;
};
// Stores the pattern under the next key (five digits at least). Throws DbError
// when the write fails, and std::runtime_error with a message for the user when
// no key is left; nothing is stored then.
StoredPattern addUserPattern(Database& db, const UserPatternRow& row);
// Replaces the pattern stored under `oldKMId` by `row` under a new `KMId`, in one
// transaction: when any step fails, the error is thrown as above and the old row stays.
StoredPattern replaceUserPattern(Database& db, const QString& oldKMId, const UserPatternRow& row);
