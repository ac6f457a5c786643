/*
 * Query wraps one prepared statement from the Database's cache. setSql keeps the text and values.
 * open takes the statement, binds the values from position 1 and steps to the first row. next
 * steps on, and close resets the statement and gives it back to the cache. The column readers find
 * a column by name on the current row and throw DbError outside a row. TfmFnDb holds the program's
 * one Database at the given path, and the global fmFnDb starts null.
 */
#include "store/fm_fn_db.h"

#include "platform/date_text.h"

TfmFnDb* fmFnDb = nullptr;

Query::Query(Database& db) : db_(db) {}

Query::~Query() { close(); }

void Query::setSql(const QString& sql, const QVariantList& values)
{
    // A loop over this query's rows would end after the current one without a word.
    if (statement_ && !eof_)
        throw DbError(QStringLiteral("New SQL for a query in the middle of a read (%1)").arg(sql_.left(200)));
    close();
    sql_ = sql;
    values_ = values;
}

void Query::open()
{
    close();
    statement_ = db_.prepare(sql_);
    // Marked in use so that prepare, asked for the same text by another query during this read,
    // prepares a fresh statement rather than resetting this one under it.
    statement_->setInUse(true);
    for (int i = 0; i < values_.size(); ++i) statement_->bind(i + 1, values_[i]);
    try {
        eof_ = !statement_->step();
    } catch (...) {
        // A first step that fails leaves no statement held or marked in use.
        close();
        throw;
    }
}

void Query::next()
{
    if (eof_ || !statement_) return;
    eof_ = !statement_->step();
}

void Query::close()
{
    if (statement_) {
        statement_->reset();
        statement_->setInUse(false);
        statement_.reset();
    }
    // No statement with eof_ true is the state setSql accepts, next ignores and the column readers
    // refuse.
    eof_ = true;
}

void Query::execSql()
{
    close();
    auto st = db_.prepare(sql_);
    for (int i = 0; i < values_.size(); ++i) st->bind(i + 1, values_[i]);
    st->run();
}

int Query::column(const QString& name) const
{
    if (!statement_ || eof_) throw DbError(QStringLiteral("No current row for column %1").arg(name));
    const int i = statement_->columnIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Column %1 not found (%2)").arg(name, sql_.left(200)));
    return i;
}

QString Query::text(const QString& c) const { return statement_->text(column(c)); }
double Query::real(const QString& c) const { return statement_->real(column(c)); }
qint64 Query::integer(const QString& c) const { return statement_->integer(column(c)); }
bool Query::isNull(const QString& c) const { return statement_->isNull(column(c)); }
QString Query::dateText(const QString& c) const { return datetext::textFromIso(text(c)); }

QString Query::firstText() const
{
    if (!statement_ || eof_) throw DbError(QStringLiteral("No current row"));
    return statement_->text(0);
}

TfmFnDb::TfmFnDb(const QString& path) : ADOConnection1(path) {}
