#include "indicator_periods.h"

#include "fm_fn_db.h"
#include "test_workdir.h"

#include <gtest/gtest.h>

namespace {

class PeriodsFromIndtr : public ::testing::Test {
protected:
    void SetUp() override { db = std::make_unique<TfmFnDb>(QString::fromLatin1(kDatabaseFile)); }
    void store(const char* column, const QString& value)
    {
        db->ADOQuery1.setSql(QStringLiteral("update indtr set %1 = ?").arg(QString::fromLatin1(column)), {value});
        db->ADOQuery1.execSql();
    }

    TestWorkdir dir;
    std::unique_ptr<TfmFnDb> db;
};

TEST_F(PeriodsFromIndtr, TheShippedRowIsTheDefaults)
{
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.periods, IndicatorPeriods{});
    EXPECT_EQ(r.periods.MAV3, 12);
    EXPECT_EQ(r.periods.ShowType, "3");
}

TEST_F(PeriodsFromIndtr, ReadsEveryColumnIntoItsMember)
{
    int value = 2;
    for (const IndicatorPeriodField& f : kIndicatorPeriodFields) store(f.column, QString::number(value++));
    store("EMA1", QStringLiteral(" 7 "));
    store("ShowType", QStringLiteral("1"));
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    ASSERT_EQ(r.problem, "");
    EXPECT_EQ(r.periods.KD, 2);
    EXPECT_EQ(r.periods.EMA1, 7);
    EXPECT_EQ(r.periods.EMA2, 8);
    EXPECT_EQ(r.periods.V3, 21);
    EXPECT_EQ(r.periods.ShowType, "1");
}

struct BadCase {
    const char* column;
    const char* value;
    const char* problemPart;
};

class BadPeriods : public PeriodsFromIndtr, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPeriods, ReplaceTheRowByTheDefaultsAndSayWhy)
{
    store("MAV1", QStringLiteral("7"));
    store("ShowType", QStringLiteral("2"));
    store(GetParam().column, QString::fromUtf8(GetParam().value));
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    EXPECT_TRUE(r.problem.contains(QString::fromUtf8(GetParam().problemPart))) << r.problem.toStdString();
    IndicatorPeriods expected;
    expected.ShowType = QStringLiteral("2");
    EXPECT_EQ(r.periods, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPeriods,
                         ::testing::Values(BadCase{"KD", "abc", "KD"}, BadCase{"RSI1", "0", "RSI1"},
                                           BadCase{"V3", "-5", "V3"}, BadCase{"SAR", "1.5", "SAR"},
                                           BadCase{"MTM", "", "MTM"}, BadCase{"WR", "99999999999", "WR"},
                                           BadCase{"EMA1", "26", "短日EMA"}, BadCase{"EMA2", "5", "短日EMA"}));

TEST_F(PeriodsFromIndtr, NoRowGivesTheDefaultsAndSaysSo)
{
    db->ADOQuery1.setSql(QStringLiteral("delete from indtr"));
    db->ADOQuery1.execSql();
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.periods, IndicatorPeriods{});
}

TEST(PeriodProblem, NamesTheFirstBadField)
{
    QStringList texts;
    for (int i = 0; i < 20; ++i) texts << QStringLiteral("30");
    texts[5] = QStringLiteral("12");
    EXPECT_EQ(periodProblem(texts), "");
    texts[3] = QStringLiteral("x");
    EXPECT_EQ(periodProblem(texts), "RSI1 的日數「x」不是1以上的整數");
}

}  // namespace
