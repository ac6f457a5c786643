/*
 * Stores a run of day files through the raw SQLite C API, the lower bound the import is measured
 * against. importFloor reads filesPerCommit files at a time, keeping each group's priced stock
 * lines per security in memory, then writes the group in one transaction: first the codes never
 * met before (addSecurity), then the days. The securities vector and its code index last the whole
 * import, so each code is checked against the existing listing and tables once and its insert
 * statement is prepared once and reused by later groups; every statement is finalized only after
 * the last commit.
 */
#include "bench/import_floor.h"

#include "platform/date_text.h"
#include "store/database.h"
#include "store/stock_table.h"
#include "update/daily_close_file.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The import's connection settings, so that both work with the same page cache.
constexpr const char* kSettings =
    "PRAGMA cache_size=-131072; PRAGMA temp_store=MEMORY; PRAGMA wal_autocheckpoint=65536";

// One stock line held until its group commits; file indexes groupFiles of the same group.
struct Day {
    double open, close, high, low;
    sqlite3_int64 volume;
    int file;  // in the group
};

struct Security {
    std::string code;
    bool listed = false;  // `證券別` holds it already
    bool hasTable = false;
    sqlite3_stmt* insert = nullptr;
    // Compared with the current group so that days are cleared when a group first meets the
    // security, not for every security in each group.
    int group = -1;  // the last group that met it
    std::vector<Day> days;
};

// Its isoDate is bound with SQLITE_STATIC, so it must outlive each insert step; groupFiles lasts
// until the group's commit.
struct GroupFile {
    std::string isoDate;
    int week = 0, month = 0;
};

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The names the query gives, each a line of a set.
std::unordered_set<std::string> namesOf(sqlite3* db, const char* sql)
{
    std::unordered_set<std::string> names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) names.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

// A security `證券別` does not list: its row, and its table with its date index
// unless the table is there already; the name as the import stores a new one:
// "新股" for none or one that is no Big5 text.
void addSecurity(Database& db, sqlite3_stmt* listing, const Security& s, std::string_view nameBytes)
{
    if (s.listed) return;
    QString name = nameBytes.empty() ? QString() : DailyCloseFile::decode(nameBytes);
    // A decode that produced U+FFFD is treated like no name.
    if (name.isEmpty() || name.contains(QChar::ReplacementCharacter)) name = QStringLiteral("新股");
    const QByteArray nameUtf8 = name.toUtf8();
    sqlite3_bind_text(listing, 1, s.code.data(), static_cast<int>(s.code.size()), SQLITE_STATIC);
    sqlite3_bind_text(listing, 2, nameUtf8.constData(), static_cast<int>(nameUtf8.size()), SQLITE_STATIC);
    sqlite3_step(listing);
    sqlite3_reset(listing);
    if (!s.hasTable) stocktable::create(db, QString::fromStdString(s.code));
}

}  // namespace

int importFloor(Database& db, const QStringList& files, int filesPerCommit)
{
    sqlite3* handle = db.handle();
    exec(handle, kSettings);
    sqlite3_stmt* listing = nullptr;
    sqlite3_prepare_v2(handle, "insert into 證券別 values(?1, ?2, '3')", -1, &listing, nullptr);
    // Read once, before any file; codes this import adds are not put back into them, and the index
    // map keeps each from being added twice.
    const std::unordered_set<std::string> listed = namesOf(handle, "select 證券編號 from 證券別");
    const std::unordered_set<std::string> tables = namesOf(handle, "select name from sqlite_master where type='table'");
    std::vector<Security> securities;
    std::unordered_map<std::string, std::size_t> indexOf;
    int stored = 0;
    for (qsizetype first = 0; first < files.size(); first += filesPerCommit) {
        // With 10 files and filesPerCommit 4, groups 0, 1 and 2 start at files 0, 4 and 8 and hold
        // 4, 4 and 2 files.
        const int group = static_cast<int>(first / filesPerCommit);
        std::vector<GroupFile> groupFiles;
        std::vector<std::size_t> met;                            // in the order the group meets them
        std::vector<std::pair<std::size_t, std::string>> added;  // new codes with their first name
        for (qsizetype f = first; f < std::min(files.size(), first + filesPerCommit); ++f) {
            const DailyCloseFile file = DailyCloseFile::read(files[f]);
            const DailyCloseFile::Header header = DailyCloseFile::parseHeader(file.line(0));
            groupFiles.push_back({datetext::isoFromText(header.Date).toStdString(), header.Week, header.Month});
            DailyCloseFile::RawStockLine raw;
            for (qsizetype i = 1; i < file.lineCount(); ++i) {
                if (!DailyCloseFile::parseStockBytes(file.lineBytes(i), raw)) continue;
                // A line with all four prices zero is skipped, so a code met only in such lines
                // gets no Security.
                if (raw.open == 0 && raw.close == 0 && raw.high == 0 && raw.low == 0) continue;
                // A new code is given securities.size(), the slot emplace_back fills next.
                auto [at, isNew] = indexOf.try_emplace(std::string(raw.code), securities.size());
                if (isNew) {
                    const std::string code(raw.code);
                    Security& fresh = securities.emplace_back();
                    fresh.code = code;
                    fresh.listed = listed.contains(code);
                    fresh.hasTable = tables.contains(code);
                    added.emplace_back(at->second, std::string(raw.name));
                }
                // Taken by index after the emplace_back, which can reallocate the vector.
                Security& s = securities[at->second];
                if (s.group != group) {
                    s.group = group;
                    s.days.clear();
                    met.push_back(at->second);
                }
                // groupFiles.size() - 1 is the file being read, pushed before its lines.
                s.days.push_back(
                    {raw.open, raw.close, raw.high, raw.low, raw.volume, static_cast<int>(groupFiles.size()) - 1});
            }
        }
        // BEGIN IMMEDIATE takes the write lock before the first insert of the group.
        exec(handle, "BEGIN IMMEDIATE");
        // New securities go first so their tables exist before the inserts below.
        for (const auto& [index, name] : added) addSecurity(db, listing, securities[index], name);
        for (const std::size_t index : met) {
            Security& s = securities[index];
            if (!s.insert) {
                const std::string sql = "insert into \"" + s.code + "\" values(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
                sqlite3_prepare_v3(handle, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s.insert, nullptr);
            }
            for (const Day& d : s.days) {
                const GroupFile& file = groupFiles[static_cast<std::size_t>(d.file)];
                sqlite3_bind_text(s.insert, 1, file.isoDate.data(), static_cast<int>(file.isoDate.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_double(s.insert, 2, d.open);
                sqlite3_bind_double(s.insert, 3, d.close);
                sqlite3_bind_double(s.insert, 4, d.high);
                sqlite3_bind_double(s.insert, 5, d.low);
                sqlite3_bind_int64(s.insert, 6, d.volume);
                sqlite3_bind_int(s.insert, 7, file.week);
                sqlite3_bind_int(s.insert, 8, file.month);
                // Only steps that end SQLITE_DONE are counted as stored.
                stored += sqlite3_step(s.insert) == SQLITE_DONE;
                sqlite3_reset(s.insert);
            }
        }
        exec(handle, "COMMIT");
    }
    exec(handle, "PRAGMA wal_checkpoint(PASSIVE)");
    for (Security& s : securities) sqlite3_finalize(s.insert);
    sqlite3_finalize(listing);
    return stored;
}
