/*
 * Routes security codes into the store and adds new securities. It keeps two case-insensitive
 * maps, read lazily from the database, and one table writer per code. route() picks the road and
 * triggers load() on first need. addSecurity() inserts the row and makes the table inside a
 * savepoint, and updates the maps only after release. forget() empties the maps and the writers
 * together, so the next use reads the database afresh.
 */
#include "update/stock_day_writer.h"

#include "store/database.h"
#include "store/securities.h"
#include "store/stock_table.h"
#include "store/stock_table_writer.h"

StockDayWriter::StockDayWriter(Database& db) : db_(db) {}

StockDayWriter::~StockDayWriter() = default;

void StockDayWriter::load()
{
    // load() reads the database once; later calls return here until forget() clears the flag.
    if (loaded_) return;
    for (const QString& code : readStoredSecurityCodes(db_)) securities_.insert(stocktable::tableKey(code), code);
    for (const QString& name : stocktable::tableNames(db_)) tables_.insert(stocktable::tableKey(name), name);
    loaded_ = true;
}

void StockDayWriter::forget()
{
    loaded_ = false;
    securities_.clear();
    tables_.clear();
    writers_.clear();
}

StockDayWriter::Route StockDayWriter::route(const QString& code)
{
    // These refusals come before load(), so an unusable code never causes the database to be read.
    if (!stocktable::isValidCode(code) || stocktable::isFixedTable(code)) return {Road::Refused, code};
    load();
    const QString key = stocktable::tableKey(code);
    const auto known = securities_.constFind(key);
    if (known != securities_.constEnd()) return {Road::Known, *known};
    const auto table = tables_.constFind(key);
    // A table with this key that is no known security is taken over only when its stored name
    // matches the code exactly and it has a stock table's columns. For example, code "abc" against
    // a stored table "ABC" is refused, because the two differ in case.
    if (table != tables_.constEnd() && (*table != code || !stocktable::hasStockColumns(db_, code)))
        return {Road::Refused, code};
    return {Road::New, code};
}

bool StockDayWriter::addSecurity(const QString& code, const QString& name)
{
    load();
    Savepoint unit(db_);
    auto st = db_.prepare(QStringLiteral("insert into 證券別 values(?1, ?2, '3')"));
    st->bind(1, code);
    st->bind(2, name);
    st->run();
    // This is checked against the map that load() filled above, so an existing table is taken over
    // rather than created.
    const bool exists = tables_.contains(stocktable::tableKey(code));
    if (!exists) {
        try {
            stocktable::create(db_, code);
        } catch (const DbError& e) {
            // Only a failure of the database itself propagates. Any other DbError from making the
            // table counts as a table that cannot be made.
            if (e.isDatabaseFailure()) throw;
            return false;  // the unit rolls the row back
        }
    }
    // The maps change only after release, so a rollback or a throw never leaves them naming a row
    // or table that is gone.
    unit.release();
    securities_.insert(stocktable::tableKey(code), code);
    if (!exists) {
        tables_.insert(stocktable::tableKey(code), code);
        // Only a table made here is marked to start empty in its writer; a table that was taken
        // over keeps what it holds.
        table(code).startEmpty();
    }
    return true;
}

StockTableWriter& StockDayWriter::table(const QString& code)
{
    auto found = writers_.find(code);
    // Writers are made on first request and keyed by the code exactly as passed, so callers pass
    // the code that route() returned.
    if (found == writers_.end()) found = writers_.emplace(code, std::make_unique<StockTableWriter>(db_, code)).first;
    return *found->second;
}

void StockDayWriter::updateName(const QString& code, const QString& name)
{
    auto st = db_.prepare(QStringLiteral("update 證券別 set 證券名稱=?1 where 證券編號=?2"));
    st->bind(1, name);
    st->bind(2, code);
    st->run();
}

int StockDayWriter::columnCount(const QString& table)
{
    stocktable::quoted(table);  // the same check as every other use of a code as a name
    auto st = db_.prepare(QStringLiteral("select count(*) from pragma_table_info(?1)"));
    st->bind(1, table);
    st->step();
    // This is the number of the table's columns, and a table that does not exist gives 0.
    const int count = static_cast<int>(st->integer(0));
    st->reset();
    return count;
}
