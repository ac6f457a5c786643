// Faults found by trying the import: two importers at once, codes that name other
// tables, odd headers, huge or binary fields, a failing disk and files that are no
// Big5 text.
#include "tests/update/chinese_text.h"
#include "tests/update/import_fixture.h"
#include "update/day_file_importer.h"
#include "update/import_error.h"

#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

// Header of the day 2002/05/03. Every importLines call whose lines start with it stores that day.
const QString kHeader = QStringLiteral("2002/05/03#18$5");

// Fixture shared by the import fault tests. ImportDb supplies the database handle `db`, the folder
// `dir`, `writeDayFile` and the `count` and `text` query helpers used below.
class ImportFaults : public ::testing::Test, public ImportDb {
protected:
    // Uses a fresh importer on each call and parses the lines as though they came from
    // "20020503.txt". An ImportError passes straight out, so the check that `finish` returns
    // nothing runs only when parsing succeeds.
    void importLines(const QStringList& lines, DayFileImporter::Options options = {})
    {
        DayFileImporter importer(*db, &seen, options);
        importer.ParseDailyFile(lines, QStringLiteral("20020503.txt"));
        EXPECT_TRUE(importer.finish().isEmpty());
    }
    // Gives the message of the ImportError the lines raise. When nothing is thrown it gives "<no
    // failure>", which fails the startsWith and contains checks that tests make on the result.
    QString failureOf(const QStringList& lines)
    {
        try {
            importLines(lines);
        } catch (const ImportError& e) {
            return e.message();
        }
        return QStringLiteral("<no failure>");
    }
    // Observer handed to every importer; tests read and clear `seen.log` between imports.
    RecordingObserver seen;
};

// A day file of `codes` securities for the given day, as the data server writes it.
QStringList dayFile(const QDate& day, int codes)
{
    QStringList lines{day.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("#1$1")};
    for (int c = 0; c < codes; ++c)
        lines << QStringLiteral("%1#%2%%2^%2&%2,%3*股%1!").arg(1101 + c).arg(10 + day.day()).arg(day.day());
    return lines;
}

// Observer that also keeps, in order, each source reported through fileStored, so a test can tell
// which files were committed.
struct FileReports : RecordingObserver {
    QStringList storedFiles;
    void fileStored(const QString& source) override { storedFiles << source; }
};

TEST_F(ImportFaults, TwoImportersAtOnceStoreEveryFileOrSayWhichIsNot)
{
    // Both import the same thirty days; each group waits for the other's commit.
    QStringList paths;
    // Thirty consecutive days from 2002-05-01, each with 200 securities (codes 1101 to 1300).
    for (int d = 0; d < 30; ++d) {
        const QDate day = QDate(2002, 5, 1).addDays(d);
        paths << writeDayFile(day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"), dayFile(day, 200));
    }
    // The results of one thread, filled only by that thread.
    struct Run {
        FileReports reports;
        QString failure;
        QStringList notStored;
    };
    Run runs[2];
    // Start barrier: each thread opens its own connection and importer, then spins until both have
    // arrived, so their imports overlap.
    std::atomic<int> ready{0};
    auto importAll = [&](Run& run) {
        Database connection(QString::fromLatin1(kDatabaseFile));
        DayFileImporter::Options options;
        // Commits every three files, so the two importers contend for the write lock once per
        // group.
        options.filesPerCommit = 3;
        DayFileImporter importer(connection, &run.reports, options);
        ++ready;
        while (ready < 2) std::this_thread::yield();
        try {
            for (const QString& path : paths) importer.importFile(path);
            EXPECT_TRUE(importer.finish().isEmpty());
        } catch (const ImportError& e) {
            run.failure = e.message();
        }
    };
    // std::ref makes each thread fill its own element of `runs` rather than a copy.
    std::thread first(importAll, std::ref(runs[0]));
    std::thread second(importAll, std::ref(runs[1]));
    first.join();
    second.join();

    for (const Run& run : runs) {
        // A failed write is never logged as a refused stock-day inside a run that goes on.
        EXPECT_TRUE(run.reports.log.filter(QStringLiteral("轉檔錯誤")).isEmpty());
        // A run may end early, but then its message must list the files it left unstored.
        if (!run.failure.isEmpty()) {
            EXPECT_TRUE(run.failure.contains(QStringLiteral("未存入的檔案"))) << run.failure.toStdString();
        }
    }
    for (const QString& path : paths) {
        // Takes the eight date digits after a five-character folder prefix such as "Doc3/" and
        // turns them into the ISO form stored in 日期.
        const QString date = QDate::fromString(path.mid(5, 8), QStringLiteral("yyyyMMdd")).toString(Qt::ISODate);
        const bool stored = runs[0].reports.storedFiles.contains(path) || runs[1].reports.storedFiles.contains(path);
        const bool reported = runs[0].failure.contains(path) || runs[1].failure.contains(path);
        // Every file is either committed by some run or named in a run's failure, so none is lost
        // silently.
        EXPECT_TRUE(stored || reported) << path.toStdString();
        if (!stored) continue;
        // Stored by one or both: one row per table and day, in every table.
        EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\" where 日期='%1'").arg(date)), 1)
            << path.toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from \"1300\" where 日期='%1'").arg(date)), 1)
            << path.toStdString();
    }
    // The two importers must not list any security twice.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別")), 200);
}

TEST_F(ImportFaults, ALockThatOutlastsTheBusyTimeoutEndsTheRunNamingWhatIsNotStored)
{
    const QString first = writeDayFile(QStringLiteral("20020502.txt"), dayFile(QDate(2002, 5, 2), 3));
    const QString second = writeDayFile(QStringLiteral("20020503.txt"), dayFile(QDate(2002, 5, 3), 3));
    FileReports reports;
    DayFileImporter::Options options;
    // One file per commit, so the first file is committed before the other connection takes the
    // lock.
    options.filesPerCommit = 1;
    DayFileImporter importer(*db, &reports, options);
    importer.importFile(first);

    Database other(QString::fromLatin1(kDatabaseFile));
    // BEGIN IMMEDIATE holds the write lock on a second connection until the ROLLBACK below.
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Shortens the importer's wait so the lock outlasts it after 200 ms.
    sqlite3_busy_timeout(db->handle(), 200);
    try {
        importer.importFile(second);
        FAIL() << "the lock must end the run";
    } catch (const ImportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("資料庫正由另一個程式寫入"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("未存入的檔案:Doc3/20020503.txt")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("已存入的檔案:Doc3/20020502.txt")));
        // The error names the file whose import was cut off.
        EXPECT_EQ(e.file(), second);
    }
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(reports.storedFiles, QStringList({first}));
    // Only the first day's row reached table 1101.
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
}

struct CodeCase {
    const char* code;
    bool stored;
};

class CodesNamingTables : public ImportFaults, public ::testing::WithParamInterface<CodeCase> {};

// Imports one line whose code is the name of an existing table. Only a security's own table may
// receive its row.
TEST_P(CodesNamingTables, OnlyASecuritysTableIsTakenOver)
{
    // Adds a table that is not a security's, so the "other" case names something that exists.
    db->exec(QStringLiteral("create table other (x TEXT)"));
    const CodeCase c = GetParam();
    const QString code = QString::fromLatin1(c.code);
    // The table may already hold rows, so only its growth is checked.
    const qint64 rowsBefore = count(QStringLiteral("select count(*) from \"%1\"").arg(code));
    importLines({kHeader, code + QStringLiteral("#1%2^3&1,10*名!")});
    // A code that is refused is logged as "<day> - <code> 轉檔錯誤!" and gains neither a listing nor a
    // row.
    EXPECT_EQ(seen.log.contains(QStringLiteral("2002/05/03 - %1 轉檔錯誤!").arg(code)), !c.stored);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別 where 證券編號='%1'").arg(code)), c.stored ? 1 : 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"%1\"").arg(code)), rowsBefore + (c.stored ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(ShippedAndOtherTables, CodesNamingTables,
                         ::testing::Values(CodeCase{"AllStk", false}, CodeCase{"allstk1", false},
                                           CodeCase{"Tolvane", false}, CodeCase{"indtr", false},
                                           CodeCase{"INDTRBS", false}, CodeCase{"MyKType", false},
                                           CodeCase{"other", false},
                                           // 中鋼: the shipped "2002" is its table.
                                           CodeCase{"2002", true}));

// A listed code stored with a blank is another code than the file's: the file's
// code gets its own row and table, and the blank one is left as it was.
TEST_F(ImportFaults, AListedCodeStoredWithABlankIsNotTakenForTheFilesCode)
{
    // Lists the code with a trailing blank as a separate security under an old name.
    db->exec(QStringLiteral("insert into 證券別 values ('7701 ', '舊名', '1')"));
    importLines({kHeader, QStringLiteral("7701#1%2^3&1,10*新名!")});
    EXPECT_FALSE(seen.log.contains(QStringLiteral("2002/05/03 - 7701 轉檔錯誤!")));
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='7701'")), "新名");
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='7701 '")), "舊名");
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"7701\"")), 1);
}

// Codes that differ only in case name one table: within a file the second line is a
// security named again, which ends the import; in a later file the other spelling is
// the security the store knows, stored in its table under the code it keeps.
TEST_F(ImportFaults, CodesThatDifferOnlyInCaseAreOneTable)
{
    const QString failure =
        failureOf({kHeader, QStringLiteral("ab12#1%2^3&1,10*甲!"), QStringLiteral("AB12#5%6^7&5,20*乙!")});
    EXPECT_TRUE(failure.startsWith(
        QStringLiteral("20020503.txt 第 2 行的代號「ab12」與第 3 行的代號「AB12」是同一檔證券(代號不分英文大小寫),"
                       "一個日資料檔中每檔證券只能有一行\n")))
        << failure.toStdString();
    EXPECT_EQ(count(QStringLiteral("select sum(總量) from \"ab12\"")), 10);
    seen.log.clear();
    // A later file spelling the code "Ab12" is stored without logging an error; only the progress
    // line appears.
    importLines({QStringLiteral("2002/05/06#19$5"), QStringLiteral("Ab12#5%6^7&5,20*乙!")});
    EXPECT_EQ(seen.log, QStringList({"正在轉換 2002/05/06 收盤資料 ..."}));
    importLines({QStringLiteral("2002/05/07#19$5"), QStringLiteral("ab12#2%2^2&2,30*甲!")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"ab12\"")), 3);
    // Three rows with volumes 10, 20 and 30 sum to 60, all in the one table.
    EXPECT_EQ(count(QStringLiteral("select sum(總量) from \"ab12\"")), 60);
    // A single listing, kept under the first spelling "ab12".
    EXPECT_EQ(text(QStringLiteral("select group_concat(證券編號) from 證券別")), "ab12");
    // Exactly one table matches ab12 in any case, and it keeps the spelling "ab12".
    EXPECT_EQ(text(QStringLiteral("select group_concat(name) from sqlite_master where lower(name)='ab12'")), "ab12");
}

TEST_F(ImportFaults, AHeaderYearOutside1900To9999IsAConversionFailure)
{
    for (const char* header : {"-001/05/03#18$5", "0099/05/03#18$5", "1899/12/31#18$5"}) {
        const QString failure = failureOf({QString::fromLatin1(header), QStringLiteral("1101#1%2^3&1,10*a!")});
        EXPECT_TRUE(failure.startsWith(QStringLiteral("20020503.txt 第 1 行:日期「"))) << failure.toStdString();
    }
    // A refused header creates no table.
    EXPECT_FALSE(db->tableExists(QStringLiteral("1101")));
    // 1900-01-02 is inside the range and is stored in ISO form.
    importLines({QStringLiteral("1900/01/02#1$1"), QStringLiteral("1101#1%2^3&1,10*a!")});
    EXPECT_EQ(text(QStringLiteral("select 日期 from \"1101\"")), "1900-01-02");
}

TEST_F(ImportFaults, AFieldThatDoesNotConvertIsQuotedShortAndWithoutControlBytes)
{
    // The volume field is one million '9's followed by 'x', 1,000,001 characters in all. The
    // message must quote only 80 of them and stay under 200 characters.
    const QString huge =
        QStringLiteral("1101#1%2^3&1,") + QString(1'000'000, QLatin1Char('9')) + QStringLiteral("x*a!");
    const QString failure = failureOf({kHeader, huge});
    EXPECT_LT(failure.size(), 200);
    EXPECT_TRUE(failure.contains(QStringLiteral("只列出前 80 字,共 1000001 字"))) << failure.toStdString();

    // A NUL inside the volume is shown in the message as the escape "\x00", never as the raw byte.
    const QString nul = failureOf({kHeader, QStringLiteral("1101#1%2^3&1,1") + QChar(0) + QStringLiteral("2*a!")});
    EXPECT_TRUE(nul.contains(QStringLiteral("總量「1\\x002」不是數字"))) << nul.toStdString();
    EXPECT_FALSE(nul.contains(QChar(0)));
}

// A disk that fills up on demand: every write of the database's files fails.
class FullDisk {
public:
    FullDisk()
    {
        // The current default VFS, copied so that every entry but xOpen stays the real one.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "quorvia_full_disk";
        // Each file SQLite allocates through this VFS holds a Header followed by the real file's
        // storage; realFile steps past the Header.
        vfs_.szOsFile = real_->szOsFile + static_cast<int>(sizeof(Header));
        vfs_.xOpen = &FullDisk::open;
        vfs_.pAppData = this;
        // Registered as the default VFS, so connections opened afterwards go through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk()
    {
        sqlite3_vfs_unregister(&vfs_);
        // Restores the real VFS as the default once this one is unregistered.
        sqlite3_vfs_register(real_, 1);
    }
    // Set and cleared by tests, possibly from an observer callback; when true, writes fail.
    std::atomic<bool> full{false};

private:
    // `base` must be the first member, so that the sqlite3_file pointer SQLite passes in can be
    // read as a Header.
    struct Header {
        sqlite3_file base;
        FullDisk* disk;
        sqlite3_io_methods methods;
    };
    static sqlite3_file* realFile(sqlite3_file* f)
    {
        // The real file's storage starts directly after the Header in the same allocation.
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<Header*>(f) + 1);
    }
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* disk = static_cast<FullDisk*>(vfs->pAppData);
        auto* header = reinterpret_cast<Header*>(file);
        // Opens the real file first. On failure its code is returned and no methods are installed.
        const int rc = disk->real_->xOpen(disk->real_, name, realFile(file), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        header->disk = disk;
        // Copies the real method table, then replaces each entry. SQLite calls through
        // `base.pMethods` with the wrapper's pointer, so every method must step to the real file.
        header->methods = *realFile(file)->pMethods;
        header->methods.xClose = [](sqlite3_file* f) { return realFile(f)->pMethods->xClose(realFile(f)); };
        header->methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return realFile(f)->pMethods->xRead(realFile(f), p, n, o);
        };
        header->methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            // The only method that changes behaviour: while the disk is marked full, writes return
            // SQLITE_FULL.
            if (reinterpret_cast<Header*>(f)->disk->full) return SQLITE_FULL;
            return realFile(f)->pMethods->xWrite(realFile(f), p, n, o);
        };
        header->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
            return realFile(f)->pMethods->xTruncate(realFile(f), s);
        };
        header->methods.xSync = [](sqlite3_file* f, int fl) { return realFile(f)->pMethods->xSync(realFile(f), fl); };
        header->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
            return realFile(f)->pMethods->xFileSize(realFile(f), s);
        };
        header->methods.xLock = [](sqlite3_file* f, int l) { return realFile(f)->pMethods->xLock(realFile(f), l); };
        header->methods.xUnlock = [](sqlite3_file* f, int l) { return realFile(f)->pMethods->xUnlock(realFile(f), l); };
        header->methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return realFile(f)->pMethods->xCheckReservedLock(realFile(f), r);
        };
        header->methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return realFile(f)->pMethods->xFileControl(realFile(f), op, a);
        };
        header->methods.xSectorSize = [](sqlite3_file* f) { return realFile(f)->pMethods->xSectorSize(realFile(f)); };
        header->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return realFile(f)->pMethods->xDeviceCharacteristics(realFile(f));
        };
        header->methods.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) {
            return realFile(f)->pMethods->xShmMap(realFile(f), r, s, e, p);
        };
        header->methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return realFile(f)->pMethods->xShmLock(realFile(f), o, n, fl);
        };
        header->methods.xShmBarrier = [](sqlite3_file* f) { realFile(f)->pMethods->xShmBarrier(realFile(f)); };
        header->methods.xShmUnmap = [](sqlite3_file* f, int d) {
            return realFile(f)->pMethods->xShmUnmap(realFile(f), d);
        };
        header->methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return realFile(f)->pMethods->xFetch(realFile(f), o, n, p);
        };
        header->methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return realFile(f)->pMethods->xUnfetch(realFile(f), o, p);
        };
        // SQLite calls this wrapper's file through the forwarding table from here on.
        header->base.pMethods = &header->methods;
        return SQLITE_OK;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
};

TEST_F(ImportFaults, AFailedCommitAfterAFailedFileSaysBothAndWhichFilesAreStored)
{
    const QString a = writeDayFile(QStringLiteral("20020502.txt"), dayFile(QDate(2002, 5, 2), 3));
    const QString b = writeDayFile(QStringLiteral("20020503.txt"), dayFile(QDate(2002, 5, 3), 3));
    const QString c = writeDayFile(QStringLiteral("20020506.txt"), dayFile(QDate(2002, 5, 6), 3));
    const QString d = writeDayFile(QStringLiteral("20020507.txt"),
                                   {QStringLiteral("2002/05/07#19$5"), QStringLiteral("1101#1%2^3&1,10*a!"),
                                    QStringLiteral("1102#x%2^3&1,10*b!")});
    // Created before the connection so that connection's files go through the shim.
    FullDisk disk;
    {
        Database connection(QString::fromLatin1(kDatabaseFile));
        // Marks the disk full once b is reported stored. With two files per commit, a and b are
        // committed first, and the group of c and d then fails to write.
        struct FillsAfterB : FileReports {
            FullDisk* disk;
            QString b;
            void fileStored(const QString& source) override
            {
                FileReports::fileStored(source);
                if (source == b) disk->full = true;
            }
        } reports;
        reports.disk = &disk;
        reports.b = b;
        DayFileImporter::Options options;
        options.filesPerCommit = 2;
        DayFileImporter importer(connection, &reports, options);
        try {
            for (const QString& path : {a, b, c, d}) importer.importFile(path);
            // d's third line has an open price of "x", so importing d must throw.
            FAIL() << "the bad field must end the run";
        } catch (const ImportError& e) {
            const QString m = e.message();
            // The message reports both the bad field and the failed write, and lists which files
            // were and were not stored.
            EXPECT_TRUE(m.contains(QStringLiteral("Doc3/20020507.txt 第 3 行:開盤價「x」不是數字"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("資料庫無法寫入"))) << m.toStdString();
            EXPECT_TRUE(saidInChinese(m)) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("未存入的檔案:Doc3/20020506.txt、Doc3/20020507.txt")));
            EXPECT_TRUE(m.contains(QStringLiteral("已存入的檔案:Doc3/20020502.txt、Doc3/20020503.txt")));
        }
        EXPECT_EQ(reports.storedFiles, QStringList({a, b}));
        // Cleared while the connection is still open, so its closing writes are not refused.
        disk.full = false;
    }
    // A new connection reads only committed data: the two days from a and b.
    Database fresh(QString::fromLatin1(kDatabaseFile));
    auto st = fresh.prepare(QStringLiteral("select group_concat(日期) from \"1101\""));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->text(0), "2002-05-02,2002-05-03");
    st->reset();
}

TEST_F(ImportFaults, ANameThatIsNoBig5TextIsNeitherStoredNorUsedButThePricesAre)
{
    // Stores 1101 first under its Big5 name.
    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*台泥!")});
    // "台泥" written in UTF-8: E5 8F B0 E6 B3 A5 holds byte pairs that are no Big5.
    dir.write(QStringLiteral("Doc3/20020506.txt"),
              QByteArray("2002/05/06#19$5\r\n1101#5%6^7&5,20*\xE5\x8F\xB0\xE6\xB3\xA5!\r\n"
                         "1102#5%6^7&5,20*\xE5\x8F\xB0!\r\n"));
    seen.log.clear();
    DayFileImporter::Options updateNames;
    updateNames.updateNames = true;
    // With updateNames set, names found in the file would replace stored ones.
    DayFileImporter importer(*db, &seen, updateNames);
    importer.importFile(QStringLiteral("Doc3/20020506.txt"));
    EXPECT_TRUE(importer.finish().isEmpty());
    // Each line whose name is not Big5 logs that its name was not stored, and the import goes on.
    EXPECT_EQ(seen.log, QStringList({"正在轉換 2002/05/06 收盤資料 ...",
                                     "2002/05/06 - 1101 第 2 行的證券名稱不是 Big5 文字,名稱未存入",
                                     "2002/05/06 - 1102 第 3 行的證券名稱不是 Big5 文字,名稱未存入"}));
    // 1101 keeps the name it already had.
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1101'")), "台泥");
    // The new code 1102, which has no usable name, is listed under "新股".
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1102'")), "新股");
    // Prices are stored even though the name was refused.
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"1101\" where 日期='2002-05-06'")), 20);
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"1102\"")), 20);
}

// A name that changes within one group of files: each stock-day keeps its own. A new
// code is listed under the name of its first line, an update takes the last Big5
// one, and only the line that is no Big5 text is logged.
TEST_F(ImportFaults, EachStockDayOfAGroupKeepsItsOwnName)
{
    // "甲" and "乙" in Big5, then "台泥" in UTF-8, which is no Big5.
    dir.write(QStringLiteral("Doc3/20020506.txt"), QByteArray("2002/05/06#19$5\r\n7701#5%6^7&5,20*\xA5\xD2!\r\n"));
    dir.write(QStringLiteral("Doc3/20020507.txt"), QByteArray("2002/05/07#19$5\r\n7701#5%6^7&5,21*\xA4\x41!\r\n"));
    dir.write(QStringLiteral("Doc3/20020508.txt"),
              QByteArray("2002/05/08#19$5\r\n7701#5%6^7&5,22*\xE5\x8F\xB0\xE6\xB3\xA5!\r\n"));
    const QStringList files = {QStringLiteral("Doc3/20020506.txt"), QStringLiteral("Doc3/20020507.txt"),
                               QStringLiteral("Doc3/20020508.txt")};
    // Imports the three files as one importer, with or without updating names.
    const auto importAll = [&](bool updateNames) {
        DayFileImporter::Options options;
        options.updateNames = updateNames;
        DayFileImporter importer(*db, &seen, options);
        for (const QString& file : files) importer.importFile(file);
        EXPECT_TRUE(importer.finish().isEmpty());
    };
    importAll(false);
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='7701'")), "甲");
    // The three days' volumes 20, 21 and 22 make 63; the name comes from the first line, "甲".
    EXPECT_EQ(count(QStringLiteral("select sum(總量) from \"7701\"")), 63);
    // Only the third file's name is logged as not Big5.
    EXPECT_EQ(seen.log.filter(QStringLiteral("Big5")),
              QStringList({"2002/05/08 - 7701 第 2 行的證券名稱不是 Big5 文字,名稱未存入"}));
    importAll(true);
    // Updating takes the last name that is Big5, "乙" from the second file, and skips the third
    // file's name.
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='7701'")), "乙");
}

TEST_F(ImportFaults, AFileWithAUtf8ByteOrderMarkIsRefusedWhole)
{
    dir.write(QStringLiteral("Doc3/20020506.txt"), "\xEF\xBB\xBF"
                                                   "2002/05/06#19$5\r\n1101#5%6^7&5,20*a!\r\n");
    // Importer with default options.
    DayFileImporter importer(*db, &seen);
    try {
        importer.importFile(QStringLiteral("Doc3/20020506.txt"));
        FAIL() << "a UTF-8 file is no day file";
    } catch (const ImportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UTF-8"))) << e.message().toStdString();
        EXPECT_EQ(e.file(), "Doc3/20020506.txt");
    }
    // A refused file stores no table and logs nothing.
    EXPECT_FALSE(db->tableExists(QStringLiteral("1101")));
    EXPECT_TRUE(seen.log.isEmpty());
}

}  // namespace
