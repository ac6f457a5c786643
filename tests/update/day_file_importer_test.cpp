#include "store/stock_table.h"
#include "tests/update/import_fixture.h"
#include "update/day_file_importer.h"
#include "update/import_error.h"
#include "update/stock_day_writer.h"

#include <gtest/gtest.h>

namespace {

// The importer keeps pointers to the table writers of its StockDayWriter: nothing but
// the importer, which drops those pointers with them, may tell the writer to forget.
template <class Writer>
concept ToldToForgetFromOutside = requires(Writer& writer)
{
    writer.forget();
};
static_assert(!ToldToForgetFromOutside<StockDayWriter>);

const QString kHeader = QStringLiteral("2002/05/03#18$5");
// What the words of a day stored in part add: that the update counts it as stored once
// the index's line is, and how to complete it.
const QString kIndexCounted = QStringLiteral(
    "\n這一天的加權指數(代號 1000)已存入,自動更新資料以加權指數的日子記下資料庫已有哪些日子,會把這一天算作已存入,"
    "不會再下載或轉檔它。");
const QString kToComplete =
    QStringLiteral("\n要補齊這一天,請修正這個日資料檔,或以「手動下載資料」重新下載這一天,再以「手動轉檔」轉檔這一天。");

class Import : public ::testing::Test, public ImportDb {
protected:
    // Imports one file in its own run, as the manual conversion would.
    void importLines(const QStringList& lines, DayFileImporter::Options options = {})
    {
        DayFileImporter importer(*db, &seen, options);
        importer.ParseDailyFile(lines);
        EXPECT_TRUE(importer.finish().isEmpty());
    }
    RecordingObserver seen;
};

TEST_F(Import, StoresEachStockDayAndNewCodesWithTableIndexAndRow)
{
    importLines({kHeader, QStringLiteral("1101#12.5%12.8^13&12.3,5320*台泥!"),
                 QStringLiteral("1102#30%31^31.5&29.9,1234.9*亞泥!")});
    for (const char* code : {"1101", "1102"}) {
        EXPECT_TRUE(db->tableExists(QString::fromLatin1(code)));
        EXPECT_EQ(count(QStringLiteral("select count(*) from sqlite_master where type='index' and tbl_name='%1'")
                            .arg(QString::fromLatin1(code))),
                  1);
    }
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 || '/' || 證券類別 from 證券別 where 證券編號='1101'")), "台泥/3");
    auto st = db->prepare(QStringLiteral("select * from \"1101\""));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->text(0), "2002-05-03");
    EXPECT_EQ(st->real(1), 12.5);
    EXPECT_EQ(st->real(2), 12.8);
    EXPECT_EQ(st->real(3), 13);
    EXPECT_EQ(st->real(4), 12.3);
    EXPECT_EQ(st->integer(5), 5320);
    EXPECT_EQ(st->integer(6), 18);
    EXPECT_EQ(st->integer(7), 5);
    st->reset();
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"1102\"")), 1234);
    EXPECT_EQ(seen.log, QStringList({"正在轉換 2002/05/03 收盤資料 ..."}));
    EXPECT_EQ(seen.stored.size(), 2);
    EXPECT_EQ(seen.stored[1], QStringLiteral("1102#30%31^31.5&29.9,1234.9*亞泥!"));
    EXPECT_EQ(seen.maximum, 3);
    EXPECT_EQ(seen.position, 3);
}

TEST_F(Import, AllZeroLinesAreSkippedWithoutProgressButZeroVolumeIsStored)
{
    importLines({kHeader, QStringLiteral("1101#1%1^1&1,0*a!"), QStringLiteral("1102#0%0^0&0,900*b!"),
                 QStringLiteral("1103#0%0.0^-0&0,0*c!")});
    EXPECT_EQ(seen.stored, QStringList({"1101#1%1^1&1,0*a!"}));
    EXPECT_EQ(seen.position, 2);
    EXPECT_EQ(seen.maximum, 4);
    EXPECT_FALSE(db->tableExists(QStringLiteral("1102")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\" where 總量=0")), 1);
}

TEST_F(Import, ModeZeroReplacesTheDayAndInsertOnlyAddsASecondRow)
{
    const QStringList file{kHeader, QStringLiteral("1101#1%2^3&1,10*a!")};
    importLines(file);
    importLines({kHeader, QStringLiteral("1101#5%6^7&5,20*a!")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"1101\"")), 20);

    DayFileImporter::Options insertOnly;
    insertOnly.mode = ImportMode::InsertOnly;
    importLines(file, insertOnly);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\" where 日期='2002-05-03'")), 2);

    // Mode 0 over the two rows leaves one, with the file's values.
    importLines({kHeader, QStringLiteral("1101#7%8^9&7,30*a!")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"1101\"")), 30);
}

TEST_F(Import, AFailedReplacementKeepsTheDaysRowsWhetherOneOrSeveral)
{
    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*a!"), QStringLiteral("1102#1%2^3&1,10*a!")});
    DayFileImporter::Options insertOnly;
    insertOnly.mode = ImportMode::InsertOnly;
    importLines({kHeader, QStringLiteral("1102#1%2^3&1,11*a!")}, insertOnly);
    // Refuse a volume of 99 however it would be written.
    db->exec(QStringLiteral(
        "create trigger no99u before update on \"1101\" when new.總量=99 begin select raise(abort, 'no'); end;"
        "create trigger no99i before insert on \"1102\" when new.總量=99 begin select raise(abort, 'no'); end;"
        "create trigger no99v before update on \"1102\" when new.總量=99 begin select raise(abort, 'no'); end;"
        "create trigger no99j before insert on \"1101\" when new.總量=99 begin select raise(abort, 'no'); end;"));
    seen.log.clear();
    importLines({kHeader, QStringLiteral("1101#5%5^5&5,99*a!"), QStringLiteral("1102#5%5^5&5,99*a!")});
    EXPECT_EQ(seen.log, QStringList({"正在轉換 2002/05/03 收盤資料 ...", "2002/05/03 - 1101 轉檔錯誤!",
                                     "2002/05/03 - 1102 轉檔錯誤!"}));
    EXPECT_EQ(count(QStringLiteral("select sum(總量) from \"1101\"")), 10);
    EXPECT_EQ(count(QStringLiteral("select sum(總量) from \"1102\"")), 21);
}

TEST_F(Import, TheNameInTheFileIsUsedOnlyForANewCodeUnlessNamesAreUpdated)
{
    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*台泥!"), QStringLiteral("1102#1%2^3&1,10*!"),
                 QStringLiteral("1103#1%2^3&1,10*亞泥")});
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1102'")), "新股");
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1103'")), "新股");

    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*台灣水泥!")});
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1101'")), "台泥");

    DayFileImporter::Options update;
    update.updateNames = true;
    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*台灣'水泥!")}, update);
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1101'")), "台灣'水泥");
}

TEST_F(Import, AFailedNameUpdateIsReportedOnceAndTheDaysStayStored)
{
    db->exec(
        QStringLiteral("create trigger noRename before update on 證券別 begin select raise(abort, 'locked'); end"));
    DayFileImporter::Options update;
    update.updateNames = true;
    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*a!"), QStringLiteral("1102#1%2^3&1,10*b!")}, update);
    EXPECT_EQ(seen.nameFailures, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1102\"")), 1);
    EXPECT_EQ(seen.log.size(), 1);
}

// A code the store cannot take as a table's name as written is a field that does not
// convert: the import ends at its line, keeping the lines before it (none of its day
// with whole days), and names the code.
TEST_F(Import, ACodeThatNamesNoTableIsAFieldThatDoesNotConvert)
{
    const char* codes[] = {"11-01", "1101 ", " 1101", "123456789", "", "x'; drop table 證券別; --"};
    for (const bool whole : {false, true}) {
        for (const char* bad : codes) {
            const QString code = QString::fromUtf8(bad);
            SCOPED_TRACE(code.toStdString() + (whole ? " whole" : ""));
            db->exec(QStringLiteral("delete from 證券別"));
            DayFileImporter::Options options;
            options.wholeDays = whole;
            DayFileImporter importer(*db, &seen, options);
            try {
                importer.ParseDailyFile({kHeader, QStringLiteral("1000#5%6^7&5,99*i!"), code + "#1%2^3&1,10*a!",
                                         QStringLiteral("1102#1%2^3&1,10*b!")},
                                        QStringLiteral("20020503.txt"));
                FAIL() << "the code must end the import";
            } catch (const ImportError& e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("20020503.txt 第 3 行:代號「%1」不能做為證券的資料表名稱:代號只能是 1 到 8 "
                                         "個英文字母或數字\n")
                                  .arg(code) +
                              (whole ? QStringLiteral("2002/05/03 的資料一筆也未存入。")
                                     : QStringLiteral("2002/05/03 只存入了第 3 行之前的 1 檔證券,這一天的資料只存入"
                                                      "一部分,並不完整。") +
                                           kIndexCounted + kToComplete));
            }
            EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別")), whole ? 0 : 1);
            EXPECT_FALSE(db->tableExists(QStringLiteral("1102")));
        }
    }
}

TEST_F(Import, AFailedInsertKeepsTheEarlierRowOfThatDay)
{
    // A table from before the week and month columns: the eight-value insert fails.
    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*a!")});
    db->exec(QStringLiteral(
        "create table \"2330\" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER);"
        "insert into \"2330\" values('2002-05-03', 9, 9, 9, 9, 99);"
        "insert into 證券別 values('2330', '台積電', '3')"));
    seen.log.clear();
    importLines({kHeader, QStringLiteral("2330#1%2^3&1,10*a!"), QStringLiteral("1101#5%6^7&5,20*a!")});
    EXPECT_EQ(seen.log, QStringList({"正在轉換 2002/05/03 收盤資料 ...", "2002/05/03 - 2330 轉檔錯誤!"}));
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"2330\" where 日期='2002-05-03'")), 99);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2330\"")), 1);
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"1101\"")), 20);
}

TEST_F(Import, ANewCodeWhoseTableCannotBeMadeLeavesNoRow)
{
    // An index named as the new table's would be: the table's creation fails.
    db->exec(QStringLiteral("create table other (x); create index \"idxDate_2330\" on other (x)"));
    importLines({kHeader, QStringLiteral("2330#1%2^3&1,10*台積電!")});
    EXPECT_EQ(seen.log.last(), "2002/05/03 - 2330 轉檔錯誤!");
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別")), 0);
    EXPECT_FALSE(db->tableExists(QStringLiteral("2330")));
}

TEST_F(Import, ATableMadeOutsideTheImportIsTakenOverForANewCode)
{
    db->exec(QStringLiteral("create table \"2330\" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, "
                            "總量 INTEGER, 週別 INTEGER, 月別 INTEGER)"));
    importLines({kHeader, QStringLiteral("2330#1%2^3&1,10*台積電!")});
    EXPECT_EQ(seen.log.size(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2330\"")), 1);
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='2330'")), "台積電");
}

TEST_F(Import, AFieldThatDoesNotConvertEndsTheImportKeepingEarlierDays)
{
    DayFileImporter importer(*db, &seen);
    importer.ParseDailyFile({kHeader, QStringLiteral("1101#1%2^3&1,10*a!")});  // an earlier file of the run
    try {
        importer.ParseDailyFile({kHeader, QStringLiteral("1102#1%2^3&1,10*b!"), QStringLiteral("1103#1%2^3&1,10 c!"),
                                 QStringLiteral("1104#1%2^3&1,10*d!")},
                                QStringLiteral("20020503.txt"));
        FAIL() << "the missing \"*\" must end the import";
    } catch (const ImportError& e) {
        // The box says that the day is stored only in part.
        // No line of the index is stored: the update does not count the day as stored.
        EXPECT_EQ(e.message(), "20020503.txt 第 3 行:總量「」不是數字\n"
                               "2002/05/03 只存入了第 3 行之前的 1 檔證券,這一天的資料只存入一部分,並不完整。" +
                                   kToComplete);
        EXPECT_EQ(e.file(), "20020503.txt");
    }
    // Stored before the failure and committed, even without finish().
    Database other(QString::fromLatin1(kDatabaseFile));
    for (const char* code : {"1101", "1102"}) EXPECT_TRUE(other.tableExists(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(other.tableExists(QStringLiteral("1103")));
    EXPECT_FALSE(other.tableExists(QStringLiteral("1104")));
    EXPECT_EQ(seen.position, 2);
}

// Stored whole or not at all: a file that stops inside keeps nothing of its day,
// and the files before it stay stored.
TEST_F(Import, AFileThatStopsInsideStoresNothingOfItsDayWhenDaysAreWhole)
{
    DayFileImporter::Options whole;
    whole.wholeDays = true;
    DayFileImporter importer(*db, &seen, whole);
    importer.ParseDailyFile({QStringLiteral("2002/05/02#18$5"), QStringLiteral("1000#1%2^3&1,10*i!"),
                             QStringLiteral("1101#1%2^3&1,10*a!")});
    try {
        importer.ParseDailyFile({kHeader, QStringLiteral("1101#1%2^3&1,10*a!"), QStringLiteral("1102#1%2^3&1,10*b!"),
                                 QStringLiteral("1103#--%2^3&1,10*c!")},
                                QStringLiteral("20020503.txt"));
        FAIL() << "the open \"--\" must end the import";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.message(), "20020503.txt 第 4 行:開盤價「--」不是數字\n2002/05/03 的資料一筆也未存入。");
    }
    EXPECT_EQ(text(QStringLiteral("select group_concat(日期) from \"1101\"")), "2002-05-02");
    EXPECT_FALSE(db->tableExists(QStringLiteral("1102")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別")), 2);
    EXPECT_TRUE(seen.stored.isEmpty());
}

// A day file names each security once: in every variant a later line of a code
// ends the import, naming both lines and the code; the later line is never stored,
// and with whole days nothing of its day is.
TEST_F(Import, ASecurityNamedTwiceEndsTheImportNamingBothLines)
{
    struct Case {
        const char* code;
        const char* again;  // the code as the later line writes it: one table, as the store names them
        bool whole;
        bool maintenance;
        const char* named;  // what the message says of the two lines
        QString part;       // how much of the day the message says is stored
        qint64 rows;        // all of the first line's
    };
    const QString inPart =
        QStringLiteral("\n2002/05/03 只存入了第 5 行之前的 3 檔證券,這一天的資料只存入一部分,並不完整。") +
        kIndexCounted + kToComplete;
    const char* sameCode = "第 3 行與第 5 行都是代號「%1」的資料";
    const char* otherCase = "第 3 行的代號「%1」與第 5 行的代號「%2」是同一檔證券(代號不分英文大小寫)";
    const Case cases[] = {
        {"1101", "1101", false, false, sameCode, inPart, 1},
        {"1201", "1201", true, false, sameCode, "\n2002/05/03 的資料一筆也未存入。", 0},
        {"1301", "1301", false, true, sameCode, "", 1},  // the maintenance window's "直接更新"
        {"0050A", "0050a", false, false, otherCase, inPart, 1},
        {"ab12", "AB12", true, false, otherCase, "\n2002/05/03 的資料一筆也未存入。", 0},
        {"cd34", "CD34", false, true, otherCase, "", 1},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const QString again = QString::fromLatin1(c.again);
        SCOPED_TRACE(c.again);
        DayFileImporter::Options options;
        options.wholeDays = c.whole;
        options.maintenance = c.maintenance;
        if (c.maintenance) options.mode = ImportMode::InsertOnly;
        DayFileImporter importer(*db, &seen, options);
        try {
            importer.ParseDailyFile({kHeader, QStringLiteral("1000#5%6^7&5,99*i!"), code + "#1%2^3&1,10*a!",
                                     QStringLiteral("1102#1%2^3&1,10*b!"), again + "#7%8^9&7,70*a!"},
                                    QStringLiteral("20020503.txt"));
            FAIL() << "the second line of the code must end the import";
        } catch (const ImportError& e) {
            const QString named =
                code == again ? QString::fromUtf8(c.named).arg(code) : QString::fromUtf8(c.named).arg(code, again);
            EXPECT_EQ(e.message(), QStringLiteral("20020503.txt ") + named +
                                       QStringLiteral(",一個日資料檔中每檔證券只能有一行") + c.part);
            EXPECT_EQ(e.file(), "20020503.txt");
        }
        const qint64 rows = db->tableExists(code) ? count("select count(*) from \"" + code + "\"") : 0;
        EXPECT_EQ(rows, c.rows);
        if (rows > 0) {
            EXPECT_EQ(count("select 收盤價 from \"" + code + "\""), 2);
        }
    }
}

// A code written in another letter case on another day ("0050A", "0050a": one table,
// as the store names tables) is the same security: each of its days is stored in its
// one table, under the code the store already has, with one `證券別` row, whether the
// days share a commit or not, in every variant of the import; a renewed name is the
// latest day's.
TEST_F(Import, ACodeInAnotherLetterCaseOnAnotherDayIsTheSameSecurity)
{
    struct Case {
        const char* name;
        const char* known;  // the security as the database holds it before, or nullptr
        int filesPerCommit;
        bool whole;
        bool maintenance;
        const char* stored;  // the code of its table and its row afterwards
    };
    const Case cases[] = {
        {"new", nullptr, 25, false, false, "0050A"},
        {"new, a commit a file", nullptr, 1, false, false, "0050A"},
        {"new, whole days", nullptr, 25, true, false, "0050A"},
        {"new, maintenance", nullptr, 25, false, true, "0050A"},
        {"known", "0050a", 25, false, false, "0050a"},
        {"known, a commit a file", "0050a", 1, false, false, "0050a"},
        {"known, whole days", "0050a", 1, true, false, "0050a"},
    };
    const struct {
        QString header;
        QString line;
    } days[] = {
        {QStringLiteral("2002/05/02#18$5"), QStringLiteral("0050A#1%2^3&1,10*甲!")},
        {QStringLiteral("2002/05/03#18$5"), QStringLiteral("0050a#2%3^4&2,20*乙!")},
        {QStringLiteral("2002/05/06#19$5"), QStringLiteral("0050A#3%4^5&3,30*丙!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& table : stocktable::tableNames(*db))
            if (table.compare(QStringLiteral("0050a"), Qt::CaseInsensitive) == 0)
                db->exec(QStringLiteral("drop table \"%1\"").arg(table));
        db->exec(QStringLiteral("delete from 證券別 where lower(證券編號)='0050a'"));
        if (c.known) {
            stocktable::create(*db, QString::fromLatin1(c.known));
            db->exec(QStringLiteral("insert into 證券別 values('%1', '舊', '3')").arg(QString::fromLatin1(c.known)));
        }
        seen.log.clear();
        DayFileImporter::Options options;
        options.filesPerCommit = c.filesPerCommit;
        options.wholeDays = c.whole;
        options.maintenance = c.maintenance;
        options.updateNames = !c.maintenance;
        DayFileImporter importer(*db, &seen, options);
        for (const auto& day : days)
            importer.ParseDailyFile({day.header, QStringLiteral("1000#5%6^7&5,99*i!"), day.line});
        EXPECT_TRUE(importer.finish().isEmpty());

        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_TRUE(seen.log.filter(QStringLiteral("轉檔錯誤")).isEmpty()) << seen.log.join('|').toStdString();
        EXPECT_EQ(text(QStringLiteral("select group_concat(name) from sqlite_master where type='table' and "
                                      "lower(name)='0050a'")),
                  stored);
        EXPECT_EQ(text(QStringLiteral("select group_concat(證券編號) from 證券別 where lower(證券編號)='0050a'")),
                  stored);
        EXPECT_EQ(text(QStringLiteral("select group_concat(日期 || ':' || 收盤價, ' ') from (select * from \"%1\" "
                                      "order by 日期)")
                           .arg(stored)),
                  "2002-05-02:2.0 2002-05-03:3.0 2002-05-06:4.0");
        if (!c.maintenance) {
            EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='%1'").arg(stored)), "丙");
        }
    }
}

// The update counts the days stored by the weighted index's: with whole days a day
// without a traded line of the index stores nothing; otherwise its stocks are
// stored and daysWithoutIndex names it.
TEST_F(Import, ADayWithoutTheIndexIsRefusedWithWholeDaysAndNamedOtherwise)
{
    const QString index = QStringLiteral("1000#5%6^7&5,99*i!");
    const QString idleIndex = QStringLiteral("1000#0%0^0&0,0*i!");
    const auto day = [](const QString& header, const QString& indexLine, const QString& code) {
        QStringList lines{header, code + "#1%2^3&1,10*a!"};
        if (!indexLine.isEmpty()) lines << indexLine;
        return lines;
    };
    const QString may2 = QStringLiteral("2002/05/02#18$5");
    const QString may6 = QStringLiteral("2002/05/06#19$5");

    DayFileImporter plain(*db, &seen);
    plain.ParseDailyFile(day(may2, index, "1101"));
    plain.ParseDailyFile(day(kHeader, idleIndex, "1101"));
    plain.ParseDailyFile(day(may6, QString(), "1101"));
    EXPECT_TRUE(plain.finish().isEmpty());
    EXPECT_EQ(plain.daysWithoutIndex(), QStringList({"2002/05/03", "2002/05/06"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 3);

    DayFileImporter::Options options;
    options.wholeDays = true;
    for (const QStringList& lines : {day(kHeader, idleIndex, "2101"), day(may6, QString(), "2101")}) {
        DayFileImporter whole(*db, &seen, options);
        whole.ParseDailyFile(day(may2, index, "2101"), QStringLiteral("20020502.txt"));
        try {
            whole.ParseDailyFile(lines, QStringLiteral("200205.txt"));
            FAIL() << "a day without the index must end the import";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("200205.txt 檔案中沒有加權指數(代號 1000)這一天的價格,而自動更新以加權指數的"
                                     "日子記下資料庫已有哪些日子\n%1 的資料一筆也未存入。")
                          .arg(lines[0].left(10)));
        }
        EXPECT_TRUE(whole.daysWithoutIndex().isEmpty());
        EXPECT_EQ(count(QStringLiteral("select count(*) from \"2101\"")), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from \"1000\"")), 1);
    }
}

// The generated days that the tests and the import benchmark use are whole days for
// the update: the index trades in every one of them.
TEST_F(Import, AGeneratedYearIsWholeDaysForTheUpdate)
{
    DayFileGenerator generator(20);
    DayFileImporter::Options whole;
    whole.wholeDays = true;
    DayFileImporter importer(*db, nullptr, whole);
    QDate day(2002, 1, 2);
    for (int i = 0; i < 250; ++i, day = day.addDays(1)) {
        while (day.dayOfWeek() > 5) day = day.addDays(1);
        const QString name = day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
        dir.write(QStringLiteral("Doc3/") + name, generator.next(day));
        importer.importFile(QStringLiteral("Doc3/") + name);
    }
    EXPECT_TRUE(importer.finish().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1000\"")), 250);
}

TEST_F(Import, AnEmptyLineOrABadHeaderEndsTheImport)
{
    EXPECT_THROW(importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*a!"), QString()}), ImportError);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
    seen.log.clear();
    EXPECT_THROW(importLines({QStringLiteral("2002.05.03#18$5"), QStringLiteral("1102#1%2^3&1,10*a!")}), ImportError);
    EXPECT_TRUE(seen.log.isEmpty());
    EXPECT_FALSE(db->tableExists(QStringLiteral("1102")));
}

// A trading day's file holds at least one security: a header alone, or nothing,
// is no day, and the import says so rather than that it is done.
TEST_F(Import, AHeaderOnlyOrEmptyFileHoldsNoDayAndEndsTheImport)
{
    const struct {
        QStringList lines;
        const char* said;
    } cases[] = {
        {{kHeader},
         "20020503.txt 檔案中沒有任何一天的資料:只有表頭「2002/05/03#18$5」,沒有任何一檔證券的資料\n"
         "2002/05/03 的資料一筆也未存入。"},
        {{}, "20020503.txt 檔案中沒有任何一天的資料:檔案是空的"},
    };
    for (const auto& c : cases) {
        DayFileImporter importer(*db, &seen);
        try {
            importer.ParseDailyFile(c.lines, QStringLiteral("20020503.txt"));
            FAIL() << c.said;
        } catch (const ImportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.said));
            EXPECT_EQ(e.file(), "20020503.txt");
        }
    }
}

TEST_F(Import, ReadsCrLfAndLfFilesAndBig5NamesWithAwkwardTrailBytes)
{
    dir.write(QStringLiteral("Doc3/20020503.txt"),
              "2002/05/03#18$5\r\n1101#1%2^3&1,10*" + QByteArray("\xB3\x5C\xA5\x5C", 4) + "!\r\n");
    dir.write(QStringLiteral("Doc3/20020506.txt"),
              "20020506#19$5\n1102#1%2^3&1,10*" + QByteArray("\xA6\x5E\xA7\x5E", 4) + "!\n");
    DayFileImporter importer(*db, &seen);
    importer.importFile(QStringLiteral("Doc3/20020503.txt"));
    importer.importFile(QStringLiteral("Doc3/20020506.txt"));
    EXPECT_TRUE(importer.finish().isEmpty());
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1101'")), "許功");
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1102'")), "回吾");
    EXPECT_EQ(text(QStringLiteral("select 日期 from \"1102\"")), "2002-05-06");
    EXPECT_EQ(seen.log, QStringList({"正在轉換 2002/05/03 收盤資料 ...", "正在轉換 2002/05/06 收盤資料 ..."}));
}

TEST_F(Import, AMissingFileEndsTheImportWithItsName)
{
    DayFileImporter importer(*db, &seen);
    try {
        importer.importFile(QStringLiteral("Doc3/20020599.txt"));
        FAIL();
    } catch (const ImportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Doc3/20020599.txt")));
    }
}

TEST_F(Import, TheHeadersWeekAndMonthGoIntoEveryRowAndTheFollowingFileKnowsTheCode)
{
    importLines({QStringLiteral("2002/05/06#19$6"), QStringLiteral("1101#1%2^3&1,10*a!"),
                 QStringLiteral("2330#1%2^3&1,10*b!")});
    importLines({QStringLiteral("2002/05/07#19$6"), QStringLiteral("2330#1%2^3&1,10*b!")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2330\" where 週別=19 and 月別=6")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\" where 週別=19 and 月別=6")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別")), 2);
}

TEST_F(Import, GroupsOfFilesAreCommittedAtFileBoundaries)
{
    DayFileImporter::Options options;
    options.filesPerCommit = 2;
    DayFileImporter importer(*db, &seen, options);
    Database other(QString::fromLatin1(kDatabaseFile));
    auto visible = [&other] { return other.tableExists(QStringLiteral("1101")); };
    importer.ParseDailyFile({kHeader, QStringLiteral("1101#1%2^3&1,10*a!")});
    EXPECT_FALSE(visible());
    importer.ParseDailyFile({QStringLiteral("2002/05/06#19$5"), QStringLiteral("1101#1%2^3&1,10*a!")});
    EXPECT_TRUE(visible());
}

TEST_F(Import, AVolumeBeyond32BitsIsStoredWhole)
{
    importLines({kHeader, QStringLiteral("1101#10%10^10&10,5000000000*台泥!")});
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"1101\"")), 5'000'000'000LL);
}

TEST_F(Import, TheMaintenanceVariantReadsNoNameLogsNothingAndEndsOnAFailure)
{
    DayFileImporter::Options maintenance;
    maintenance.maintenance = true;
    importLines({kHeader, QStringLiteral("1101#1%2^3&1,10*台泥!")}, maintenance);
    EXPECT_TRUE(seen.log.isEmpty());
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1101'")), "");
    EXPECT_EQ(seen.stored.size(), 1);
    EXPECT_THROW(importLines({kHeader, QStringLiteral("1102#1%2^3&1,10*a!"), QStringLiteral("11-3#1%2^3&1,10*a!"),
                              QStringLiteral("1104#1%2^3&1,10*a!")},
                             maintenance),
                 ImportError);
    EXPECT_TRUE(db->tableExists(QStringLiteral("1102")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("1104")));
}

// The sample day files shipped for a first import: three days of the index and five
// securities, one of which does not trade on the last day.
TEST_F(Import, TheShippedSampleFilesImportWhole)
{
    DayFileImporter importer(*db, &seen);
    for (const char* name : {"20261127.txt", "20261130.txt", "20261201.txt"})
        importer.importFile(QStringLiteral(QUORVIA_DATA_DIR "/Doc3/") + QString::fromLatin1(name));
    EXPECT_TRUE(importer.finish().isEmpty());
    EXPECT_EQ(seen.log, QStringList({"正在轉換 2026/11/27 收盤資料 ...", "正在轉換 2026/11/30 收盤資料 ...",
                                     "正在轉換 2026/12/01 收盤資料 ..."}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別")), 6);
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='2399'")), "曉光電子");
    for (const char* code : {"1000", "1199", "1299", "2399", "2699"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from \"%1\"").arg(QString::fromLatin1(code))), 3) << code;
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2899\"")), 2);
    // The week and month numbers change with the week and the month.
    EXPECT_EQ(text(QStringLiteral(
                  "select group_concat(p, ' ') from (select 週別 || '$' || 月別 as p from \"1199\" order by 日期)")),
              "48$11 49$11 49$12");
}

}  // namespace
