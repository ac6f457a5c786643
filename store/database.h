#pragma once

#include <QString>
#include <QVariant>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// A failed statement or connection. What it says (what(), message()) is in the user's
// words, chosen by SQLite's result code, so any box that shows a caught exception shows
// something the user can act on; SQLite's own text and the statement stay in detail(),
// for the developer, who finds them on the standard error output, written once as
// the failure is met.
class DbError : public std::runtime_error {
public:
    // `said` in place of the words that go with the code, when the user needs more
    // (the file that cannot be opened, say). `systemError` is the errno of the system
    // call that failed as SQLite keeps it (sqlite3_system_errno), 0 when unknown.
    explicit DbError(const QString& detail, int code = 0, const QString& said = {}, int systemError = 0);
    QString message() const { return QString::fromStdString(what()); }
    // What failed and SQLite's own words for why.
    const QString& detail() const { return detail_; }
    // SQLite's result code, 0 for a failure found before SQLite was asked.
    int code() const { return code_; }
    // The database as a whole cannot be written now (locked by another program, full,
    // failing or damaged), as opposed to one statement that was refused.
    bool isDatabaseFailure() const;
    // Another connection held the database past the busy timeout.
    bool isBusy() const;
    // A write found no room: the disk is full, or a file reached the size the system
    // allows it, which SQLite tells as an I/O error and whose errno it keeps for what
    // Database::exec runs (a checkpoint, the connection's settings) but not always
    // for a statement.
    bool lacksRoom() const;

private:
    QString detail_;
    int code_ = 0;
    int systemError_ = 0;
};

class Statement;

// What a reader may keep of a database: while two stamps of one Database are
// equal, nothing stored in it has changed between them.
struct DataStamp {
    quint64 DatabaseId = 0;    // the Database object; no other one in the process has it
    qint64 OwnChanges = 0;     // rows this connection has inserted, updated or deleted
    qint64 DataVersion = 0;    // moves with every commit of another connection
    qint64 SchemaVersion = 0;  // moves as a table is made, altered or dropped
    bool operator==(const DataStamp&) const = default;
};

// One SQLite connection (WAL, synchronous=NORMAL) with a cache of prepared
// statements, so that an import reuses the statements of every table it meets.
class Database {
public:
    enum class OpenMode { ExistingOnly, Create };

    // Throws DbError when the file cannot be opened; ExistingOnly never creates a file.
    // The cache keeps at most `cachedStatements` statements, or, in a database of
    // more tables, a statement for each table and an eighth of `cachedStatements`
    // more, so that a scan of every security keeps its statement for each whatever
    // the market's size; when it is full it lets go of the statement least recently
    // used to take another.
    explicit Database(const QString& path, OpenMode mode = OpenMode::ExistingOnly, std::size_t cachedStatements = 8192);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one or more statements without results (schema scripts, BEGIN/COMMIT).
    void exec(const QString& sql);
    // A prepared statement for the text, from the cache when it was prepared before
    // and is not in use; reset and with its bindings cleared.
    std::shared_ptr<Statement> prepare(const QString& sql);

    // How many statements this connection has prepared, from the cache's misses: a
    // reader repeated over the same tables should prepare none the second time.
    quint64 statementsPrepared() const { return prepared_; }

    bool tableExists(const QString& name);
    // The database's stamp now; none while a transaction is open, since what it has
    // written may yet be rolled back without a trace in any stamp.
    std::optional<DataStamp> dataStamp();
    QString path() const { return path_; }
    sqlite3* handle() const { return db_; }
    QString lastError() const;

private:
    sqlite3* db_ = nullptr;
    quint64 id_ = 0;
    QString path_;
    // The cached statements, the most recently used first, and where each stands.
    std::list<std::shared_ptr<Statement>> cacheOrder_;
    std::unordered_map<QString, std::list<std::shared_ptr<Statement>>::iterator> cache_;
    // Raises the cache's limit to the tables' count and the room for the rest.
    void fitCacheToTables();
    std::size_t baseLimit_;
    std::size_t cacheLimit_;
    std::optional<qint64> sizedAtSchema_;  // the schema version the limit was fitted to
    quint64 prepared_ = 0;
};

// All-or-nothing group of writes: committed by commit(), rolled back otherwise.
// It takes the write lock as it begins (waiting on the busy timeout while another
// connection writes), so its reads and writes see one state of the database.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// Statements run one after another that read one state of the database: a deferred
// transaction around them, which their first read starts, so that they also share
// its read lock rather than each taking and leaving one. Inside a transaction open
// already it does nothing. finish() ends it and throws DbError when the end fails:
// a reading whose snapshot could not be closed is no success. One left without
// finish() (a failure on its way) is rolled back, which loses nothing of a read.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    void finish();

private:
    Database& db_;
    bool open_ = false;
};

// Runs `work` in one transaction and commits what it stored, also when it fails:
// the failure goes on to the caller, and a commit failing after it is not reported
// over it.
template <typename Work>
auto inOneTransaction(Database& db, Work work)
{
    Transaction t(db);
    try {
        auto result = work();
        t.commit();
        return result;
    } catch (...) {
        try {
            t.commit();
        } catch (const DbError&) {
        }
        throw;
    }
}

// A savepoint inside a transaction: one stock-day's delete and insert either both
// land or neither does.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    void release();

private:
    Database& db_;
    bool done_ = false;
};

class Statement {
public:
    Statement(Database& db, sqlite3_stmt* stmt, QString sql);
    ~Statement();

    // Binds by position, starting at 1. QVariant: null, int, double, text.
    void bind(int position, const QVariant& value);
    // Steps once: true when a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    int columnIndex(const QString& name) const;  // case-insensitive; -1 when absent
    bool isNull(int i) const;
    // The statement itself, for a reader that takes each row's values through SQLite's
    // own calls.
    sqlite3_stmt* handle() const { return stmt_; }
    QString text(int i) const;
    // The column's text as UTF-8 in place, valid until the next step.
    std::string_view utf8(int i) const;
    double real(int i) const;
    qint64 integer(int i) const;
    // The column's value when it is stored as a finite number; none for a text, a
    // blob, a null or an infinity, which real() would read as 0 or pass on.
    std::optional<double> number(int i) const;

    const QString& sql() const { return sql_; }
    bool inUse() const { return inUse_; }
    void setInUse(bool inUse) { inUse_ = inUse; }

private:
    Database& db_;
    sqlite3_stmt* stmt_;
    QString sql_;
    bool inUse_ = false;
};
