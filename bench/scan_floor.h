#pragma once

#include <QStringList>

#include <string>
#include <unordered_map>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// The floor's statements kept from scan to scan, as the scan keeps its own: each
// prepared at its first use and finalized with the keeper.
class FloorStatements {
public:
    FloorStatements() = default;
    FloorStatements(const FloorStatements&) = delete;
    FloorStatements& operator=(const FloorStatements&) = delete;
    ~FloorStatements();
    // The statement of the text, prepared now or before; reset by its user.
    sqlite3_stmt* get(sqlite3* db, const std::string& sql);
    // How many statements were prepared.
    int prepared() const { return static_cast<int>(kept_.size()); }

private:
    std::unordered_map<std::string, sqlite3_stmt*> kept_;
};

// What the stock scan cannot go below: for each stock one plain SQLite statement
// that reads its rows as the scan does, newest first through the date index from
// its last usable day back to the warm-up's start (the starts computed once per
// stock, the stored date texts compared with them), the rows with a value that
// rounds to 0.00 left out; then the six signal indicators (KD, both RSI, BIAS,
// Williams %R, MTM with its average, MACD) in doubles with the worksheet's
// arithmetic, each value rounded as its written text reads back where the
// worksheet goes on from that text or the signals compare it, and their crossings
// and zones over the scan range, with no text made. Gives the number of bars with a buy or a
// sell reason, so that the work is kept, and lists them as "code<TAB>yyyy/mm/dd"
// into `reasonBars` when it is given: the bars a plain scan (no candle patterns)
// gives points on. With `kept`, the statements are taken from it rather than
// prepared and finalized for each stock.
int scanFloor(Database& db, const QStringList& codes, int span, QStringList* reasonBars = nullptr,
              FloorStatements* kept = nullptr);
