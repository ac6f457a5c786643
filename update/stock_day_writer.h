#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <unordered_map>

class Database;
class StockTableWriter;

// The securities that an import writes, shared by the day-file import and the
// maintenance grid import: which codes `證券別` knows, which tables exist, and one
// StockTableWriter per table met. Codes are compared as SQLite compares table
// names, without regard to letter case, everywhere. What it reads of the database
// is read once and then kept up to date by its own writes; the day-file importer drops
// it (after a rollback, or when another connection has written the database).
class StockDayWriter {
public:
    explicit StockDayWriter(Database& db);
    ~StockDayWriter();
    StockDayWriter(const StockDayWriter&) = delete;
    StockDayWriter& operator=(const StockDayWriter&) = delete;

    enum class Road {
        Known,    // `證券別` holds the code, in this or another letter case
        New,      // a new security: addSecurity() first
        Refused,  // not a table name; a fixed table of the program; a code that
                  // differs only in letter case from the name of a table that is no
                  // known security's; or a table that is not a security's (other
                  // columns)
    };
    // The road a code takes into the store, and the code its security is kept under:
    // a known security's as `證券別` holds it, whatever the letter case the code is
    // written in (one table, as the store names tables); otherwise the code itself.
    struct [[nodiscard]] Route {
        Road road = Road::Refused;
        QString code;
    };
    Route route(const QString& code);
    // The `證券別` row of a new code and its table with its date index, as one
    // unit: true when made; false, leaving nothing behind, when the table cannot be
    // made. A security's table that exists already is taken over. Throws DbError
    // when the row cannot be inserted.
    [[nodiscard]] bool addSecurity(const QString& code, const QString& name);
    // The writer of the code's table (a code route() gave); it lasts until the
    // StockDayWriter goes or the importer drops what is kept.
    StockTableWriter& table(const QString& code);
    void updateName(const QString& code, const QString& name);
    int columnCount(const QString& table);

private:
    // Only the importer drops what is kept: it holds pointers to the writers of the
    // tables, which go with it, and drops them at the same time.
    friend class DayFileImporter;
    void forget();
    void load();

    Database& db_;
    bool loaded_ = false;
    QHash<QString, QString> securities_;  // table key -> the code as `證券別` holds it
    QHash<QString, QString> tables_;      // table key -> the table's name as stored
    std::unordered_map<QString, std::unique_ptr<StockTableWriter>> writers_;
};
