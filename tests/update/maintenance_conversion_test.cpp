/*
 * Tests the maintenance conversions against the shipped database in a working folder of its own.
 * ImportGridQuotes writes a grid of quotes into per-security tables and the index table AllStk.
 * ConvertIndexDays copies the index days into AllStk1 with the week and month of the calendar
 * security 2002. AddWeekMonthColumns adds those two columns to listed tables. The Maintenance
 * fixture builds the grid, and each test reads the tables back through ImportDb's count and text
 * helpers. The tests pin the column order, the stop at an empty code, the two import modes, and
 * how a refused row ends an import while keeping the rows before it.
 */
#include "platform/text_grid.h"
#include "store/stock_table.h"
#include "tests/update/import_fixture.h"
#include "update/import_error.h"
#include "update/maintenance_conversion.h"

#include <gtest/gtest.h>

namespace {

// ImportDb gives each test its own working folder and database connection, so rows stored by one
// test never reach another.
class Maintenance : public ::testing::Test, public ImportDb {
protected:
    // Row 1 date, week, month; row 2 headings; rows from 3 the quotes.
    TextGrid grid(const QList<QStringList>& quotes)
    {
        TextGrid g(8, 20);
        // setCell takes the column first and then the row, both counted from 1. So cells (1,1),
        // (2,1) and (3,1) hold the date, week 18 and month 5 that every stored row carries.
        g.setCell(1, 1, QStringLiteral("2002/05/03"));
        g.setCell(2, 1, QStringLiteral("18"));
        g.setCell(3, 1, QStringLiteral("5"));
        // Only the first heading is filled. The quotes start at row 3, the number the progress
        // callback reports for the first quote.
        g.setCell(1, 2, QStringLiteral("代號"));
        for (int r = 0; r < quotes.size(); ++r)
            for (int c = 0; c < quotes[r].size(); ++c) g.setCell(c + 1, r + 3, quotes[r][c]);
        return g;
    }
};

TEST(GridTableName, PadsShortCodesAndMapsTheIndex)
{
    // Shown cases: a numeric code shorter than four characters is padded with leading zeros, a
    // code of four or more is kept as it is, and WEIGT names the index table AllStk.
    EXPECT_EQ(maintenance::gridTableName(QStringLiteral("1")), "0001");
    EXPECT_EQ(maintenance::gridTableName(QStringLiteral("12")), "0012");
    EXPECT_EQ(maintenance::gridTableName(QStringLiteral("123")), "0123");
    EXPECT_EQ(maintenance::gridTableName(QStringLiteral("1101")), "1101");
    EXPECT_EQ(maintenance::gridTableName(QStringLiteral("12345")), "12345");
    EXPECT_EQ(maintenance::gridTableName(QStringLiteral("WEIGT")), "AllStk");
}

TEST_F(Maintenance, GridImportStoresOpenHighLowCloseInTheirColumnsAndStopsAtAnEmptyCode)
{
    // Row 5's code is a single blank, so the import ends there and row 6 (1102) is never read. The
    // 'x' in column 7 of row 3 does not refuse the row. The volume 1234.9 is not a whole number.
    const TextGrid g = grid({{"12", "測試", "10", "12", "9", "11", "x", "1234.9"},
                             {"WEIGT", "加權", "5000", "5100", "4950", "5050", "", "3000000000"},
                             {" "},
                             {"1102", "b", "1", "1", "1", "1", "", "1"}});
    // Collects each grid row the callback reports: {3, 4}, the two rows stored before the blank
    // code.
    std::vector<int> rows;
    const auto result =
        maintenance::ImportGridQuotes(*db, g, ImportMode::InsertOnly, [&rows](int r) { rows.push_back(r); });
    EXPECT_EQ(result.rowsStored, 2);
    EXPECT_EQ(rows, std::vector<int>({3, 4}));
    EXPECT_TRUE(result.codesWithoutWeekMonth.isEmpty());
    // The stock table is read by position: date, open, close, high, low, volume, week, month. The
    // grid's order open, high, low, close (columns 3 to 6) therefore arrives rearranged.
    auto st = db->prepare(QStringLiteral("select * from \"0012\""));
    ASSERT_TRUE(st->step());
    // The grid's 2002/05/03 is stored with dashes.
    EXPECT_EQ(st->text(0), "2002-05-03");
    EXPECT_EQ(st->real(1), 10);  // open
    EXPECT_EQ(st->real(2), 11);  // close
    EXPECT_EQ(st->real(3), 12);  // high
    EXPECT_EQ(st->real(4), 9);   // low
    // The volume 1234.9 reads back as the integer 1234.
    EXPECT_EQ(st->integer(5), 1234);
    // Week and month come from the grid's first column, not from the quote's row.
    EXPECT_EQ(st->integer(6), 18);
    EXPECT_EQ(st->integer(7), 5);
    st->reset();
    // The grid's second column becomes the security's name in 證券別.
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='0012'")), "測試");
    // count returns the first column of the first row, here the volume 3000000000, which is beyond
    // a 32-bit int and is compared as a 64-bit number.
    EXPECT_EQ(count(QStringLiteral("select 總量 from AllStk where 收盤價=5050 and 週別=18")), 3000000000LL);
    // The index fills AllStk but gets no 證券別 row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別 where 證券編號='AllStk'")), 0);
    EXPECT_FALSE(db->tableExists(QStringLiteral("1102")));
}

TEST_F(Maintenance, GridImportTwiceInsertOnlyGivesTwoRowsAndModeZeroOne)
{
    // The index row keeps an empty name, and 1101 has zero prices.
    const TextGrid g = grid({{"1101", "a", "0", "0", "0", "0", "", "0"}, {"WEIGT", "", "1", "1", "1", "1", "", "1"}});
    EXPECT_EQ(maintenance::ImportGridQuotes(*db, g, ImportMode::InsertOnly).rowsStored, 2);
    // InsertOnly appends, so the same day imported twice leaves two rows in each table.
    EXPECT_EQ(maintenance::ImportGridQuotes(*db, g, ImportMode::InsertOnly).rowsStored, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 2);  // zero prices are stored too
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk")), 2);
    // ReplaceDay brings each table from 2 rows to 1. Both earlier rows of that date are gone and
    // the new one is stored.
    EXPECT_EQ(maintenance::ImportGridQuotes(*db, g, ImportMode::ReplaceDay).rowsStored, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk")), 1);
}

TEST_F(Maintenance, GridImportWritesSixValuesIntoAnOldTableAndListsItsCode)
{
    // Builds a table with only the six older columns, with no week or month, plus its 證券別 row.
    db->exec(QStringLiteral(
        "create table \"2330\" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER);"
        "insert into 證券別 values('2330', '台積電', '3')"));
    const auto result = maintenance::ImportGridQuotes(*db, grid({{"2330", "台積電", "1", "2", "0.5", "1.5", "", "7"}}),
                                                      ImportMode::InsertOnly);
    // The import still stores the row and names the code whose table has no week or month columns.
    EXPECT_EQ(result.codesWithoutWeekMonth, QStringList({"2330"}));
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"2330\" where 收盤價=1.5")), 7);
}

TEST_F(Maintenance, AGridFailureEndsTheImportKeepingEarlierRows)
{
    // Row 4 has the open price 'x', which is no number.
    const TextGrid g = grid({{"1101", "a", "1", "1", "1", "1", "", "1"}, {"1102", "b", "x", "1", "1", "1", "", "1"}});
    EXPECT_THROW(maintenance::ImportGridQuotes(*db, g, ImportMode::InsertOnly), ImportError);
    // Row 3's 1101 stays stored after the failure, and 1102's table is never created.
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
    EXPECT_FALSE(db->tableExists(QStringLiteral("1102")));
    // A code with a dash is refused as well, and no 證券別 row is written for it.
    EXPECT_THROW(
        maintenance::ImportGridQuotes(*db, grid({{"11-02", "b", "1", "1", "1", "1", "", "1"}}), ImportMode::InsertOnly),
        ImportError);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別 where 證券編號='11-02'")), 0);
}

// The grid's rows keep the rules of a day file's stock lines (DayFileRules): each
// code one the store can take as a table's name, each security on one row, codes
// compared as the store names tables, so that a code in another letter case than a
// known security's is that security. The refused row ends the import, keeping the rows
// before it. The index's rows fill the fixed table AllStk, no security's, as before.
TEST_F(Maintenance, GridRowsKeepTheDayFileRulesOfCodes)
{
    // Builds a complete, valid quote row for any code, so each case differs only in its codes.
    const auto row = [](const char* code) {
        return QStringList{QString::fromLatin1(code), "n", "1", "2", "0.5", "1.5", "", "7"};
    };
    struct Case {
        QList<QStringList> rows;
        const char* words;   // the refusal, or nullptr for a grid stored whole
        const char* tables;  // the rows each table holds afterwards
    };
    // Quote k sits on grid row k+2, which is why the first case's message names rows 3 and 5. The
    // last case shows that WEIGT on two rows is accepted and both rows go into AllStk.
    const Case cases[] = {
        {{row("1101"), row("1102"), row("1101")},
         "第 3 列與第 5 列都是代號「1101」的資料,一次收盤價轉檔中每檔證券只能有一列",
         "1101:1 1102:1"},
        {{row("1101"), row("0050A"), row("0050a")},
         "第 4 列的代號「0050A」與第 5 列的代號「0050a」是同一檔證券(代號不分英文大小寫),"
         "一次收盤價轉檔中每檔證券只能有一列",
         "0050A:1 1101:1"},
        {{row("1101"), row("1101 -")},
         "第 4 列:代號「1101 -」不能做為證券的資料表名稱:代號只能是 1 到 8 個英文字母或數字",
         "1101:1"},
        {{row("1101"), row("2330")}, nullptr, "1101:1 2330:1"},
        {{row("1101"), row("WEIGT"), row("WEIGT")}, nullptr, "AllStk:2 1101:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tables);
        // Resets the store before each case, so a case's table counts hold only its own rows.
        for (const char* table : {"1101", "1102", "0050A", "2330"})
            db->exec(QStringLiteral("drop table if exists \"%1\"").arg(QString::fromLatin1(table)));
        db->exec(QStringLiteral("delete from 證券別; delete from AllStk"));
        // A stored grid must store every row and have no expected refusal. A refused one must
        // match the expected message word for word.
        try {
            EXPECT_EQ(maintenance::ImportGridQuotes(*db, grid(c.rows), ImportMode::InsertOnly).rowsStored,
                      static_cast<int>(c.rows.size()));
            EXPECT_EQ(c.words, nullptr);
        } catch (const ImportError& e) {
            ASSERT_NE(c.words, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.words));
        }
        // Lists each non-empty table as code:rows in a fixed order, skipping tables that do not
        // exist, so the result can be compared with c.tables as one string.
        QStringList tables;
        for (const char* table : {"AllStk", "0050A", "1101", "1102", "2330"})
            if (const qint64 n =
                    db->tableExists(QString::fromLatin1(table))
                        ? count(QStringLiteral("select count(*) from \"%1\"").arg(QString::fromLatin1(table)))
                        : 0;
                n > 0)
                tables << QStringLiteral("%1:%2").arg(QString::fromLatin1(table)).arg(n);
        EXPECT_EQ(tables.join(' '), QString::fromLatin1(c.tables));
    }
}

// A grid code in another letter case than a known security's is stored in that
// security's table, under the code the store keeps, with no second `證券別` row.
TEST_F(Maintenance, AGridCodeInAnotherLetterCaseIsTheKnownSecurity)
{
    // Creates 0050A with the store's own columns, so the import below can write its week and
    // month.
    stocktable::create(*db, QStringLiteral("0050A"));
    db->exec(QStringLiteral("insert into 證券別 values('0050A', '元大台灣50', '3')"));
    EXPECT_EQ(maintenance::ImportGridQuotes(*db, grid({{"0050a", "x", "1", "2", "0.5", "1.5", "", "7"}}),
                                            ImportMode::ReplaceDay)
                  .rowsStored,
              1);
    // lower() matches every letter case of the code. The single 0050A shows that no 0050a row was
    // added.
    EXPECT_EQ(text(QStringLiteral("select group_concat(證券編號) from 證券別 where lower(證券編號)='0050a'")), "0050A");
    // The same check on the schema: only one table exists in any letter case.
    EXPECT_EQ(text(QStringLiteral("select group_concat(name) from sqlite_master where type='table' and "
                                  "lower(name)='0050a'")),
              "0050A");
    EXPECT_EQ(count(QStringLiteral("select 總量 from \"0050A\" where 收盤價=1.5")), 7);
}

TEST_F(Maintenance, ConvertIndexDaysCopiesTheCalendarsDaysWithWeekAndMonth)
{
    // The calendar is the days of the security 2002 (中鋼), stored by the import.
    {
        // No observer is given. Each ParseDailyFile call gets a header of date, week and month and
        // then one stock line. The days are given out of order, 05-06 before 05-03.
        DayFileImporter importer(*db, nullptr);
        importer.ParseDailyFile({QStringLiteral("2002/05/06#19$5"), QStringLiteral("2002#20%21^21&20,9*中鋼!")});
        importer.ParseDailyFile({QStringLiteral("2002/05/03#18$5"), QStringLiteral("2002#20%21^21&20,9*中鋼!")});
        importer.ParseDailyFile({QStringLiteral("2002/05/07#19$5"), QStringLiteral("2002#20%21^21&20,9*中鋼!")});
        EXPECT_TRUE(importer.finish().isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2002\"")), 3);
    EXPECT_EQ(text(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='2002'")), "中鋼");
    // Index rows exist only for 05-03 and 05-07. Calendar day 05-06 has none, so two index days
    // are expected.
    db->exec(QStringLiteral(
        "insert into AllStk (日期, 開盤價, 收盤價, 最高價, 最低價, 總量) values"
        " ('2002-05-03', 5000, 5050, 5100, 4950, 3000000000), ('2002-05-07', 5060, 5070, 5080, 5040, 9)"));
    // indexDays counts the index days found, and copied counts the rows written to AllStk1.
    const maintenance::IndexDaysCopy first = maintenance::ConvertIndexDays(*db);
    EXPECT_EQ(first.indexDays, 2);
    EXPECT_EQ(first.copied, 2);
    auto st = db->prepare(QStringLiteral("select * from AllStk1 order by 日期"));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->text(0), "2002-05-03");
    EXPECT_EQ(st->real(2), 5050);
    EXPECT_EQ(st->integer(5), 3000000000LL);
    // Columns 6 and 7 hold the calendar's week and month for that date: week 18 on 05-03 and week
    // 19 on 05-07.
    EXPECT_EQ(st->integer(6), 18);
    EXPECT_EQ(st->integer(7), 5);
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->text(0), "2002-05-07");
    EXPECT_EQ(st->integer(6), 19);
    EXPECT_FALSE(st->step());
    st->reset();
    // A second run appends the same two days again, leaving 4 rows, so copies are not merged.
    EXPECT_EQ(maintenance::ConvertIndexDays(*db).copied, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1")), 4);
}

// A day whose index row or calendar row holds something else than a finite number
// (a text, a blob, nothing, an overflowing volume) is left out and named: nothing
// made up or infinite is stored, and the count is of the days stored.
TEST_F(Maintenance, ConvertIndexDaysLeavesOutAndNamesTheDaysWithoutFiniteNumbers)
{
    // Calendar 05-10 has no week and 05-13 has the month 'x'. Those days are left out even though
    // their index rows hold plain numbers.
    db->exec(
        QStringLiteral("insert into \"2002\" (日期, 週別, 月別) values ('2002-05-02', 18, 5), ('2002-05-03', 18, 5),"
                       " ('2002-05-06', 19, 5), ('2002-05-07', 19, 5), ('2002-05-08', 19, 5), ('2002-05-09', 19, 5),"
                       " ('2002-05-10', null, 5), ('2002-05-13', 20, 'x');"
                       "insert into AllStk (日期, 開盤價, 收盤價, 最高價, 最低價, 總量) values"
                       " ('2002-05-02', 5000, 5050, 5100, 4950, 3000000000),"
                       " ('2002-05-03', 'abc', 5050, 5100, 4950, 9),"       // a text price
                       " ('2002-05-06', 5000, x'00', 5100, 4950, 9),"       // a blob
                       " ('2002-05-07', 5000, 5050, null, 4950, 9),"        // nothing
                       " ('2002-05-08', 5000, 5050, 5100, 4950, '1e400'),"  // a volume beyond every number
                       " ('2002-05-09', 5060, 5070, 5080, 5040, 12.5),"
                       " ('2002-05-10', 1, 1, 1, 1, 1), ('2002-05-13', 1, 1, 1, 1, 1)"));
    const maintenance::IndexDaysCopy copy = maintenance::ConvertIndexDays(*db);
    // Of the 8 index rows, the text price and the blob do not count as readable, which leaves 6.
    EXPECT_EQ(copy.indexDays, 6);  // the readable days: neither the text price nor the blob
    EXPECT_EQ(copy.copied, 2);
    // Left-out days are named with slashes, in date order. Only 05-02 and 05-09 pass every check.
    EXPECT_EQ(copy.leftOut,
              QStringList({"2002/05/03", "2002/05/06", "2002/05/07", "2002/05/08", "2002/05/10", "2002/05/13"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1")), 2);
    // The 05-09 volume 12.5 is copied without rounding, and 05-02 keeps its 64-bit volume.
    EXPECT_EQ(text(QStringLiteral("select group_concat(日期 || ':' || 總量 || ':' || 週別, ' ') from AllStk1")),
              "2002-05-02:3000000000:18 2002-05-09:12.5:19");
}

TEST_F(Maintenance, ConvertIndexDaysOfAnEmptyIndexCopiesNothing)
{
    // A calendar day with no index rows at all.
    db->exec(QStringLiteral("insert into \"2002\" (日期, 週別, 月別) values ('2002-05-03', 18, 5)"));
    const maintenance::IndexDaysCopy copy = maintenance::ConvertIndexDays(*db);
    EXPECT_EQ(copy.indexDays, 0);
    EXPECT_EQ(copy.copied, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1")), 0);
}

TEST_F(Maintenance, AddWeekMonthColumnsUpgradesEveryListedCodeIncludingTheLast)
{
    const QStringList codes = maintenance::weekMonthUpgradeCodes();
    // The list holds 48 codes, from 0026 to 99071. Checking the last one shows the loop reaches
    // the end of the list.
    ASSERT_EQ(codes.size(), 48);
    EXPECT_EQ(codes.first(), "0026");
    EXPECT_EQ(codes.last(), "99071");
    // Creates each listed table with the six older columns only.
    for (const QString& code : codes)
        db->exec(
            QStringLiteral(
                "create table \"%1\" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER)")
                .arg(code));
    maintenance::AddWeekMonthColumns(*db, codes);
    for (const QString& code : codes)
        EXPECT_EQ(count(QStringLiteral("select count(*) from pragma_table_info('%1') where name in ('週別', '月別')")
                            .arg(code)),
                  2)
            << code.toStdString();
    // Run again: the first table already has the columns and the run ends there.
    EXPECT_THROW(maintenance::AddWeekMonthColumns(*db, codes), DbError);
}

TEST_F(Maintenance, AddWeekMonthColumnsStopsAtAMissingTableAfterUpgradingTheOnesBefore)
{
    db->exec(QStringLiteral("create table \"0026\" (日期 TEXT, 總量 INTEGER)"));
    EXPECT_THROW(maintenance::AddWeekMonthColumns(*db, {QStringLiteral("0026"), QStringLiteral("0507")}), DbError);
    // 0026 gains its two columns (2 + 2 = 4) before the missing table 0507 raises DbError, and
    // that change is not undone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from pragma_table_info('0026')")), 4);
}

}  // namespace
