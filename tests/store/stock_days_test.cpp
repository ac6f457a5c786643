#include "store/database.h"
#include "store/stock_days.h"
#include "store/stock_table.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

struct Row {
    const char* iso;  // nullptr: a row without a date
    double close;
};

// Days stored out of date order, as a late day file leaves them, with two rows of
// one date and a row without a date.
const Row kStored[] = {{"2024-01-03", 3}, {"2024-01-05", 5},  {"2024-01-02", 2}, {"2024-01-04", 41},
                       {nullptr, 99},     {"2024-01-04", 42}, {"2024-01-08", 8}};

// The closes a read must give: in date order, rows of one date in stored order.
std::vector<double> expectedCloses(const char* first, const char* last)
{
    std::vector<Row> rows;
    for (const Row& r : kStored)
        if (r.iso && std::string_view(r.iso) >= first && std::string_view(r.iso) <= last) rows.push_back(r);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return std::string_view(a.iso) < std::string_view(b.iso); });
    std::vector<double> closes;
    for (const Row& r : rows) closes.push_back(r.close);
    return closes;
}

}  // namespace

// A range holding every stored day is read from the whole table at once; a
// narrower one through the date index. Both give the days in date order.
TEST(StockDays, EveryRangeReadsInDateOrderWhateverTheStoredOrder)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("2330"));
    auto insert = db.prepare(QStringLiteral("insert into \"2330\" (日期, 開盤價, 收盤價, 最高價, 最低價, 總量, 週別) "
                                            "values (?1, 1, ?2, 1, 1, 1, ?3)"));
    for (const Row& r : kStored) {
        if (r.iso)
            insert->bind(1, QString::fromLatin1(r.iso));
        else
            insert->bind(1, QVariant());
        insert->bind(2, r.close);
        insert->bind(3, static_cast<qint64>(r.close * 10));
        insert->run();
    }
    const struct {
        QDate first, last;
        const char *isoFirst, *isoLast;
    } ranges[] = {
        {{2024, 1, 2}, {2024, 1, 8}, "2024-01-02", "2024-01-08"},   // exactly every day
        {{2023, 12, 1}, {2024, 2, 1}, "2023-12-01", "2024-02-01"},  // wider
        {{2024, 1, 3}, {2024, 1, 8}, "2024-01-03", "2024-01-08"},   // without the first day
        {{2024, 1, 2}, {2024, 1, 4}, "2024-01-02", "2024-01-04"},   // without the last
        {{2024, 1, 6}, {2024, 1, 7}, "2024-01-06", "2024-01-07"},   // between stored days
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.isoFirst + std::string(" to ") + range.isoLast);
        const std::vector<StockDay> days =
            readStoredDays(db, QStringLiteral("2330"), range.first, range.last, PeriodKind::Weekly);
        std::vector<double> closes;
        for (const StockDay& d : days) {
            closes.push_back(d.Close);
            EXPECT_EQ(d.Period, static_cast<qint64>(d.Close * 10));
        }
        EXPECT_EQ(closes, expectedCloses(range.isoFirst, range.isoLast));
        for (std::size_t i = 1; i < days.size(); ++i) EXPECT_LE(days[i - 1].Date, days[i].Date);

        // The scan's reading: the same days in the same order, the row without a
        // date neither read nor counted.
        std::vector<StockDay> chartable(1);
        std::vector<datetext::IsoDay> dates(1);
        EXPECT_EQ(holdChartableDays(db, QStringLiteral("2330"), range.first, range.last, chartable, dates), 0);
        ASSERT_EQ(chartable.size(), days.size());
        ASSERT_EQ(dates.size(), days.size());
        for (std::size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(chartable[i].Close, days[i].Close);
            EXPECT_EQ(datetext::textOfIsoDay(dates[i].view()), days[i].Date);
        }
    }
}

TEST(StockDays, AnEmptyTableReadsNothingAndAMissingOneThrows)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("1101"));
    EXPECT_TRUE(readStoredDays(db, QStringLiteral("1101"), {2000, 1, 1}, {2030, 1, 1}, PeriodKind::Daily).empty());
    EXPECT_THROW(readStoredDays(db, QStringLiteral("9999"), {2000, 1, 1}, {2030, 1, 1}, PeriodKind::Daily), DbError);
}

namespace {

// Real days with rows among them that are no day: a date that is no date (one
// sorting after every date, one inside the dates) and prices stored as text.
struct Stored {
    const char* date;
    const char* open;  // SQL literals
    const char* close;
};
const Stored kWithBadRows[] = {
    {"'2024-01-02'", "10", "10"},     {"'2024-01-03'", "11", "11"}, {"'2024-01-04'", "'abc'", "12"},
    {"'2024-01-05'", "13", "'85,5'"}, {"'2024-02-30'", "14", "14"}, {"'2024-03-01'", "15", "15"},
    {"'2024-03-04'", "0", "0"},       {"'garbage'", "16", "16"},
};

void storeRows(Database& db, const QString& code)
{
    stocktable::create(db, code);
    for (const Stored& s : kWithBadRows)
        db.exec(QStringLiteral("insert into \"%1\" values (%2, %3, %4, 20, 5, 100, 1, 1)")
                    .arg(code, QString::fromLatin1(s.date), QString::fromLatin1(s.open), QString::fromLatin1(s.close)));
}

}  // namespace

// Every reader skips the rows that are no day: the range readers count those they
// meet, the one reading of a scan finds the real last usable day behind "garbage",
// and the SQL condition keeps exactly the readable rows.
TEST(StockDays, RowsThatAreNoDayAreSkippedAndCounted)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    storeRows(db, QStringLiteral("1101"));

    std::vector<std::string> visited;
    const int skipped = visitStoredDays(db, QStringLiteral("1101"), {2024, 1, 1}, {2024, 12, 31}, PeriodKind::Daily,
                                        [&](const StoredDayView& d) { visited.emplace_back(d.IsoDate); });
    EXPECT_EQ(visited, (std::vector<std::string>{"2024-01-02", "2024-01-03", "2024-03-01", "2024-03-04"}));
    EXPECT_EQ(skipped, 3);  // the text prices and 2024-02-30; "garbage" lies after the range

    // The same count from the scan's reading, which keeps no day of zero prices.
    std::vector<StockDay> chartable;
    std::vector<datetext::IsoDay> dates;
    EXPECT_EQ(holdChartableDays(db, QStringLiteral("1101"), {2024, 1, 1}, {2024, 12, 31}, chartable, dates), 3);
    std::vector<std::string> kept;
    for (const datetext::IsoDay& d : dates) kept.emplace_back(d.view());
    EXPECT_EQ(kept, (std::vector<std::string>{"2024-01-02", "2024-01-03", "2024-03-01"}));
    EXPECT_EQ(chartable.size(), dates.size());

    const RecentDays recent = readRecentDays(db, QStringLiteral("1101"), 365, 5, PeriodKind::Daily);
    ASSERT_TRUE(recent.LastUsableDay);
    EXPECT_EQ(*recent.LastUsableDay, QDate(2024, 3, 1));
    ASSERT_EQ(recent.Days.size(), 3u);
    ASSERT_EQ(recent.Dates.size(), 3u);
    EXPECT_EQ(recent.Dates.front().view(), "2024-01-02");
    EXPECT_EQ(recent.Dates.back().view(), "2024-03-01");
    EXPECT_EQ(recent.StoredHighsInRange, 1);
    EXPECT_EQ(recent.Skipped, 4);  // "garbage", then the three in the range

    auto count = db.prepare(QStringLiteral("select count(*) from \"1101\" where ") + readableDayCondition());
    ASSERT_TRUE(count->step());
    EXPECT_EQ(count->integer(0), 4);
    EXPECT_EQ(countStoredDays(db, QStringLiteral("1101")), 4);
}

// The calendar's edges: month ends, leap days and texts that look like dates. The
// readers and the SQL condition agree on every one.
TEST(StockDays, OnlyRealCalendarDaysAreRead)
{
    struct Case {
        const char* date;
        bool day;
    };
    const Case cases[] = {
        {"2024-01-28", true},  {"2024-01-31", true},  {"2024-04-30", true},   {"2024-04-31", false},
        {"2024-02-29", true},  {"2023-02-29", false}, {"2000-02-29", true},   {"1900-02-29", false},
        {"2024-02-30", false}, {"2024-13-01", false}, {"2024-00-10", false},  {"2024-01-00", false},
        {"0000-01-01", false}, {"0001-01-01", true},  {"9999-12-31", true},   {"2024-1-01", false},
        {"2024/01/02", false}, {"2024-01-2x", false}, {"2024-01-02 ", false}, {"+024-01-02", false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
        stocktable::create(db, QStringLiteral("1101"));
        db.exec(QStringLiteral("insert into \"1101\" values ('%1', 1, 1, 1, 1, 1, 1, 1)").arg(QLatin1String(c.date)));
        int visited = 0;
        const int skipped = visitStoredDays(db, QStringLiteral("1101"), {1, 1, 1}, {9999, 12, 31}, PeriodKind::Daily,
                                            [&](const StoredDayView&) { ++visited; });
        auto count = db.prepare(QStringLiteral("select count(*) from \"1101\" where ") + readableDayCondition());
        ASSERT_TRUE(count->step());
        EXPECT_EQ(visited, c.day ? 1 : 0) << c.date;
        EXPECT_EQ(count->integer(0), c.day ? 1 : 0) << c.date;
        const QByteArray date(c.date);
        EXPECT_EQ(visited + skipped, date >= "0001-01-01" && date <= "9999-12-31" ? 1 : 0) << c.date;
    }
}

// A day without a high is read (its high as 0) and says so.
TEST(StockDays, ADayKnowsWhetherItsHighIsStored)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("1101"));
    db.exec(QStringLiteral("insert into \"1101\" values ('2024-01-02', 1, 1, null, 1, 1, 1, 1), "
                           "('2024-01-03', 1, 1, 0, 1, 1, 1, 1)"));
    std::vector<std::pair<double, bool>> highs;
    visitStoredDays(db, QStringLiteral("1101"), {2024, 1, 1}, {2024, 1, 31}, PeriodKind::Daily,
                    [&](const StoredDayView& d) { highs.emplace_back(d.High, d.HighStored); });
    EXPECT_EQ(highs, (std::vector<std::pair<double, bool>>{{0, false}, {0, true}}));
}

// The one reading of a scan: nothing for a stock without a usable day, and the
// load stops at its first day.
TEST(StockDays, RecentDaysStopAtTheLoadStart)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("2330"));
    EXPECT_FALSE(readRecentDays(db, QStringLiteral("2330"), 10, 5, PeriodKind::Daily).LastUsableDay);
    for (int day = 1; day <= 20; ++day)
        db.exec(QStringLiteral("insert into \"2330\" values ('2024-01-%1', %2, %2, %2, %2, 100, 1, %3)")
                    .arg(day, 2, 10, QLatin1Char('0'))
                    .arg(day)
                    .arg(day > 10 ? 2 : 1));
    const RecentDays recent = readRecentDays(db, QStringLiteral("2330"), 9, 4, PeriodKind::Monthly);
    EXPECT_EQ(recent.LastUsableDay, QDate(2024, 1, 20));
    ASSERT_EQ(recent.Days.size(), 10u);  // 2024-01-11 to 20
    EXPECT_EQ(recent.Days.front().Close, 11);
    EXPECT_EQ(recent.Days.front().Period, 2);
    EXPECT_EQ(recent.StoredHighsInRange, 5);
    EXPECT_EQ(recent.Skipped, 0);
    EXPECT_THROW(readRecentDays(db, QStringLiteral("9999"), 9, 4, PeriodKind::Daily), DbError);
}

// The one reading of a scan goes oldest first through the date index (rows of one
// date in stored order) from the last day dated before the load to the table's end,
// or from the table's first row, undated ones included, when no day lies before the
// load; it counts the rows that are no day after the last row it meets dated before
// the load: in the load, after the last usable day, and those of the last date
// before the load stored after its last day.
TEST(StockDays, RecentDaysCountTheRowsThatAreNoDayWhereverTheReadingMeetsThem)
{
    struct Case {
        const char* name;
        std::vector<const char*> rows;  // "(date, open, close)" SQL literals, in stored order
        std::optional<QDate> last;
        std::vector<std::pair<const char*, double>> days;  // the read days' dates and closes
        int inRange;
        int skipped;
    };
    const Case cases[] = {
        {"no day just below the load, and below the first day before it",
         {"('2024-01-05', 1, 1)", "('2024-01-04', 'abc', 1)", "('2024-01-08', 'abc', 1)", "('2024-01-09x', 1, 1)",
          "('2024-01-12', 1, 1)", "('2024-01-18', 1, 1)", "('2024-01-20', 1, 1)"},
         QDate(2024, 1, 20),
         {{"2024/01/12", 1}, {"2024/01/18", 1}, {"2024/01/20", 1}},
         2,
         2},
        {"no day before the load: down to the undated rows",
         {"(null, 1, 1)", "(20240101, 1, 1)", "('2024-01-12', 1, 1)", "('2024-01-20', 1, 1)"},
         QDate(2024, 1, 20),
         {{"2024/01/12", 1}, {"2024/01/20", 1}},
         1,
         2},
        {"no day before the load: the empty date, the least text, counted too",
         {"('', 1, 1)", "(null, 1, 1)", "(' 2024-01-01', 1, 1)", "('2024-01-12', 1, 1)", "('2024-01-20', 1, 1)"},
         QDate(2024, 1, 20),
         {{"2024/01/12", 1}, {"2024/01/20", 1}},
         1,
         3},
        {"the last date before the load: its rows that are no day after its last day only",
         {"('2024-01-05', 'abc', 1)", "('2024-01-05', 1, 1)", "('2024-01-05', 'abc', 2)", "('', 1, 1)",
          "('2024-01-12', 1, 1)", "('2024-01-20', 1, 1)"},
         QDate(2024, 1, 20),
         {{"2024/01/12", 1}, {"2024/01/20", 1}},
         1,
         1},
        {"the last usable day's date stored before and after it",
         {"('2024-01-19', 1, 1)", "('2024-01-20', 1, 5)", "('2024-01-20', 2, 2)", "('2024-01-20', 0, 0)",
          "('2024-01-20', 'abc', 1)", "('garbage', 1, 1)", "(x'00', 1, 1)"},
         QDate(2024, 1, 20),
         {{"2024/01/19", 1}, {"2024/01/20", 5}, {"2024/01/20", 2}},
         4,  // the copy with open 0 after the last usable row has its high stored too
         3},
        {"no usable day", {"('2024-01-02', 0, 0)", "('2024-01-03', 'abc', 1)", "(null, 1, 1)"}, std::nullopt, {}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
        stocktable::create(db, QStringLiteral("2330"));
        for (const char* row : c.rows)
            db.exec(QStringLiteral("insert into \"2330\" (日期, 開盤價, 收盤價, 最高價, 最低價, 總量) values ") +
                    QString::fromLatin1(row).chopped(1) + QStringLiteral(", 1, 1, 1)"));
        const RecentDays read = readRecentDays(db, QStringLiteral("2330"), 10, 3, PeriodKind::Daily);
        EXPECT_EQ(read.LastUsableDay, c.last);
        std::vector<std::pair<std::string, double>> days, expected;
        ASSERT_EQ(read.Dates.size(), read.Days.size());
        for (std::size_t i = 0; i < read.Days.size(); ++i)
            days.emplace_back(datetext::textOfIsoDay(read.Dates[i].view()).toStdString(), read.Days[i].Close);
        for (const auto& [date, close] : c.days) expected.emplace_back(date, close);
        EXPECT_EQ(days, expected);
        EXPECT_EQ(read.StoredHighsInRange, c.inRange);
        EXPECT_EQ(read.Skipped, c.skipped);
    }
}

// The readable-day condition is tested in place, row by row: the scan's own
// statement, which puts it twice into its reading of a security, builds no
// temporary table each time it runs.
TEST(StockDays, TheScansStatementBuildsNoTemporaryTable)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("1101"));
    db.exec(QStringLiteral("insert into \"1101\" values ('2024-01-02', 10, 10, 10, 10, 100, 1, 1)"));
    ASSERT_TRUE(readRecentDays(db, QStringLiteral("1101"), 30, 10, PeriodKind::Daily).LastUsableDay);
    QStringList explained;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db.handle(), nullptr); st; st = sqlite3_next_stmt(db.handle(), st)) {
        const QString sql = QString::fromUtf8(sqlite3_sql(st));
        if (sql.startsWith(QStringLiteral("explain")) || !sql.contains(readableDayCondition())) continue;
        explained << sql;
    }
    ASSERT_EQ(explained.size(), 1);  // the scan's reading, in one statement
    auto plan = db.prepare(QStringLiteral("explain ") + explained.front());
    int steps = 0;
    while (plan->step()) {
        ++steps;
        EXPECT_NE(plan->text(1), "OpenEphemeral") << "step " << plan->integer(0);
    }
    EXPECT_GT(steps, 0);
}
