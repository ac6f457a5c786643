/*
 * Wraps SQLite: a Database owns one connection opened in WAL mode with a busy timeout, and a
 * size-limited, least-recently-used cache of prepared statements. Statement binds, steps and reads
 * one prepared statement and reports failures as DbError. Transaction, ReadTransaction and
 * Savepoint begin on construction and roll back in their destructors unless ended. DbError keeps
 * SQLite's code so callers can classify it, and carries a user-facing message chosen from that
 * code unless one is given. Statements hold a reference to their Database, so every statement
 * handed out must be released before the Database is destroyed.
 */
#include "store/database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

// Ids rather than addresses tell connections apart: a Database made where a closed
// one stood must not pass for it.
std::atomic<quint64> lastDatabaseId{0};

// Disk-full cases are SQLite's own FULL, or an I/O error whose OS errno is no space, file too
// large or quota exceeded; `code & 0xff` reduces an extended code to its primary one, e.g.
// SQLITE_IOERR_WRITE to SQLITE_IOERR.
bool lacksRoomFor(int code, int systemError)
{
    if ((code & 0xff) == SQLITE_FULL) return true;
    return (code & 0xff) == SQLITE_IOERR && (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT);
}

QString userText(int code, int systemError)
{
    // Room is tested first, so an I/O error from ENOSPC reads as a full disk rather than a generic
    // read/write error.
    if (lacksRoomFor(code, systemError)) return QStringLiteral("磁碟空間不足,資料庫無法寫入。");
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("資料庫正由另一個程式使用中,等候逾時,這次的作業沒有完成,請稍後再試。");
    case SQLITE_READONLY: return QStringLiteral("資料庫檔案是唯讀的,無法寫入。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("資料庫檔案已損壞,或不是本程式的資料庫。");
    case SQLITE_CANTOPEN: return QStringLiteral("無法開啟資料庫檔案。");
    case SQLITE_IOERR: return QStringLiteral("讀寫資料庫檔案時發生錯誤。");
    case SQLITE_NOMEM: return QStringLiteral("記憶體不足,資料庫的作業無法完成。");
    case SQLITE_CONSTRAINT: return QStringLiteral("資料庫拒絕了這項變更,資料維持原狀。");
    case SQLITE_ERROR: return QStringLiteral("資料庫的資料表或欄位與這項作業不符,這次的作業沒有完成。");
    default: return QStringLiteral("資料庫的作業失敗,這次的作業沒有完成。");
    }
}

}  // namespace

// The user message is `said` when given, otherwise chosen from the code; the detail with the SQL
// text goes only to stderr and detail_.
DbError::DbError(const QString& detail, int code, const QString& said, int systemError)
    : std::runtime_error((said.isEmpty() ? userText(code, systemError) : said).toStdString()), detail_(detail),
      code_(code), systemError_(systemError)
{
    // Copies of the error as it is passed on are not written again.
    const QByteArray line = QStringLiteral("database error %1: %2\n").arg(code).arg(detail).toUtf8();
    std::fputs(line.constData(), stderr);
}

bool DbError::isDatabaseFailure() const
{
    // True for failures of the database or its file rather than of the statement itself;
    // CONSTRAINT and ERROR, for instance, give false.
    switch (code_ & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOTADB: return true;
    default: return false;
    }
}

bool DbError::lacksRoom() const { return lacksRoomFor(code_, systemError_); }

bool DbError::isBusy() const { return (code_ & 0xff) == SQLITE_BUSY || (code_ & 0xff) == SQLITE_LOCKED; }

// A requested cache of 0 becomes 1; cacheLimit_ starts equal to baseLimit_ and fitCacheToTables
// never sets it lower than that.
Database::Database(const QString& path, OpenMode mode, std::size_t cachedStatements)
    : id_(++lastDatabaseId), path_(path), baseLimit_(std::max<std::size_t>(cachedStatements, 1)),
      cacheLimit_(baseLimit_)
{
    // A connection belongs to the thread that opened it, so SQLite need not lock it
    // at every call: a scan makes several calls for each stored day.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    // On failure sqlite3_open_v2 may still hand back a handle, which is read for the message and
    // closed before the throw; a null handle means SQLite could not allocate one.
    if (const int rc = sqlite3_open_v2(file.constData(), &db_, flags, nullptr); rc != SQLITE_OK) {
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(QStringLiteral("Cannot open database \"%1\": %2").arg(path, why), rc,
                      QStringLiteral("無法開啟資料庫檔案「%1」。").arg(QDir::toNativeSeparators(path)));
    }
    // Extended codes let lacksRoomFor and callers see I/O subcodes; each test masks with 0xff for
    // the primary code.
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 5000 ms on another connection's lock before the call fails with BUSY.
    sqlite3_busy_timeout(db_, 5000);
    // WAL lets readers go on while a writer commits; NORMAL syncs less often than FULL.
    exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"));
}

Database::~Database()
{
    // The cache is emptied first so that its statements, once no caller holds them, are finalized
    // before the connection closes.
    cache_.clear();
    cacheOrder_.clear();
    sqlite3_close(db_);
}

QString Database::lastError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

void Database::exec(const QString& sql)
{
    char* message = nullptr;
    // sqlite3_exec runs every statement in the text in order, stopping at the first failure.
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        // The OS errno is passed on so a disk-full I/O error is classified as such; prepare, bind
        // and step pass none.
        throw DbError(QStringLiteral("%1 (%2)").arg(why, sql.left(200)), rc, {}, sqlite3_system_errno(db_));
    }
}

std::shared_ptr<Statement> Database::prepare(const QString& sql)
{
    // Reuses the cached statement for the same text when no one is using it, moving it to the
    // front of the recency list and clearing its old state; otherwise a new one is prepared.
    auto found = cache_.find(sql);
    if (found != cache_.end() && !(*found->second)->inUse()) {
        // splice moves the list node without invalidating the iterator stored in cache_.
        cacheOrder_.splice(cacheOrder_.begin(), cacheOrder_, found->second);
        (*found->second)->reset();
        return *found->second;
    }
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused many times.
    const int rc = sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    if (rc != SQLITE_OK) {
        throw DbError(QStringLiteral("%1 (%2)").arg(lastError(), sql.left(200)), rc);
    }
    ++prepared_;
    auto statement = std::make_shared<Statement>(*this, raw, sql);
    // A text whose statement is in use gets one of its own, not cached.
    if (found != cache_.end()) return statement;
    // When full, first see whether a changed table count has raised the limit; only if still full
    // is a statement evicted.
    if (cache_.size() >= cacheLimit_) fitCacheToTables();
    if (cache_.size() >= cacheLimit_) {
        // The least recently used statement that is not in use makes room.
        for (auto it = cacheOrder_.end(); it != cacheOrder_.begin();) {
            // Decremented before use because end() lies past the last node; if every cached
            // statement is in use, none is evicted and the cache grows past its limit.
            --it;
            if ((*it)->inUse()) continue;
            cache_.erase((*it)->sql());
            cacheOrder_.erase(it);
            break;
        }
    }
    // The new statement goes to the front, and cache_ maps its text to that list node.
    cacheOrder_.push_front(statement);
    cache_.emplace(sql, cacheOrder_.begin());
    return statement;
}

// Sets the limit to the table count plus an eighth of the base, never below the base: base 64 with
// 100 tables gives max(64, 100 + 8) = 108.
void Database::fitCacheToTables()
{
    // Asked of SQLite directly: a statement of the cache would make room for itself.
    const auto number = [this](const char* sql) -> std::optional<qint64> {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
        std::optional<qint64> n;
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    // The tables are counted again only once one is made or dropped.
    const std::optional<qint64> schema = number("pragma schema_version");
    // schema_version changes whenever the schema does; an unchanged version, or a failed read,
    // leaves the limit as it is.
    if (!schema || schema == sizedAtSchema_) return;
    const std::optional<qint64> tables = number("select count(*) from sqlite_master where type='table'");
    if (!tables) return;
    // Recorded only after the count succeeded, so a failed count is tried again on the next call.
    sizedAtSchema_ = schema;
    cacheLimit_ = std::max(baseLimit_, static_cast<std::size_t>(*tables) + baseLimit_ / 8);
}

bool Database::tableExists(const QString& name)
{
    // collate nocase makes the name match whatever its letter case.
    auto st = prepare(QStringLiteral("select 1 from sqlite_master where type='table' and name=?1 collate nocase"));
    st->bind(1, name);
    const bool found = st->step();
    // Reset so the cached statement is free for the next call.
    st->reset();
    return found;
}

std::optional<DataStamp> Database::dataStamp()
{
    // No stamp inside an open transaction; outside one, the stamp combines this connection's id,
    // its total changes, and the file's data and schema versions, so a commit from this or any
    // other connection changes it.
    if (!sqlite3_get_autocommit(db_)) return std::nullopt;
    auto st =
        prepare(QStringLiteral("select data_version, schema_version from pragma_data_version, pragma_schema_version"));
    DataStamp stamp{id_, sqlite3_total_changes64(db_), 0, 0};
    if (st->step()) {
        stamp.DataVersion = st->integer(0);
        stamp.SchemaVersion = st->integer(1);
    }
    st->reset();
    return stamp;
}

// BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here rather than at the
// first write.
Transaction::Transaction(Database& db) : db_(db) { db_.exec(QStringLiteral("BEGIN IMMEDIATE")); }

Transaction::~Transaction()
{
    // Not committed, including when commit threw: roll back, swallowing errors, since a destructor
    // must not throw.
    if (!done_) {
        try {
            db_.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
}

void Transaction::commit()
{
    db_.exec(QStringLiteral("COMMIT"));
    done_ = true;
}

ReadTransaction::ReadTransaction(Database& db) : db_(db)
{
    // When a transaction is already open the reads join it and nothing is begun; otherwise BEGIN
    // gives all reads until finish one snapshot.
    if (sqlite3_get_autocommit(db.handle()) == 0) return;
    db_.prepare(QStringLiteral("BEGIN"))->run();
    open_ = true;
}

ReadTransaction::~ReadTransaction()
{
    if (!open_) return;
    try {
        // A read-only transaction loses nothing by ending in ROLLBACK.
        db_.prepare(QStringLiteral("ROLLBACK"))->run();
    } catch (const DbError&) {
    }
}

void ReadTransaction::finish()
{
    if (!open_) return;
    try {
        // On success the snapshot ends; on failure `open_` stays set only while the transaction is
        // still open, so the destructor rolls it back.
        db_.prepare(QStringLiteral("COMMIT"))->run();
    } catch (const DbError&) {
        // Still open after a failed end, it would hold the snapshot: let it go.
        if (sqlite3_get_autocommit(db_.handle()) != 0) open_ = false;
        throw;
    }
    open_ = false;
}

Savepoint::Savepoint(Database& db) : db_(db)
{
    // Prepared once and reused: an import opens one savepoint per stock-day.
    db_.prepare(QStringLiteral("SAVEPOINT stock_day"))->run();
}

Savepoint::~Savepoint()
{
    if (!done_) {
        try {
            // Rolling back to the savepoint undoes its changes but leaves it on the stack, so
            // RELEASE is still needed to remove it.
            db_.exec(QStringLiteral("ROLLBACK TO stock_day; RELEASE stock_day"));
        } catch (const DbError&) {
        }
    }
}

void Savepoint::release()
{
    // Releasing merges the savepoint's changes into the enclosing transaction.
    db_.prepare(QStringLiteral("RELEASE stock_day"))->run();
    done_ = true;
}

Statement::Statement(Database& db, sqlite3_stmt* stmt, QString sql) : db_(db), stmt_(stmt), sql_(std::move(sql)) {}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int position, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Invalid or null values bind NULL; Int, LongLong, UInt and Bool bind as 64-bit integers,
    // Double and Float as reals, anything else as its text.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool: rc = sqlite3_bind_int64(stmt_, position, value.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt_, position, value.toDouble()); break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since `text` is destroyed at the end
            // of this block.
            rc = sqlite3_bind_text(stmt_, position, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) throw DbError(QStringLiteral("%1 (%2)").arg(db_.lastError(), sql_.left(200)), rc);
}

bool Statement::step()
{
    // True while a row is ready and false when done; on any other code the statement is reset so
    // it can be reused, then DbError is thrown.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const QString why = db_.lastError();
    sqlite3_reset(stmt_);
    throw DbError(QStringLiteral("%1 (%2)").arg(why, sql_.left(200)), rc);
}

void Statement::run()
{
    // Steps to completion, discarding any rows.
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    // Bindings are cleared too, so a reused statement never carries an earlier caller's values.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

int Statement::columnIndex(const QString& name) const
{
    const int n = columnCount();
    // Compared without regard to case; -1 when no column has the name.
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Statement::isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

QString Statement::text(int i) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    // A NULL column gives a null pointer and so an empty QString.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i)) : QString();
}

std::string_view Statement::utf8(int i) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    // The view points into SQLite's buffer and holds only until the next step, reset or conversion
    // of that column.
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))) : std::string_view();
}

double Statement::real(int i) const { return sqlite3_column_double(stmt_, i); }

qint64 Statement::integer(int i) const { return sqlite3_column_int64(stmt_, i); }

std::optional<double> Statement::number(int i) const
{
    const int type = sqlite3_column_type(stmt_, i);
    // Only integer and real columns give a value; NULL, text and blob give none, as do infinities
    // and NaN below.
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
    const double value = sqlite3_column_double(stmt_, i);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}
