#include "chart_fixture.h"
#include "date_range.h"

#include <gtest/gtest.h>

namespace {

const QString kCode = QString::fromLatin1(ChartDb::kCode);

TEST(DateRange, EmptyRangeGivesZeros)
{
    ChartDb f;
    Database& q = f.db.ADOConnection1;
    const QDate a(2002, 3, 1), b(2002, 3, 31);
    EXPECT_EQ(QueryMaxPrice(q, kCode, a, b), 0);
    EXPECT_EQ(QueryMinPrice(q, kCode, a, b), 0);
    for (const char* kind : {"D", "W", "M"}) EXPECT_EQ(CountBars(q, QString::fromLatin1(kind), kCode, a, b, a), 0) << kind;
}

TEST(DateRange, ExtremesCoverBothEndsOfTheRange)
{
    ChartDb f;
    f.addDay(QDate(2002, 3, 4), 50, 51, 52, 49, 100);
    f.addDay(QDate(2002, 3, 5), 51, 55, 58.5, 50, 100);
    f.addDay(QDate(2002, 3, 6), 55, 47, 56, 45.5, 100);
    Database& q = f.db.ADOConnection1;
    EXPECT_DOUBLE_EQ(QueryMaxPrice(q, kCode, QDate(2002, 3, 4), QDate(2002, 3, 6)), 58.5);
    EXPECT_DOUBLE_EQ(QueryMinPrice(q, kCode, QDate(2002, 3, 4), QDate(2002, 3, 6)), 45.5);
    EXPECT_DOUBLE_EQ(QueryMaxPrice(q, kCode, QDate(2002, 3, 6), QDate(2002, 3, 6)), 56);
}

TEST(DateRange, ADayThatCannotBeChartedDoesNotSizeThePriceScale)
{
    ChartDb f;
    f.addDay(QDate(2002, 3, 4), 50, 51, 52, 49, 100);
    f.addDay(QDate(2002, 3, 5), 0, 0, 0, 0, 100);      // a stored day without prices
    f.addDay(QDate(2002, 3, 6), 51, 52, 99, 48, 0);    // a day without trades
    Database& q = f.db.ADOConnection1;
    EXPECT_DOUBLE_EQ(QueryMinPrice(q, kCode, QDate(2002, 3, 1), QDate(2002, 3, 31)), 49);
    EXPECT_DOUBLE_EQ(QueryMaxPrice(q, kCode, QDate(2002, 3, 1), QDate(2002, 3, 31)), 52);
    // The daily count still counts every stored day.
    EXPECT_EQ(CountBars(q, QStringLiteral("D"), kCode, QDate(2002, 3, 1), QDate(2002, 3, 31), QDate(2002, 3, 1)), 3);
}

TEST(DateRange, WeeklyAndMonthlyCountsArePeriodChanges)
{
    ChartDb f;
    // 2002/01/28 to 2002/03/08: parts of three months, six weeks.
    f.addTradingDays(QDate(2002, 1, 28), QDate(2002, 3, 8), 50, 0.5);
    Database& q = f.db.ADOConnection1;
    const QDate a(2002, 1, 28), b(2002, 3, 8);
    EXPECT_EQ(CountBars(q, QStringLiteral("M"), kCode, a, b, a), 2);
    EXPECT_EQ(CountBars(q, QStringLiteral("W"), kCode, a, b, a), 5);
    EXPECT_EQ(CountBars(q, QStringLiteral("W"), kCode, QDate(2002, 2, 4), QDate(2002, 2, 8), a), 0);  // one week
    // Changes before `countFrom` are not counted.
    EXPECT_EQ(CountBars(q, QStringLiteral("W"), kCode, a, b, QDate(2002, 2, 18)), 3);
}

TEST(DateRange, DaysWithoutVolumeAreLeftOutOfPeriodCounts)
{
    ChartDb f;
    f.addDay(QDate(2002, 3, 1), 50, 51, 52, 49, 100);   // week 9
    f.addDay(QDate(2002, 3, 4), 50, 51, 52, 49, 0);     // week 10, no volume
    f.addDay(QDate(2002, 3, 11), 50, 51, 52, 49, 100);  // week 11
    f.addDay(QDate(2002, 3, 18), 50, 51, 52, 49, 100, 0);  // no week number
    Database& q = f.db.ADOConnection1;
    const QDate a(2002, 3, 1), b(2002, 3, 31);
    EXPECT_EQ(CountBars(q, QStringLiteral("W"), kCode, a, b, a), 1);
    EXPECT_EQ(CountBars(q, QStringLiteral("D"), kCode, a, b, a), 4);
}

TEST(DateRange, CodeThatIsNoTableNameIsRefused)
{
    ChartDb f;
    EXPECT_THROW(QueryMaxPrice(f.db.ADOConnection1, QStringLiteral("1;drop"), QDate(2002, 1, 1), QDate(2002, 2, 1)), DbError);
}

}  // namespace
