/*
 * Fills one stock table with ten rows out of order, some with no valid day and some with a zero
 * open or close, then checks which days the stored-date queries list and which day is the newest.
 * The fixture makes a fresh temporary database for each test, and the last test makes its own
 * empty table.
 */
#include "store/database.h"
#include "store/stock_days.h"
#include "store/stock_table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Days with rows among them that are no day, one of them ("garbage") sorting after
// every date, and days that the query lists do not offer (a zero open or close).
struct Stored {
    const char* date;  // SQL literals
    const char* open;
    const char* close;
};
const Stored kRows[] = {
    {"'2024-03-01'", "15", "15"},    {"'2024-01-02'", "10", "10"}, {"'2024-01-03'", "0", "11"},
    {"'2024-01-04'", "'abc'", "12"}, {"'2024-02-30'", "14", "14"}, {"'2024-02-05'", "13", "0"},
    {"'2024-03-04'", "16", "16"},    {"'garbage'", "16", "16"},    {"null", "17", "17"},
    {"x'00'", "18", "18"},
};

class StoredDates : public ::testing::Test {
protected:
    // dir is declared before db, so the temporary folder already exists when the database path is
    // taken from it.
    StoredDates() : db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create)
    {
        stocktable::create(db, QStringLiteral("1101"));
        for (const Stored& s : kRows)
            db.exec(QStringLiteral("insert into \"1101\" values (%1, %2, %3, 20, 5, 100, 1, 1)")
                        .arg(QString::fromLatin1(s.date), QString::fromLatin1(s.open), QString::fromLatin1(s.close)));
    }
    QTemporaryDir dir;
    Database db;
};

}  // namespace

TEST_F(StoredDates, ListsTheDaysInDateOrderThePricedOnesForTheQueryLists)
{
    const QString code = QStringLiteral("1101");
    // Rows come back in date order. Rows 2024-02-30, the text, null and blob dates, and
    // 2024-01-04, whose open is text, all drop out; PricedDays also drops 01-03 and 02-05.
    EXPECT_EQ(readStoredDates(db, code, DatesOf::EveryDay),
              (QStringList{"2024/01/02", "2024/01/03", "2024/02/05", "2024/03/01", "2024/03/04"}));
    EXPECT_EQ(readStoredDates(db, code, DatesOf::PricedDays), (QStringList{"2024/01/02", "2024/03/01", "2024/03/04"}));
    EXPECT_EQ(readStoredDates(db, code, {2024, 2, 1}, {2024, 3, 3}, DatesOf::EveryDay),
              (QStringList{"2024/02/05", "2024/03/01"}));
}

TEST_F(StoredDates, TheNewestDayIsTheNewestRowThatIsADay)
{
    EXPECT_EQ(newestStoredDay(db, QStringLiteral("1101")), QDate(2024, 3, 4));
    // Text comparison leaves 'garbage' and 2024-02-30 in the table, and both sort after
    // 2024-02-05, so 02-05 comes out only if both are skipped as no day.
    db.exec(QStringLiteral("delete from \"1101\" where 日期>='2024-03-01' and 日期<='2024-12-31'"));
    EXPECT_EQ(newestStoredDay(db, QStringLiteral("1101")), QDate(2024, 2, 5));
}

TEST(StoredDatesOf, AnEmptyTableHasNoneAndAMissingOneThrows)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("days.db")), Database::OpenMode::Create);
    stocktable::create(db, QStringLiteral("1101"));
    EXPECT_EQ(newestStoredDay(db, QStringLiteral("1101")), std::nullopt);
    EXPECT_TRUE(readStoredDates(db, QStringLiteral("1101"), DatesOf::PricedDays).isEmpty());
    EXPECT_THROW(newestStoredDay(db, QStringLiteral("9999")), DbError);
    EXPECT_THROW(readStoredDates(db, QStringLiteral("9999"), DatesOf::EveryDay), DbError);
}
