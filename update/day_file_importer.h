#pragma once

#include "daily_close_file.h"
#include "stk_info.h"
#include "stock_day_writer.h"

#include <QString>
#include <QStringList>
#include <memory>

class Database;
class ImportObserver;
class Transaction;

// The import mode, the index of the importing window's `rdsList1`.
enum class ImportMode {
    ReplaceDay = 0,  // "檢查資枓並更新": the day's row is deleted before the insert
    InsertOnly = 1,  // "直接更新"
};

// Stores day files into the per-security tables; the one road by which the update
// windows (automatic update, manual conversion, maintenance conversion) store them.
//
// Use: make one importer for a run, call importFile() for each day file in order,
// then finish(). Files are grouped into transactions of `filesPerCommit` files and
// committed at file boundaries: one commit per file would rewrite the last pages of
// every security's table and index each time. A failure that ends the import
// commits every stock-day stored before it and then throws (ImportError for a
// file that cannot be read or a field that does not convert, DbError for a failed
// lookup or `證券別` insert), so the caller ends its run and shows the message.
// Each stock-day's delete and insert form one savepoint: a failed insert keeps the
// day's earlier row. The destructor commits what finish() has not.
//
// Example (the automatic update):
//     DayFileImporter importer(fmFnDb->ADOConnection1, &view);
//     for (const QString& path : newFiles) importer.importFile(path);
//     importer.finish();
class DayFileImporter {
public:
    struct Options {
        ImportMode mode = ImportMode::ReplaceDay;
        // The manual conversion's "是否更新證券名稱" = "Yes": every stored stock-day
        // also renews its security's name.
        bool updateNames = false;
        // The maintenance window's memo import: no name is read (a new code gets an
        // empty one), nothing is logged, and any stock-day that cannot be stored
        // ends the import.
        bool maintenance = false;
        int filesPerCommit = 25;
    };

    DayFileImporter(Database& db, ImportObserver* observer);
    DayFileImporter(Database& db, ImportObserver* observer, Options options);
    ~DayFileImporter();
    DayFileImporter(const DayFileImporter&) = delete;
    DayFileImporter& operator=(const DayFileImporter&) = delete;

    // Reads the day file and runs ParseDailyFile over its lines.
    void importFile(const QString& path);
    // Walks the lines of one day file (header first) and stores every stock line
    // with a nonzero price. `source` names the file in failure messages.
    void ParseDailyFile(const QStringList& lines, const QString& source = QString());
    // Stores one stock-day: "Y" when stored, "N" when it could not be.
    QString StoreStockDay(const StkInfo::tStkData& day);
    // Commits the open group of files.
    void finish();

private:
    void parseLines(const QStringList& lines);
    void commitKeepingStored() noexcept;

    Database& db_;
    ImportObserver* observer_;
    Options options_;
    StockDayWriter writer_;
    std::unique_ptr<Transaction> group_;
    int filesInGroup_ = 0;
    bool nameFailureReported_ = false;
};
