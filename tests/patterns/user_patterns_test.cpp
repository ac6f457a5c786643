#include "user_patterns.h"
#include "bar_fixture.h"
#include "fm_fn_db.h"
#include "test_workdir.h"
#include "text_grid.h"
#include "tfmstk998.h"

#include <gtest/gtest.h>

namespace {

TEST(UserPatternKey, WorkedKey)
{
    Tfmstk998 shared;
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    shared.PatternGrid.setMaxCols(6);
    ASSERT_EQ(MatchUserPattern(bars, 2, shared), QStringLiteral("無"));
    EXPECT_EQ(shared.UserPatternBarCodes[0], QStringLiteral("1L1"));
    EXPECT_EQ(shared.UserPatternBarCodes[1], QStringLiteral("2S2"));
    EXPECT_EQ(shared.UserPatternBarCodes[2], QStringLiteral("3E0"));
    EXPECT_EQ(CandleCompareCode(shared), QStringLiteral("1L12S23E0211113131111"));
}

struct BarCodeCase {
    double open, close;
    const char* code;
};
class BarCodes : public testing::TestWithParam<BarCodeCase> {};
TEST_P(BarCodes, GradesTheBodyAgainstTheLimit)
{
    EXPECT_EQ(BarCode(2, GetParam().open, GetParam().close), QString::fromUtf8(GetParam().code));
}
// Close 10.00: limit 0.70, bounds 0.2333 and 0.4667; a body on a bound takes the smaller class.
INSTANTIATE_TEST_SUITE_P(Table, BarCodes,
                         testing::Values(BarCodeCase{9.50, 10.00, "2L1"}, BarCodeCase{9.70, 10.00, "2M1"},
                                         BarCodeCase{9.80, 10.00, "2S1"}, BarCodeCase{10.50, 10.00, "2L2"},
                                         BarCodeCase{10.25, 10.00, "2M2"}, BarCodeCase{10.001, 10.004, "2E0"},
                                         // Close 30.00: limit 2.10, bounds exactly 0.70 and 1.40.
                                         BarCodeCase{28.60, 30.00, "2M1"}, BarCodeCase{28.59, 30.00, "2L1"},
                                         BarCodeCase{29.30, 30.00, "2S1"}, BarCodeCase{29.29, 30.00, "2M1"}));

TEST(UserPatternKey, EveryDigitComparesItsPair)
{
    // Each digit in turn made "1", "2" and "3" by moving one price.
    const std::array<QString, 3> codes{QStringLiteral("1S1"), QStringLiteral("2S1"), QStringLiteral("3S1")};
    EXPECT_EQ(KTypeId(codes, {1, 1, 1, 1, 1, 1}), QStringLiteral("1S12S13S1222222222222"));
    EXPECT_EQ(KTypeId(codes, {1, 2, 3, 1, 2, 3}), QStringLiteral("1S12S13S1111111111111"));
    EXPECT_EQ(KTypeId(codes, {3, 2, 1, 3, 2, 1}), QStringLiteral("1S12S13S1333333333333"));
    // C1, C2, C3, O1, O2, O3 = 5, 6, 7, 8, 9, 4
    EXPECT_EQ(KTypeId(codes, {5, 6, 7, 8, 9, 4}), QStringLiteral("1S12S13S1131113331333"));
}

TEST(UserPatternKey, MatchesTheFirstRowWithTheKeyAndTreatsNoNameAsNoMatch)
{
    Tfmstk998 shared;
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    TextGrid& g = shared.PatternGrid;
    g.setMaxCols(6);
    g.setMaxRows(3);
    g.setCell(1, 1, QStringLiteral("1L12S23E0211113131112"));  // nearest neighbour: last digit differs
    g.setCell(2, 1, QStringLiteral("近似"));
    g.setCell(1, 2, QStringLiteral("1L12S23E0211113131111"));
    g.setCell(2, 2, QStringLiteral("我的型態"));
    g.setCell(1, 3, QStringLiteral("1L12S23E0211113131111"));
    g.setCell(2, 3, QStringLiteral("後一筆"));
    EXPECT_EQ(MatchUserPattern(bars, 2, shared), QStringLiteral("我的型態"));
    g.setCell(2, 2, QStringLiteral("無"));
    EXPECT_EQ(MatchUserPattern(bars, 2, shared), QStringLiteral("無"));
}

TEST(UserPatternKey, APatternWithoutANameIsSkipped)
{
    Tfmstk998 shared;
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    TextGrid& g = shared.PatternGrid;
    g.setMaxCols(6);
    g.setMaxRows(2);
    g.setCell(1, 1, QStringLiteral("1L12S23E0211113131111"));
    g.setCell(1, 2, QStringLiteral("1L12S23E0211113131111"));
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        g.setCell(2, 1, blank);
        g.setCell(2, 2, QString());
        EXPECT_EQ(MatchUserPattern(bars, 2, shared), QStringLiteral("無"));
        g.setCell(2, 2, QStringLiteral("有名"));
        EXPECT_EQ(MatchUserPattern(bars, 2, shared), QStringLiteral("有名"));
    }
}

TEST(UserPatternKey, TooFewBarsStoreNothing)
{
    Tfmstk998 shared;
    shared.UserPatternBarCodes = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}});
    EXPECT_FALSE(MatchUserPattern(bars, 1, shared).has_value());
    EXPECT_FALSE(MatchUserPattern(bars, 0, shared).has_value());
    EXPECT_EQ(shared.UserPatternBarCodes[0], QStringLiteral("x"));
    EXPECT_EQ(shared.CandleComparePrices[0], 0.0);
}

TEST(UserPatternStore, LoadsTheGridInStoredOrderAndEmptiesIt)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    TextGrid grid;
    grid.setMaxRows(4);
    LoadPatternGrid(db, grid);
    EXPECT_EQ(grid.maxRows(), 0);

    InsertUserPattern(db, {QStringLiteral("00001"), QStringLiteral("1L12S23E0211113131111"), QStringLiteral("O'Neil型"),
                           QStringLiteral("第一行\n第二行"), 10, 20.5, 30});
    InsertUserPattern(db, {QStringLiteral("00002"), QStringLiteral("1S11S11S1222222222222"), QStringLiteral("二"),
                           QString(), 1, 2, 3});
    LoadPatternGrid(db, grid);
    ASSERT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1L12S23E0211113131111"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("O'Neil型"));
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(grid.cell(4, 1), QStringLiteral("10"));
    EXPECT_EQ(grid.cell(5, 1), QStringLiteral("20.5"));
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral("二"));

    DeleteUserPattern(db, QStringLiteral("00001"));
    LoadPatternGrid(db, grid);
    ASSERT_EQ(grid.maxRows(), 1);
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("二"));
}

TEST(UserPatternStore, FailedReadLeavesTheGridAsItWas)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    TextGrid grid(6, 1);
    grid.setCell(2, 1, QStringLiteral("舊"));
    db.exec(QStringLiteral("drop table MyKType"));
    EXPECT_THROW(LoadPatternGrid(db, grid), DbError);
    EXPECT_EQ(grid.maxRows(), 1);
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("舊"));
}

TEST(UserPatternStore, NextKeyComparesKeysAsNumbers)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    EXPECT_EQ(NextKeyValue(db, kHighestPatternKeySql), 1);
    EXPECT_EQ(ZeroPadText(QString::number(NextKeyValue(db, kHighestPatternKeySql)), 5), QStringLiteral("00001"));
    InsertUserPattern(db, {QStringLiteral("00009"), {}, {}, {}, 0, 0, 0});
    EXPECT_EQ(ZeroPadText(QString::number(NextKeyValue(db, kHighestPatternKeySql)), 5), QStringLiteral("00010"));
    InsertUserPattern(db, {QStringLiteral("99999"), {}, {}, {}, 0, 0, 0});
    EXPECT_EQ(NextKeyValue(db, kHighestPatternKeySql), 100000);
    InsertUserPattern(db, {QStringLiteral("100000"), {}, {}, {}, 0, 0, 0});
    EXPECT_EQ(NextKeyValue(db, kHighestPatternKeySql), 100001);  // text order would give "99999" again
    EXPECT_EQ(NextKeyValue(db, QStringLiteral("select KMId from MyKType where 0")), 0);
    EXPECT_THROW(NextKeyValue(db, QStringLiteral("select 'abc'")), std::runtime_error);
}

TEST(UserPatternStore, AddsUnderTheNextKeyAndReadsEveryColumn)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    EXPECT_EQ(AddUserPattern(db, {{}, QStringLiteral("1L12S23E0211113131111"), QStringLiteral("一"), QStringLiteral("甲"),
                                  206, 176, 191}),
              QStringLiteral("00001"));
    EXPECT_EQ(AddUserPattern(db, {{}, QStringLiteral("1S11S11S1222222222222"), QStringLiteral("二"), {}, 1, 2, 3}),
              QStringLiteral("00002"));
    const std::vector<UserPatternRow> rows = ReadUserPatterns(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].KMId, QStringLiteral("00001"));
    EXPECT_EQ(rows[0].KTypeId, QStringLiteral("1L12S23E0211113131111"));
    EXPECT_EQ(rows[0].KContent, QStringLiteral("甲"));
    EXPECT_EQ(rows[0].K2Top, 176);
    EXPECT_EQ(rows[1].KTypeName, QStringLiteral("二"));
}

TEST(UserPatternStore, ReplacingIsOneStepThatAFailureUndoes)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    AddUserPattern(db, {{}, QStringLiteral("1L12S23E0211113131111"), QStringLiteral("舊"), {}, 1, 2, 3});
    AddUserPattern(db, {{}, QStringLiteral("1S11S11S1222222222222"), QStringLiteral("別"), {}, 1, 2, 3});
    EXPECT_EQ(ReplaceUserPattern(db, QStringLiteral("00001"),
                                 {{}, QStringLiteral("1M11S11S1222222222222"), QStringLiteral("新"), {}, 4, 5, 6}),
              QStringLiteral("00003"));
    std::vector<UserPatternRow> rows = ReadUserPatterns(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].KTypeName, QStringLiteral("別"));
    EXPECT_EQ(rows[1].KTypeName, QStringLiteral("新"));
    EXPECT_EQ(rows[1].KMId, QStringLiteral("00003"));

    // The insert is refused after the delete ran: the old row is back.
    db.exec(QStringLiteral("create trigger refuse before insert on MyKType when new.KTypeName = '壞' "
                           "begin select raise(abort, 'refused'); end"));
    EXPECT_THROW(ReplaceUserPattern(db, QStringLiteral("00003"), {{}, QStringLiteral("x"), QStringLiteral("壞"), {}, 0, 0, 0}),
                 DbError);
    rows = ReadUserPatterns(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].KMId, QStringLiteral("00003"));
    EXPECT_EQ(rows[1].KTypeName, QStringLiteral("新"));
    EXPECT_THROW(AddUserPattern(db, {{}, QStringLiteral("x"), QStringLiteral("壞"), {}, 0, 0, 0}), DbError);
    EXPECT_EQ(ReadUserPatterns(db).size(), 2u);
}

TEST(UserPatternStore, ZeroPadText)
{
    EXPECT_EQ(ZeroPadText(QStringLiteral("7"), 5), QStringLiteral("00007"));
    EXPECT_EQ(ZeroPadText(QStringLiteral("12345"), 5), QStringLiteral("12345"));
    EXPECT_EQ(ZeroPadText(QStringLiteral("123456"), 5), QStringLiteral("123456"));
}

}  // namespace
