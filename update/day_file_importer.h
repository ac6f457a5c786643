#pragma once

#include "update/daily_close_file.h"
#include "update/day_file_rules.h"
#include "update/stk_info.h"
#include "update/stock_day_writer.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>
#include <vector>

class Database;
class DbError;
class ImportObserver;

// The import mode, the index of the importing window's `rdsList1`.
enum class ImportMode {
    ReplaceDay = 0,  // "檢查資枓並更新": the day's row is replaced
    InsertOnly = 1,  // "直接更新"
};

// Stores day files into the per-security tables; the one road by which the update
// windows (automatic update, manual conversion, maintenance conversion) store them.
//
// Use: make one importer for a run, hand it each day file in order, then call
// finish(). Files are stored in groups of `filesPerCommit`, one transaction each:
// a group is parsed whole, then written table by table, the new securities' tables
// made before any stock-day is written, and committed at its last file's end. The
// observer hears of a file only after its group is committed. A group takes the
// database's write lock as it begins, waiting while another program writes.
//
// A failure ends the import by throwing ImportError, its message in the user's
// language naming the file (and line and field, for a field that does not
// convert): a field that does not convert or a file that cannot be read commits
// every stock-day read before it (none of its own file's with `wholeDays`), and
// the message says how much of that day is stored; a file that holds no day (an
// empty file, or a header without a stock line) is such a failure too, and so is a
// file that breaks a rule of its lines together (DayFileRules: a code that names no
// table, a security named on two lines) and, with `wholeDays`, a file without a
// traded line of the weighted index (daysWithoutIndex() names the days stored
// without it otherwise); a database that cannot be written (locked past
// the busy timeout, full, failing) takes the whole group back, and the message
// says which files are stored and which are not. A stock-day refused by its table
// is logged, and the import goes on.
//
// Example (the automatic update):
//     DayFileImporter importer(fmFnDb->ADOConnection1, &view);
//     for (const QString& path : newFiles) importer.importFile(path);
//     if (const QString untidied = importer.finish(); !untidied.isEmpty()) view.warn(untidied);
class DayFileImporter {
public:
    struct Options {
        ImportMode mode = ImportMode::ReplaceDay;
        // The manual conversion's "是否更新證券名稱" = "Yes": every stored stock-day
        // also renews its security's name.
        bool updateNames = false;
        // The maintenance window's memo import: no name is read (a new code gets an
        // empty one), nothing is logged, and any stock-day that cannot be stored
        // ends the import, keeping the stock-days before it.
        bool maintenance = false;
        // The automatic update: a day file is stored whole or not at all. A file
        // whose parse stops before its end stores none of its stock-days, so that
        // the newest stored day never stands on a day stored in part; nor does a
        // file without the index's price, as the update counts days by the index.
        bool wholeDays = false;
        int filesPerCommit = 25;
    };

    // With no observer nothing is reported.
    DayFileImporter(Database& db, ImportObserver* observer);
    DayFileImporter(Database& db, ImportObserver* observer, Options options);
    // Files not yet stored by finish() or a failure are dropped unreported.
    ~DayFileImporter();
    DayFileImporter(const DayFileImporter&) = delete;
    DayFileImporter& operator=(const DayFileImporter&) = delete;

    // Reads the day file and runs ParseDailyFile over its lines.
    void importFile(const QString& path);
    // Walks the lines of one day file (header first) and stores every stock line
    // with a nonzero price. `source` names the file in messages and reports.
    void ParseDailyFile(const QStringList& lines, const QString& source = QString());
    // Stores the files not stored yet, then copies the write-ahead log into the
    // database file. A copy that fails (no room on the disk) loses nothing: every
    // file is stored by then, the log holding what the database file lacks, and
    // SQLite copies it at a later write or as the program ends. Returns the words
    // that say so, empty when the copy was made: a caller that drops them fails the
    // build (-Werror=unused-result), since the user is owed them.
    [[nodiscard]] QString finish();
    // The days ("yyyy/mm/dd") of the files stored whole without a traded line of the
    // weighted index, in order; the update, which counts days by the index, still
    // finds them missing. Empty for the maintenance variant and with `wholeDays`,
    // which refuses such a file.
    const QStringList& daysWithoutIndex() const { return daysWithoutIndex_; }

private:
    struct StockDay;
    struct Name;
    struct Prices;
    struct GroupDay;
    struct PendingFile;
    struct Security;
    struct Position;

    using Group = std::vector<std::unique_ptr<PendingFile>>;

    void parseFile(PendingFile& file);
    void addStockDay(PendingFile& file, int line, int securityIndex, const Prices& prices, int name);
    // The security of the code of the file's stock line `line`, as the rules number
    // it (every spelling of a code in either letter case one security); -1, the
    // file's failure set, when an earlier line of the file names the same security.
    // Throws ImportError for a code that names no table.
    int namedSecurity(PendingFile& file, int line, std::string_view code);
    // The place among the security's names of the name the bytes decode to, or of
    // the text, added when new.
    int decodedName(Security& security, std::string_view bytes);
    int nameOf(Security& security, const QString& name);
    void fileParsed(std::unique_ptr<PendingFile> file);
    // Stores the group in one transaction, reports its files and gives them back;
    // throws the failure that ended the import.
    Group flush();
    void writeGroup(const Group& group, const std::vector<int>& securities, const Position& stop, Position& refused,
                    QString& refusal, bool& namesFailed);
    void report(const Group& group, const Position& stop, bool namesFailed);
    [[noreturn]] void databaseFailed(const Group& group, const DbError& error, const QString& earlierFailure);
    // Drops what the writer keeps of the database, and the importer's links to it.
    void forgetDatabase();
    void refreshIfChangedElsewhere();
    QString storedFilesText() const;
    // How much of the day of a file that failed is stored, the lines before `stop`;
    // empty when its header was never read.
    QString storedPartText(const PendingFile& file, const Position& stop) const;

    Database& db_;
    ImportObserver* observer_;
    Options options_;
    StockDayWriter writer_;
    Group group_;
    DayFileRules rules_;
    std::vector<Security> securities_;  // numbered as the rules number them
    std::vector<int> groupSecurities_;  // in the order the group first meets them
    int groupNumber_ = 0;
    QStringList storedFiles_;
    QStringList daysWithoutIndex_;
    qint64 dataVersion_ = -1;
    bool nameFailureReported_ = false;
};
