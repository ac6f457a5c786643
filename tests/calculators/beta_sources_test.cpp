/*
 * Checks how the Beta inputs are read from a database built for each test: the fixture fills the
 * index table AllStk and one security's table, and the tests read date lists, load period closes
 * paired by date, and compare the error texts for a range without index days and for codes and
 * dates refused before any read. Each TEST_F gets a fresh fixture, so rows added by one test never
 * reach another.
 */
#include "calculators/beta_sources.h"
#include "platform/date_text.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/support/test_workdir.h"

#include <gtest/gtest.h>

namespace {

// The index and two securities: "1101" trades from the index's second day and
// skips 2026/03/11; "2002" is in the shipped schema but not listed.
class BetaSourcesTest : public ::testing::Test {
protected:
    // The index's 2026/03/18 close is 0, and its 2026/03/11 day has no matching row in "1101"; the
    // weekly and daily loads below expect both.
    BetaSourcesTest() : db(QString::fromLatin1(kDatabaseFile))
    {
        insert(QStringLiteral("AllStk"), {{"2026/03/04", 100},
                                          {"2026/03/05", 101},
                                          {"2026/03/11", 102},
                                          {"2026/03/18", 0},
                                          {"2026/03/25", 104},
                                          {"2026/04/01", 105}});
        // Only "1101" gets a row in 證券別 and a table of its own; that is what makes "2002" unlisted
        // in the tests.
        db.exec(QStringLiteral("insert into 證券別 values('1101', '台泥', '3')"));
        stocktable::create(db, QStringLiteral("1101"));
        insert(QStringLiteral("1101"),
               {{"2026/03/05", 20.004}, {"2026/03/18", 22}, {"2026/03/25", 23}, {"2026/04/01", 24}});
    }

    struct Day {
        const char* date;
        double close;
    };
    // Dates are given in slash form and stored as isoFromText makes them; only the close varies,
    // and the other columns get fixed numbers. The table name goes through stocktable::quoted
    // before it is put into the statement.
    void insert(const QString& table, std::initializer_list<Day> days)
    {
        for (const Day& d : days) {
            auto st = db.prepare(
                QStringLiteral("insert into %1 values(?1, 1, ?2, 1, 1, 1, 0, 0)").arg(stocktable::quoted(table)));
            st->bind(1, datetext::isoFromText(QString::fromLatin1(d.date)));
            st->bind(2, d.close);
            st->run();
        }
    }

    // Declared before db, so the work directory is set up before the database file is opened and
    // is torn down after it closes.
    TestWorkdir dir;
    Database db;
};

TEST_F(BetaSourcesTest, DatesOfTheIndexAndOfAListedSecurity)
{
    EXPECT_EQ(calc::readIndexDates(db).Dates,
              (QStringList{"2026/03/04", "2026/03/05", "2026/03/11", "2026/03/18", "2026/03/25", "2026/04/01"}));
    // The security's list holds only the days in its own table, not the index's.
    const calc::DateList stock = calc::readSecurityDates(db, QStringLiteral("1101"));
    EXPECT_TRUE(stock.Error.isEmpty());
    EXPECT_EQ(stock.Dates, (QStringList{"2026/03/05", "2026/03/18", "2026/03/25", "2026/04/01"}));
    const calc::DateList unlisted = calc::readSecurityDates(db, QStringLiteral("2002"));
    EXPECT_TRUE(unlisted.Dates.isEmpty());
    EXPECT_EQ(unlisted.Error, "查無股票代號「2002」的資料!");
}

TEST_F(BetaSourcesTest, WeeklyClosesPairTheSecurityByDate)
{
    // Weekly samples come from the index's dates; the security has no close on or before
    // 2026/03/04, so that row carries no stock close and prints "-".
    const calc::PeriodClosesLoad load =
        calc::LoadPeriodCloses(db, calc::SamplingPeriod::Weekly, QStringLiteral("1101"), QStringLiteral("2026/03/04"),
                               QStringLiteral("2026/04/01"));
    ASSERT_TRUE(load.Error.isEmpty()) << load.Error.toStdString();
    QStringList rows;
    for (const calc::PeriodClose& p : load.Periods)
        rows << p.Date + QLatin1Char(' ') + QString::number(p.Market) + QLatin1Char(' ') +
                    (p.Stock ? QString::number(*p.Stock) : QStringLiteral("-"));
    // The security did not trade on 2026/03/11: its week takes the close of
    // 2026/03/05, the last one after the week before.
    EXPECT_EQ(rows, (QStringList{"2026/03/04 100 -", "2026/03/11 102 20.004", "2026/03/18 0 22", "2026/03/25 104 23",
                                 "2026/04/01 105 24"}));
}

// An unpadded begin date "2026/3/5" is accepted, and both ends are inclusive: the index days
// 03/05, 03/11, 03/18 and 03/25 make four periods.
TEST_F(BetaSourcesTest, TheRangeBoundsBothTables)
{
    const calc::PeriodClosesLoad load =
        calc::LoadPeriodCloses(db, calc::SamplingPeriod::Daily, QStringLiteral("1101"), QStringLiteral("2026/3/5"),
                               QStringLiteral("2026/03/25"));
    ASSERT_TRUE(load.Error.isEmpty());
    ASSERT_EQ(load.Periods.size(), 4u);
    EXPECT_EQ(load.Periods.front().Date, "2026/03/05");
    EXPECT_DOUBLE_EQ(*load.Periods.front().Stock, 20.004);
    EXPECT_EQ(load.Periods.back().Date, "2026/03/25");
}

TEST_F(BetaSourcesTest, ARangeWithoutIndexDaysSaysHowTheIndexIsFilled)
{
    const QString source = QStringLiteral(
        "加權指數的日資料由「轉檔」→「轉加權指數」存入資料表AllStk:在其表格填入代號WEIGT的列後按「收盤價轉檔」。");
    // The security trades in a range where the index has no day.
    insert(QStringLiteral("1101"), {{"2026/05/04", 25}, {"2026/05/05", 26}});
    // Both ends lie after the index's last day, so the error names the range as the dates were
    // padded.
    const calc::PeriodClosesLoad gap = calc::LoadPeriodCloses(db, calc::SamplingPeriod::Daily, QStringLiteral("1101"),
                                                              QStringLiteral("2026/5/4"), QStringLiteral("2026/05/05"));
    EXPECT_TRUE(gap.Periods.empty());
    EXPECT_EQ(gap.Error,
              QStringLiteral("加權指數資料表AllStk在2026/05/04至2026/05/05之間沒有資料,無法計算Beta值!\n") + source);
    // A row that is no day does not count as one.
    db.exec(QStringLiteral("delete from AllStk; insert into AllStk values('garbage', 1, 1, 1, 1, 1, 0, 0)"));
    const calc::PeriodClosesLoad none =
        calc::LoadPeriodCloses(db, calc::SamplingPeriod::Daily, QStringLiteral("1101"), QStringLiteral("2026/03/05"),
                               QStringLiteral("2026/04/01"));
    EXPECT_TRUE(none.Periods.empty());
    EXPECT_EQ(none.Error, QStringLiteral("加權指數資料表AllStk沒有任何資料,無法計算Beta值!\n") + source);
    EXPECT_EQ(calc::noIndexDays(), none.Error);
}

TEST_F(BetaSourcesTest, CodesAndDatesAreCheckedBeforeAnyRead)
{
    struct Case {
        const char* code;
        const char* begin;
        const char* end;
        const char* error;
    };
    // The checks come in order: an empty code, an unknown or unlisted code, then each date, then
    // their order. A code holding a quote and "or 1=1", or the index table's own name, is reported
    // as not found like any other.
    const Case cases[] = {
        {"", "2026/03/04", "2026/04/01", "請選擇欲分析之個股!"},
        {"9999", "2026/03/04", "2026/04/01", "查無股票代號「9999」的資料!"},
        {"2002", "2026/03/04", "2026/04/01", "查無股票代號「2002」的資料!"},
        {"1101\" or 1=1 --", "2026/03/04", "2026/04/01", "查無股票代號「1101\" or 1=1 --」的資料!"},
        {"AllStk", "2026/03/04", "2026/04/01", "查無股票代號「AllStk」的資料!"},
        {"1101", "2026/13/04", "2026/04/01", "起始日期「2026/13/04」不是有效的日期!"},
        {"1101", "2026/03/04", "#2026/04/01# or 1=1", "結束日期「#2026/04/01# or 1=1」不是有效的日期!"},
        {"1101", "2026/04/01", "2026/03/04", "起始日期不得晚於結束日期!"},
    };
    for (const Case& c : cases) {
        const calc::PeriodClosesLoad load =
            calc::LoadPeriodCloses(db, calc::SamplingPeriod::Daily, QString::fromUtf8(c.code),
                                   QString::fromUtf8(c.begin), QString::fromUtf8(c.end));
        // Each refusal also yields no periods.
        EXPECT_EQ(load.Error, QString::fromUtf8(c.error)) << c.code << ' ' << c.begin << ' ' << c.end;
        EXPECT_TRUE(load.Periods.empty());
    }
}

}  // namespace
