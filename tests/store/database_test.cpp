#include "platform/date_text.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/support/test_workdir.h"
#include "tests/update/file_size_limit.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

TEST(Database, AMissingFileFailsAndIsNotCreated)
{
    TestWorkdir dir(false);
    EXPECT_THROW(TfmFnDb(QString::fromLatin1(kDatabaseFile)), DbError);
    EXPECT_FALSE(QFile::exists(dir.file(QString::fromLatin1(kDatabaseFile))));
}

TEST(Database, TheShippedDatabaseHoldsTheFixedRows)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    Query q(db.ADOConnection1);
    q.setSql(QStringLiteral("select * from Indtr "));  // names compare without regard to case
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.text(QStringLiteral("KD")), "9");
    EXPECT_EQ(q.text(QStringLiteral("showtype")), "3");
    q.close();
    q.setSql(QStringLiteral("select * from indtrBS order by IdNo"));
    int rows = 0;
    for (q.open(); !q.eof(); q.next()) ++rows;
    EXPECT_EQ(rows, 6);
    q.setSql(QStringLiteral("select * from 產業別 where 產業別名稱=?"), {QStringLiteral("(SF)自選")});
    q.open();
    EXPECT_FALSE(q.eof());
    for (const char* table : {"證券別", "自選", "MyKType", "AllStk", "AllStk1", "2002", "Tolvane"})
        EXPECT_TRUE(db.ADOConnection1.tableExists(QString::fromUtf8(table))) << table;
}

TEST(Database, NewSqlInTheMiddleOfAReadThrowsSoALoopCannotEndUnnoticed)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    Query q(db.ADOConnection1);
    q.setSql(QStringLiteral("select * from indtrBS order by IdNo"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_THROW(q.setSql(QStringLiteral("select * from indtr")), DbError);
    // The read goes on where it stood.
    EXPECT_EQ(q.integer(QStringLiteral("IdNo")), 1);
    int rows = 1;
    for (q.next(); !q.eof(); q.next()) ++rows;
    EXPECT_EQ(rows, 6);
    // At its end, or once closed, the query takes new SQL.
    EXPECT_NO_THROW(q.setSql(QStringLiteral("select * from indtr")));
    q.open();
    ASSERT_FALSE(q.eof());
    q.close();
    EXPECT_NO_THROW(q.setSql(QStringLiteral("select * from indtrBS")));
}

TEST(Database, AReadWithNoRowsEndsAtOnceAndAFailedStatementThrows)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    Query query(db.ADOConnection1);
    query.setSql(QStringLiteral("select * from 證券別"));
    query.open();
    EXPECT_TRUE(query.eof());
    query.setSql(QStringLiteral("select * from \"1101\""));
    try {
        query.open();
        ADD_FAILURE() << "a missing table must stop the read";
    } catch (const DbError& e) {
        // The user reads what failed in words of this program; the developer finds
        // SQLite's own text and the statement in the detail.
        EXPECT_EQ(e.message(), QStringLiteral("資料庫的資料表或欄位與這項作業不符,這次的作業沒有完成。"));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("no such table"))) << e.detail().toStdString();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("select * from \"1101\""))) << e.detail().toStdString();
    }
    EXPECT_THROW(query.text(QStringLiteral("日期")), DbError);
}

TEST(Database, BoundTextsWithQuotesAreStored)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    Query write(db.ADOConnection1);
    write.setSql(QStringLiteral("insert into 自選 values (?, ?)"),
                 {QStringLiteral("1101"), QStringLiteral("O'Neil'); drop table 自選; --")});
    write.execSql();
    Query query(db.ADOConnection1);
    query.setSql(QStringLiteral("select * from 自選"));
    query.open();
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.text(QStringLiteral("股票名稱")), "O'Neil'); drop table 自選; --");
}

TEST(StockTable, CodesAreCheckedBeforeTheyNameATable)
{
    EXPECT_TRUE(stocktable::isValidCode(QStringLiteral("1101")));
    EXPECT_TRUE(stocktable::isValidCode(QStringLiteral("WEIGT")));
    EXPECT_TRUE(stocktable::isValidCode(QStringLiteral("00631L01")));
    for (const char* bad : {"", "123456789", "11 01", "1101;", "a\"b", "台泥", "1101'"})
        EXPECT_FALSE(stocktable::isValidCode(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(stocktable::quoted(QStringLiteral("1000")), "\"1000\"");
    EXPECT_THROW(stocktable::quoted(QStringLiteral("x;drop")), DbError);
}

TEST(StockTable, EachNewTableGetsItsOwnDateIndexAndStoresIsoDates)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    stocktable::ensure(db.ADOConnection1, QStringLiteral("1000"));
    stocktable::ensure(db.ADOConnection1, QStringLiteral("1101"));
    stocktable::ensure(db.ADOConnection1, QStringLiteral("1101"));  // a second call changes nothing
    Query q(db.ADOConnection1);
    q.setSql(QStringLiteral("select name from sqlite_master where type='index' and tbl_name in ('1000','1101')"));
    QStringList indexes;
    for (q.open(); !q.eof(); q.next()) indexes << q.firstText();
    indexes.sort();
    EXPECT_EQ(indexes, QStringList({QStringLiteral("idxDate_1000"), QStringLiteral("idxDate_1101")}));

    Query write(db.ADOConnection1);
    write.setSql(QStringLiteral("insert into \"1000\" (日期, 收盤價) values (?, ?)"),
                 {datetext::isoFromText(QStringLiteral("2002/5/3")), 5123.45});
    write.execSql();
    q.setSql(QStringLiteral("select * from \"1000\" where 日期>=?"), {QStringLiteral("2002-05-01")});
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.dateText(QStringLiteral("日期")), "2002/05/03");
    EXPECT_DOUBLE_EQ(q.real(QStringLiteral("收盤價")), 5123.45);
}

TEST(Database, ATransactionNotCommittedLeavesNothing)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    {
        Transaction t(db.ADOConnection1);
        Query write(db.ADOConnection1);
        write.setSql(QStringLiteral("insert into 自選 values ('2330', 'x')"));
        write.execSql();
    }
    Query query(db.ADOConnection1);
    query.setSql(QStringLiteral("select count(*) as counts from 自選"));
    query.open();
    EXPECT_EQ(query.integer(QStringLiteral("counts")), 0);
}

// Each change a reader of kept rows must notice, made after a first stamp.
TEST(DataStamp, MovesWithEveryChangeOfTheStoredDataAndOnlyThen)
{
    const struct {
        const char* change;
        bool sameConnection;
        const char* sql;
    } cases[] = {
        {"a row written here", true, "insert into 自選 values ('2330', 'x')"},
        {"a row written by another connection", false, "insert into 自選 values ('2330', 'x')"},
        {"a table dropped here", true, "drop table 自選"},
        {"a table made by another connection", false, "create table t1 (a)"},
    };
    for (const auto& c : cases) {
        TestWorkdir dir;
        const QString path = dir.file(QString::fromLatin1(kDatabaseFile));
        Database db(path);
        Database other(path);
        const std::optional<DataStamp> before = db.dataStamp();
        ASSERT_TRUE(before);
        EXPECT_TRUE(db.tableExists(QStringLiteral("自選")));  // reading changes nothing
        EXPECT_EQ(db.dataStamp(), before) << c.change;
        (c.sameConnection ? db : other).exec(QString::fromUtf8(c.sql));
        EXPECT_NE(db.dataStamp(), before) << c.change;
    }
}

TEST(DataStamp, NoneWhileATransactionIsOpen)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    {
        Transaction t(db);
        EXPECT_FALSE(db.dataStamp());
        db.exec(QStringLiteral("insert into 自選 values ('2330', 'x')"));
        EXPECT_FALSE(db.dataStamp());
    }
    EXPECT_TRUE(db.dataStamp());
}

TEST(DataStamp, EachDatabaseObjectHasItsOwnId)
{
    TestWorkdir dir;
    const QString path = dir.file(QString::fromLatin1(kDatabaseFile));
    std::optional<Database> db;
    db.emplace(path);
    const quint64 first = db->dataStamp()->DatabaseId;
    EXPECT_NE(Database(path).dataStamp()->DatabaseId, first);
    db.reset();
    db.emplace(path);  // where the closed one stood
    EXPECT_NE(db->dataStamp()->DatabaseId, first);
}

// A reading of several statements is one snapshot, closed by finish(); an end that
// fails is thrown in the user's words, not passed over, and a reading left without
// finish() is rolled back. A reading inside a transaction leaves that transaction
// alone.
TEST(ReadTransaction, AFailedEndIsThrownAndAnUnfinishedReadingIsClosed)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("read.db")), Database::OpenMode::Create);
    db.exec(QStringLiteral("create table t (a)"));
    const auto open = [&db] { return sqlite3_get_autocommit(db.handle()) == 0; };
    {
        ReadTransaction reading(db);
        EXPECT_TRUE(open());
        reading.finish();
        EXPECT_FALSE(open());
    }
    {
        ReadTransaction reading(db);
        // Something else ended it: its own end fails.
        db.exec(QStringLiteral("COMMIT"));
        try {
            reading.finish();
            ADD_FAILURE() << "a failed end passed unnoticed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), "資料庫的資料表或欄位與這項作業不符,這次的作業沒有完成。");
            EXPECT_TRUE(e.detail().contains(QStringLiteral("COMMIT"))) << e.detail().toStdString();
        }
        EXPECT_FALSE(open());
    }
    {
        const ReadTransaction reading(db);
        EXPECT_TRUE(open());
    }
    EXPECT_FALSE(open());
    {
        Transaction writing(db);
        ReadTransaction reading(db);
        reading.finish();
        EXPECT_TRUE(open());
        writing.commit();
    }
}

// What SQLite said and the statement reach the developer on the standard error
// output, once for each failure; the user's words carry neither.
TEST(Database, AFailuresDetailIsWrittenToStandardErrorOnce)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("error.db")), Database::OpenMode::Create);
    testing::internal::CaptureStderr();
    QString said;
    try {
        db.prepare(QStringLiteral("select * from missing_table"));
    } catch (const DbError& e) {
        const DbError copy = e;  // passed on: no second line
        said = copy.message();
    }
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("no such table: missing_table (select * from missing_table)"), std::string::npos) << written;
    EXPECT_EQ(written.find("no such table"), written.rfind("no such table")) << written;
    EXPECT_FALSE(said.contains(QStringLiteral("missing_table")));
    EXPECT_FALSE(said.isEmpty());
}

// A checkpoint that finds no room, here a database file that reached the process's
// file-size limit (which SQLite tells as an I/O error), is said as a full disk; a
// statement that is refused is not.
TEST(Database, ACheckpointThatFindsNoRoomIsSaidAsAFullDisk)
{
    {
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("room.db")), Database::OpenMode::Create);
        db.exec(QStringLiteral("create table t (b blob)"));
        db.prepare(QStringLiteral("insert into t values(zeroblob(1000000))"))->run();
        try {
            const FileSizeLimit limit(static_cast<rlim_t>(QFileInfo(db.path()).size()));
            db.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            ADD_FAILURE() << "the checkpoint past the limit did not fail";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code() & 0xff, SQLITE_IOERR);
            EXPECT_TRUE(e.lacksRoom()) << e.detail().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("磁碟空間不足,資料庫無法寫入。"));
        }
    }
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("refused.db")), Database::OpenMode::Create);
    try {
        db.exec(QStringLiteral("insert into missing_table values(1)"));
        ADD_FAILURE() << "the insert into no table did not fail";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.lacksRoom());
        EXPECT_NE(e.message(), QStringLiteral("磁碟空間不足,資料庫無法寫入。"));
    }
}

// A full statement cache lets go of the statement least recently used, and of that
// one alone: the others are taken from the cache again without being prepared. A
// statement in use is never let go.
// A database of more tables than the cache holds statements (a market larger than
// the cache) keeps a statement for each table and room for the rest, tables made
// after the cache filled included: reading every table again prepares nothing.
TEST(Database, TheCacheHoldsAStatementForEveryTable)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("cache.db")), Database::OpenMode::Create, 16);
    const auto readEvery = [&](int tables) {
        const quint64 before = db.statementsPrepared();
        for (int t = 0; t < tables; ++t) db.prepare(QStringLiteral("select * from t%1").arg(t));
        for (int n = 0; n < 2; ++n) db.prepare(QStringLiteral("select %1").arg(n));
        return db.statementsPrepared() - before;
    };
    for (int t = 0; t < 10; ++t) db.exec(QStringLiteral("create table t%1 (a)").arg(t));
    readEvery(10);
    EXPECT_EQ(readEvery(10), 0u);
    for (int t = 10; t < 40; ++t) db.exec(QStringLiteral("create table t%1 (a)").arg(t));
    EXPECT_EQ(readEvery(40), 30u);  // the tables made since
    EXPECT_EQ(readEvery(40), 0u);
    EXPECT_EQ(readEvery(40), 0u);
}

TEST(Database, AFullCacheLetsGoOfTheStatementLeastRecentlyUsed)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("cache.db")), Database::OpenMode::Create, 3);
    const auto statement = [](int n) { return QStringLiteral("select %1").arg(n); };
    const auto prepares = [&](int n) {
        const quint64 before = db.statementsPrepared();
        db.prepare(statement(n));
        return db.statementsPrepared() - before;
    };
    EXPECT_EQ(prepares(1), 1u);
    EXPECT_EQ(prepares(2), 1u);
    EXPECT_EQ(prepares(3), 1u);
    EXPECT_EQ(prepares(1), 0u);  // now the most recently used
    EXPECT_EQ(prepares(4), 1u);  // lets go of 2
    EXPECT_EQ(prepares(1), 0u);
    EXPECT_EQ(prepares(3), 0u);
    EXPECT_EQ(prepares(4), 0u);
    EXPECT_EQ(prepares(2), 1u);  // lets go of 1

    // 3 in use and then the least recently used: the one before it goes instead.
    auto inUse = db.prepare(statement(3));
    inUse->setInUse(true);
    EXPECT_EQ(prepares(2), 0u);
    EXPECT_EQ(prepares(4), 0u);
    EXPECT_EQ(prepares(5), 1u);  // lets go of 2
    inUse->setInUse(false);
    EXPECT_EQ(prepares(3), 0u);
    EXPECT_EQ(prepares(4), 0u);
    EXPECT_EQ(prepares(2), 1u);
}
