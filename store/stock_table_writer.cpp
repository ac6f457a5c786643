/*
 * Prepares, caches and runs the SQL that writes one security's day rows, through SQLite's C API.
 * Each statement kind is prepared on first use into its slot of statements_ and stays until the
 * writer is destroyed. replace() compares the day with the cached newest stored date, reading the
 * table once. A newer day skips the update and is inserted straight away. insert(),
 * insertWithoutWeekMonth() and startEmpty() keep that cached date current.
 */
#include "store/stock_table_writer.h"

#include "store/database.h"
#include "store/stock_table.h"

#include <sqlite3.h>

// quoted() throws for a code that fails the check, so no writer is ever built on an unchecked
// name.
StockTableWriter::StockTableWriter(Database& db, const QString& code) : db_(db), table_(stocktable::quoted(code)) {}

StockTableWriter::~StockTableWriter()
{
    // Slots never prepared are still null, which sqlite3_finalize accepts as a no-op.
    for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
}

sqlite3_stmt* StockTableWriter::statement(Slot slot)
{
    // A failed prepare throws before the slot is filled, so the next call prepares again.
    if (statements_[slot]) return statements_[slot];
    QString sql;
    switch (slot) {
    case Insert: sql = QStringLiteral("insert into %1 values(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"); break;
    case Update:
        // The date is ?1 here too, so bindDay's numbering serves both the insert and the update.
        sql = QStringLiteral("update %1 set 開盤價=?2, 收盤價=?3, 最高價=?4, 最低價=?5, 總量=?6, 週別=?7, 月別=?8 "
                             "where 日期=?1");
        break;
    case DeleteExtra:
        // QString::arg fills every %1, so the subquery names the same table; the row with the
        // smallest rowid of the date survives.
        sql = QStringLiteral("delete from %1 where 日期=?1 and rowid>(select min(rowid) from %1 where 日期=?1)");
        break;
    case DeleteDay: sql = QStringLiteral("delete from %1 where 日期=?1"); break;
    case InsertSix: sql = QStringLiteral("insert into %1 values(?1, ?2, ?3, ?4, ?5, ?6)"); break;
    case Newest: sql = QStringLiteral("select max(日期) from %1"); break;
    case SlotCount: break;
    }
    const QByteArray text = sql.arg(table_).toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db_.handle(), text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) throw DbError(QStringLiteral("%1 (%2)").arg(db_.lastError(), QString::fromUtf8(text)), rc);
    statements_[slot] = st;
    return st;
}

void StockTableWriter::run(sqlite3_stmt* st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const QString why = db_.lastError();
        sqlite3_reset(st);
        // The message is read before the reset, so it describes the failed step.
        throw DbError(QStringLiteral("%1 (%2)").arg(why, QString::fromUtf8(sqlite3_sql(st))), rc);
    }
    sqlite3_reset(st);
}

void StockTableWriter::bindDay(sqlite3_stmt* st, const StockDayValues& day, int columns)
{
    // SQLITE_STATIC means SQLite does not copy the text, so day must stay alive and unchanged
    // until run() has stepped the statement.
    sqlite3_bind_text(st, 1, day.isoDate.constData(), static_cast<int>(day.isoDate.size()), SQLITE_STATIC);
    sqlite3_bind_double(st, 2, day.open);
    sqlite3_bind_double(st, 3, day.close);
    sqlite3_bind_double(st, 4, day.high);
    sqlite3_bind_double(st, 5, day.low);
    sqlite3_bind_int64(st, 6, day.volume);
    if (columns == 8) {
        sqlite3_bind_int(st, 7, day.week);
        sqlite3_bind_int(st, 8, day.month);
    }
}

namespace {

// Views the array's bytes without copying them; string_view compares byte by byte, which is what
// replace() relies on.
std::string_view bytesOf(const QByteArray& text) { return {text.constData(), static_cast<std::size_t>(text.size())}; }

}  // namespace

std::string_view StockTableWriter::newest()
{
    if (!newestRead_) {
        sqlite3_stmt* st = statement(Newest);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // max() over an empty table still yields one row, holding NULL, which becomes the
            // empty string; any date then sorts after it.
            newest_ = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) : std::string();
        }
        const QString why = db_.lastError();
        sqlite3_reset(st);
        if (rc != SQLITE_ROW) throw DbError(QStringLiteral("%1 (%2)").arg(why, QString::fromUtf8(sqlite3_sql(st))), rc);
        newestRead_ = true;
    }
    return newest_;
}

void StockTableWriter::startEmpty()
{
    newest_.clear();
    newestRead_ = true;
}

void StockTableWriter::raiseNewest(const QByteArray& isoDate)
{
    // Before the first read the cache is left alone: the read will see this row in the table
    // anyway.
    if (newestRead_ && bytesOf(isoDate) > newest_) newest_.assign(bytesOf(isoDate));
}

void StockTableWriter::insert(const StockDayValues& day)
{
    sqlite3_stmt* st = statement(Insert);
    bindDay(st, day, 8);
    run(st);
    raiseNewest(day.isoDate);
}

void StockTableWriter::replace(const StockDayValues& day)
{
    // Dates are ISO texts, so their byte order is their order in time.
    if (bytesOf(day.isoDate) > newest()) {
        insert(day);
        return;
    }
    sqlite3_stmt* st = statement(Update);
    bindDay(st, day, 8);
    run(st);
    // Rows changed by the update just run: zero means the date was missing, more than one means
    // duplicates to trim.
    const int rows = sqlite3_changes(db_.handle());
    if (rows == 0) {
        insert(day);
    } else if (rows > 1) {
        sqlite3_stmt* extra = statement(DeleteExtra);
        sqlite3_bind_text(extra, 1, day.isoDate.constData(), static_cast<int>(day.isoDate.size()), SQLITE_STATIC);
        run(extra);
    }
}

void StockTableWriter::deleteDay(const QByteArray& isoDate)
{
    sqlite3_stmt* st = statement(DeleteDay);
    sqlite3_bind_text(st, 1, isoDate.constData(), static_cast<int>(isoDate.size()), SQLITE_STATIC);
    run(st);
}

void StockTableWriter::insertWithoutWeekMonth(const StockDayValues& day)
{
    sqlite3_stmt* st = statement(InsertSix);
    bindDay(st, day, 6);
    run(st);
    raiseNewest(day.isoDate);
}
