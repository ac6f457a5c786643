/*
 * Tests how the indicator periods are read from and written to the settings row of the `indtr`
 * table, using `readIndicatorPeriods`, `readIndicatorSettingTexts`, `writeIndicatorSettings` and
 * `periodProblem`. The fixture opens `TfmFnDb` on `kDatabaseFile` inside a `TestWorkdir`, and
 * `store` rewrites one column before each read. A row with any unusable period is replaced as a
 * whole by the defaults, except `ShowType`, and the problem text names the first bad field. The
 * cases also cover the ends of the 1 to 9999 range, the quoting of long texts, which row is read
 * and written, and an empty table.
 */
#include "indicators/indicator_periods.h"

#include "store/fm_fn_db.h"
#include "tests/support/test_workdir.h"

#include <gtest/gtest.h>

namespace {

class PeriodsFromIndtr : public ::testing::Test {
protected:
    void SetUp() override { db = std::make_unique<TfmFnDb>(QString::fromLatin1(kDatabaseFile)); }
    void store(const char* column, const QString& value)
    {
        Query query(db->ADOConnection1);
        // The column name is spliced into the SQL and the value is bound, so the text is stored
        // exactly as given, spaces included. With no where clause, every row of `indtr` gets the
        // value.
        query.setSql(QStringLiteral("update indtr set %1 = ?").arg(QString::fromLatin1(column)), {value});
        query.execSql();
    }

    // `dir` is declared before `db`, so the work directory exists when `SetUp` opens the database,
    // and it is destroyed after `db`.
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
    // Values 2, 3, ... follow the order of `kIndicatorPeriodFields`. KD, the first field, gets 2,
    // EMA1 (the sixth) gets 7, EMA2 gets 8 and V3 (the twentieth) gets 21. Storing " 7 " over EMA1
    // then shows that surrounding spaces are dropped.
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
    // MAV1 7 is a valid value, but the expected periods hold the default there. So a single bad
    // field throws away the whole row, while ShowType "2" survives.
    store("MAV1", QStringLiteral("7"));
    store("ShowType", QStringLiteral("2"));
    store(GetParam().column, QString::fromUtf8(GetParam().value));
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    EXPECT_TRUE(r.problem.contains(QString::fromUtf8(GetParam().problemPart))) << r.problem.toStdString();
    IndicatorPeriods expected;
    expected.ShowType = QStringLiteral("2");
    EXPECT_EQ(r.periods, expected);
}

// EMA1 26 equals the default EMA2 of 26, and EMA2 5 is below the default EMA1 of 12. Both are
// refused under the short-EMA label, so the short EMA must be strictly below the long one. The
// last four values are whole numbers above 9999.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPeriods,
    ::testing::Values(BadCase{"KD", "abc", "KD"}, BadCase{"RSI1", "0", "RSI1"}, BadCase{"V3", "-5", "V3"},
                      BadCase{"SAR", "1.5", "SAR"}, BadCase{"MTM", "", "MTM"}, BadCase{"WR", "99999999999", "WR"},
                      BadCase{"EMA1", "26", "短日EMA"}, BadCase{"EMA2", "5", "短日EMA"},
                      // Whole numbers the program cannot use as periods.
                      BadCase{"MTM", "2147483647", "動量日(MTM)"}, BadCase{"AVMTM", "1073741825", "動量均日(AVMTM)"},
                      BadCase{"MAV6", "10000", "移動平均線6(MAV6)"}, BadCase{"EMA2", "4294967298", "長日EMA(EMA2)"}));

// Periods at both ends of the usable range are read as stored.
TEST_F(PeriodsFromIndtr, ReadsThePeriodsAtBothEndsOfTheRange)
{
    for (const IndicatorPeriodField& f : kIndicatorPeriodFields) store(f.column, QStringLiteral("1"));
    // EMA2 is 2, not 1, because EMA1 at 1 must stay below it. In the same way, EMA1 is 9998 in the
    // second pass. Its leading zero in "09998" is accepted.
    store("EMA2", QStringLiteral("2"));
    IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    ASSERT_EQ(r.problem, "");
    EXPECT_EQ(r.periods.MTM, 1);
    EXPECT_EQ(r.periods.AVMTM, 1);
    EXPECT_EQ(r.periods.EMA2, 2);

    for (const IndicatorPeriodField& f : kIndicatorPeriodFields) store(f.column, QStringLiteral("9999"));
    store("EMA1", QStringLiteral("09998"));
    r = readIndicatorPeriods(db->ADOConnection1);
    ASSERT_EQ(r.problem, "");
    EXPECT_EQ(r.periods.MTM, 9999);
    EXPECT_EQ(r.periods.V3, 9999);
    EXPECT_EQ(r.periods.EMA1, 9998);
}

// A stored text of any length is quoted short, control characters written out.
TEST_F(PeriodsFromIndtr, TheProblemQuotesAStoredTextShort)
{
    // One million '7's followed by a NUL character. The problem text stays under 200 characters,
    // shows only the first 80 and reports the full count of 1000001.
    store("KD", QString(1000000, QLatin1Char('7')) + QChar(0));
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    EXPECT_LT(r.problem.size(), 200) << r.problem.left(300).toStdString();
    EXPECT_TRUE(r.problem.startsWith(QStringLiteral("KD指標(KD)的日數「7777"))) << r.problem.left(300).toStdString();
    EXPECT_TRUE(r.problem.contains(QStringLiteral("(只列出前 80 字,共 1000001 字)"))) << r.problem.toStdString();
}

// The settings row is the one with ID '1', else the first stored; it is written
// where it is read, and an empty table gets the row with ID '1'.
class SettingsRow : public PeriodsFromIndtr {
protected:
    void run(const QString& sql) { db->ADOConnection1.exec(sql); }
    // Renders each row as "ID:KD,ShowType,V3" in rowid order. A null ShowType or V3 appears as an
    // empty text.
    QStringList rows()
    {
        QStringList out;
        Query q(db->ADOConnection1);
        q.setSql(QStringLiteral(
            "select ID||':'||KD||','||ifnull(ShowType, '')||','||ifnull(V3, '') from indtr order by rowid"));
        for (q.open(); !q.eof(); q.next()) out << q.firstText();
        q.close();
        return out;
    }
    // Default periods as texts, in field order, with the first one (KD) replaced by `kd`.
    static QStringList periods(const char* kd)
    {
        QStringList p;
        for (const IndicatorPeriodField& f : kIndicatorPeriodFields) p << QString::number(IndicatorPeriods{}.*f.member);
        p[0] = QString::fromLatin1(kd);
        return p;
    }
};

TEST_F(SettingsRow, TheRowWithIdOneIsReadAndWrittenWhereverItStands)
{
    run(QStringLiteral("update indtr set ID='2', KD='4'"));
    // The copy becomes ID '1' with KD 5 and ShowType 2, and it is stored after the ID '2' row. It
    // is still the row that gets read.
    run(QStringLiteral(
        "insert into indtr select '1', '5', Bias, WR, RSI1, RSI2, EMA1, EMA2, MACD, MTM, AVMTM, MAV1, MAV2, "
        "MAV3, MAV4, MAV5, MAV6, SAR, '2', V1, V2, V3 from indtr"));
    EXPECT_EQ(readIndicatorSettingTexts(db->ADOConnection1).periods.value(0), "5");
    writeIndicatorSettings(db->ADOConnection1, periods("7"), QStringLiteral("4"));
    // Only the ID '1' row changes, to KD 7 and ShowType 4. The ID '2' row keeps KD 4 and ShowType
    // 3.
    EXPECT_EQ(rows(), QStringList({"2:4,3,20", "1:7,4,20"}));
    EXPECT_EQ(readIndicatorPeriods(db->ADOConnection1).periods.KD, 7);
}

TEST_F(SettingsRow, WithoutIdOneTheFirstRowIsReadAndWritten)
{
    run(QStringLiteral("update indtr set ID='x', KD='4'"));
    run(QStringLiteral("insert into indtr (ID, KD) values ('y', '6')"));
    EXPECT_EQ(readIndicatorSettingTexts(db->ADOConnection1).periods.value(0), "4");
    writeIndicatorSettings(db->ADOConnection1, periods("8"), QStringLiteral("1"));
    // The first stored row, 'x', takes KD 8 and ShowType 1. Row 'y' keeps its nulls.
    EXPECT_EQ(rows(), QStringList({"x:8,1,20", "y:6,,"}));
    EXPECT_EQ(readIndicatorSettingTexts(db->ADOConnection1).periods.value(0), "8");
}

TEST_F(SettingsRow, AnEmptyTableGetsTheRowWithIdOne)
{
    run(QStringLiteral("delete from indtr"));
    writeIndicatorSettings(db->ADOConnection1, periods("11"), QStringLiteral("2"));
    EXPECT_EQ(rows(), QStringList({"1:11,2,20"}));
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.periods.KD, 11);
    EXPECT_EQ(r.periods.ShowType, "2");
}

TEST_F(PeriodsFromIndtr, NoRowGivesTheDefaultsAndSaysSo)
{
    Query query(db->ADOConnection1);
    query.setSql(QStringLiteral("delete from indtr"));
    query.execSql();
    const IndicatorPeriodsReading r = readIndicatorPeriods(db->ADOConnection1);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.periods, IndicatorPeriods{});
}

// Twenty texts in field order, all "30". Entry 5 is EMA1, and it is set to 12 so that it falls
// below EMA2's 30; otherwise the pair would be refused.
TEST(PeriodProblem, NamesTheFirstBadField)
{
    QStringList texts;
    for (int i = 0; i < 20; ++i) texts << QStringLiteral("30");
    texts[5] = QStringLiteral("12");
    EXPECT_EQ(periodProblem(texts), "");
    texts[3] = QStringLiteral("x");
    EXPECT_EQ(periodProblem(texts), "短日RSI(RSI1)的日數「x」不是1到9999的整數");
    texts[3] = QStringLiteral("9999");
    // With entry 3 (RSI1) valid again, the next bad field is entry 19 (V3). 10000 lies just past
    // the upper end.
    texts[19] = QStringLiteral("10000");
    EXPECT_EQ(periodProblem(texts), "移動平均量3(V3)的日數「10000」不是1到9999的整數");
}

}  // namespace
