#pragma once

#include "stk_info.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class Database;
class Statement;

// The statements that store stock-days, shared by the day-file import and the
// maintenance grid import. Every value is bound; a code names a table only after
// the store's code check. Statements are prepared once per table and reused.
// Failures throw DbError; callers decide whether a failure ends their run.
class StockDayWriter {
public:
    explicit StockDayWriter(Database& db) : db_(db) {}

    // Whether `證券別` holds a row for the code. The program never removes such a
    // row, so a code once found is not looked up again.
    bool isKnown(const QString& code);
    // The number of rows of the date in the security's table.
    int rowsOfDay(const QString& code, const QString& date);
    // The `證券別` row of a new code and its table with its date index, as one
    // unit: when the table cannot be made, no row is left behind. A table that
    // exists already (made outside the import) is taken over as it is.
    // Throws DbError from the row's insert; returns false when the table fails.
    bool addSecurity(const QString& code, const QString& name);
    void deleteDay(const QString& code, const QString& date);
    // Date, open, close, high, low, volume, week, month.
    void insertDay(const QString& code, const StkInfo::tStkData& day);
    // Date, open, close, high, low, volume: a table made before the week and
    // month columns existed.
    void insertDayWithoutWeekMonth(const QString& code, const StkInfo::tStkData& day);
    // Overwrites the values of the date's rows in one statement.
    void updateDay(const QString& code, const StkInfo::tStkData& day);
    void updateName(const QString& code, const QString& name);
    int columnCount(const QString& table);

private:
    // The statements of one table, kept so that a stock-day costs no SQL text.
    struct TableStatements {
        std::shared_ptr<Statement> rowsOfDay;
        std::shared_ptr<Statement> deleteDay;
        std::shared_ptr<Statement> insertDay;
        std::shared_ptr<Statement> updateDay;
    };
    enum class Kind { RowsOfDay, DeleteDay, InsertDay, UpdateDay };
    // Prepared on first use: a table without the week and month columns still
    // takes its delete when its eight-value insert cannot be prepared.
    Statement& statement(const QString& code, Kind kind);
    // Binds the eight values in column order and runs the statement.
    void runWithDay(Statement& st, const StkInfo::tStkData& day);
    // The stored form of a date; a file's stock-days share one date.
    const QString& isoDate(const QString& date);

    Database& db_;
    QString lastDate_;
    QString lastIso_;
    QSet<QString> known_;
    QHash<QString, TableStatements> tables_;
};
