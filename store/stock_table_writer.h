#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>

class Database;
struct sqlite3_stmt;

// One stock-day as its table stores it. The date is the ISO text "yyyy-mm-dd".
struct StockDayValues {
    QByteArray isoDate;
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
    qint64 volume = 0;
    int week = 0;
    int month = 0;
};

// Writes the stock-days of one security's table. Its statements are prepared once
// and bound through SQLite's C API: an import runs them hundreds of thousands of
// times. A statement that cannot be prepared (a table without the week and month
// columns, a missing table) fails when it is first used, and again at every use.
// Failures throw DbError carrying SQLite's result code.
class StockTableWriter {
public:
    // `code` names the table; it must have passed stocktable::isValidCode.
    StockTableWriter(Database& db, const QString& code);
    ~StockTableWriter();
    StockTableWriter(const StockTableWriter&) = delete;
    StockTableWriter& operator=(const StockTableWriter&) = delete;

    // The table was just made and holds no day: its newest day is known without
    // reading it.
    void startEmpty();

    // Adds a row for the day.
    void insert(const StockDayValues& day);
    // Leaves one row for the day with the given values. A day newer than every
    // stored day is added at once; an older one overwrites the day's rows in one
    // statement (so a refused write keeps them as they were), adds a row when there
    // was none, and keeps only the first of several.
    void replace(const StockDayValues& day);
    // Deletes every row of the day.
    void deleteDay(const QByteArray& isoDate);
    // Date, open, close, high, low, volume: a table from before the week and month
    // columns.
    void insertWithoutWeekMonth(const StockDayValues& day);

private:
    enum Slot { Insert, Update, DeleteExtra, DeleteDay, InsertSix, Newest, SlotCount };
    sqlite3_stmt* statement(Slot slot);
    // Steps the statement to its end and resets it; throws DbError on failure.
    void run(sqlite3_stmt* st);
    void bindDay(sqlite3_stmt* st, const StockDayValues& day, int columns);
    // The newest stored date, read once: afterwards kept by the writes, so that it
    // never falls below the table's true newest day. Kept as its own bytes: raised
    // by nearly every write of an import, a shared text would count references.
    std::string_view newest();
    void raiseNewest(const QByteArray& isoDate);

    Database& db_;
    QString table_;
    sqlite3_stmt* statements_[SlotCount] = {};
    bool newestRead_ = false;
    std::string newest_;
};
