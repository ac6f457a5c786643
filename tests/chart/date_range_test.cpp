#include "chart/date_range.h"
#include "indicators/period_bars.h"
#include "tests/chart/chart_fixture.h"

#include <gtest/gtest.h>

namespace {

const QString kCode = QString::fromLatin1(ChartDb::kCode);

TEST(DateRange, EmptyRangeGivesZeros)
{
    ChartDb f;
    Database& q = f.db.ADOConnection1;
    const QDate a(2002, 3, 1), b(2002, 3, 31);
    const BarLoad none = readBarsOfKind(q, PeriodKind::Daily, kCode, a, a, b);
    EXPECT_EQ(none.Highest, 0);
    EXPECT_EQ(none.Lowest, 0);
    EXPECT_EQ(none.ViewDays, 0);
    for (const PeriodKind kind : {PeriodKind::Weekly, PeriodKind::Monthly})
        EXPECT_EQ(CountBars(q, kind, kCode, a, b, a), 0) << static_cast<int>(kind);
}

TEST(DateRange, ExtremesCoverBothEndsOfTheRange)
{
    ChartDb f;
    f.addDay(QDate(2002, 3, 4), 50, 51, 52, 49, 100);
    f.addDay(QDate(2002, 3, 5), 51, 55, 58.5, 50, 100);
    f.addDay(QDate(2002, 3, 6), 55, 47, 56, 45.5, 100);
    Database& q = f.db.ADOConnection1;
    const BarLoad all =
        readBarsOfKind(q, PeriodKind::Daily, kCode, QDate(2002, 3, 4), QDate(2002, 3, 4), QDate(2002, 3, 6));
    EXPECT_DOUBLE_EQ(all.Highest, 58.5);
    EXPECT_DOUBLE_EQ(all.Lowest, 45.5);
    // The warm-up days before the view's start do not size the scale.
    for (const PeriodKind kind : {PeriodKind::Daily, PeriodKind::Weekly, PeriodKind::Monthly}) {
        const BarLoad last = readBarsOfKind(q, kind, kCode, QDate(2002, 3, 4), QDate(2002, 3, 6), QDate(2002, 3, 6));
        EXPECT_DOUBLE_EQ(last.Highest, 56) << static_cast<int>(kind);
        EXPECT_DOUBLE_EQ(last.Lowest, 45.5) << static_cast<int>(kind);
        EXPECT_EQ(last.Bars.size(), kind == PeriodKind::Daily ? 3u : 1u) << static_cast<int>(kind);
    }
    // Nor do they take a slot of the daily chart.
    EXPECT_EQ(
        readBarsOfKind(q, PeriodKind::Daily, kCode, QDate(2002, 3, 4), QDate(2002, 3, 5), QDate(2002, 3, 6)).ViewDays,
        2);
}

TEST(DateRange, ADayThatCannotBeChartedDoesNotSizeThePriceScale)
{
    ChartDb f;
    f.addDay(QDate(2002, 3, 4), 50, 51, 52, 49, 100);
    f.addDay(QDate(2002, 3, 5), 0, 0, 0, 0, 100);    // a stored day without prices
    f.addDay(QDate(2002, 3, 6), 51, 52, 99, 48, 0);  // a day without trades
    Database& q = f.db.ADOConnection1;
    const BarLoad load =
        readBarsOfKind(q, PeriodKind::Daily, kCode, QDate(2002, 3, 1), QDate(2002, 3, 1), QDate(2002, 3, 31));
    EXPECT_DOUBLE_EQ(load.Lowest, 49);
    EXPECT_DOUBLE_EQ(load.Highest, 52);
    // The daily count still counts every stored day.
    EXPECT_EQ(load.ViewDays, 3);
}

TEST(DateRange, WeeklyAndMonthlyCountsArePeriodChanges)
{
    ChartDb f;
    // 2002/01/28 to 2002/03/08: parts of three months, six weeks.
    f.addTradingDays(QDate(2002, 1, 28), QDate(2002, 3, 8), 50, 0.5);
    Database& q = f.db.ADOConnection1;
    const QDate a(2002, 1, 28), b(2002, 3, 8);
    EXPECT_EQ(CountBars(q, PeriodKind::Monthly, kCode, a, b, a), 2);
    EXPECT_EQ(CountBars(q, PeriodKind::Weekly, kCode, a, b, a), 5);
    // A load counts the changes from the view's start as the build sizes the chart,
    // not the change into the view's first period from the warm-up before it.
    for (const QDate& viewStart : {a, QDate(2002, 2, 18), QDate(2002, 2, 20)})
        for (const PeriodKind kind : {PeriodKind::Weekly, PeriodKind::Monthly})
            EXPECT_EQ(readBarsOfKind(q, kind, kCode, a, viewStart, b).ViewPeriodChanges,
                      CountBars(q, kind, kCode, viewStart, b, viewStart))
                << static_cast<int>(kind) << viewStart.toString().toStdString();
    EXPECT_EQ(CountBars(q, PeriodKind::Weekly, kCode, QDate(2002, 2, 4), QDate(2002, 2, 8), a), 0);  // one week
    // Changes before `countFrom` are not counted.
    EXPECT_EQ(CountBars(q, PeriodKind::Weekly, kCode, a, b, QDate(2002, 2, 18)), 3);
}

TEST(DateRange, DaysWithoutVolumeAreLeftOutOfPeriodCounts)
{
    ChartDb f;
    f.addDay(QDate(2002, 3, 1), 50, 51, 52, 49, 100);      // week 9
    f.addDay(QDate(2002, 3, 4), 50, 51, 52, 49, 0);        // week 10, no volume
    f.addDay(QDate(2002, 3, 11), 50, 51, 52, 49, 100);     // week 11
    f.addDay(QDate(2002, 3, 18), 50, 51, 52, 49, 100, 0);  // no week number
    Database& q = f.db.ADOConnection1;
    const QDate a(2002, 3, 1), b(2002, 3, 31);
    EXPECT_EQ(CountBars(q, PeriodKind::Weekly, kCode, a, b, a), 1);
    EXPECT_EQ(readBarsOfKind(q, PeriodKind::Daily, kCode, a, a, b).ViewDays, 4);
}

TEST(DateRange, CodeThatIsNoTableNameIsRefused)
{
    ChartDb f;
    EXPECT_THROW(CountBars(f.db.ADOConnection1, PeriodKind::Weekly, QStringLiteral("1;drop"), QDate(2002, 1, 1),
                           QDate(2002, 2, 1), QDate(2002, 1, 1)),
                 DbError);
    EXPECT_FALSE(readBarsOfKind(f.db.ADOConnection1, PeriodKind::Daily, QStringLiteral("1;drop"), QDate(2002, 1, 1),
                                QDate(2002, 1, 1), QDate(2002, 2, 1))
                     .Error.isEmpty());
}

}  // namespace
