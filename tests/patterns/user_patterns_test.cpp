/*
 * Tests the user candle-pattern code: a key built from three bars, its lookup in a two-column
 * pattern grid, and the MyKType table that stores patterns under text keys. matchUserPattern
 * writes per-bar codes and compare prices into a Tfmstk998 slice. It returns the name of the first
 * grid row whose key matches, the text "無" when none does, and nothing when there are too few
 * bars. Adding a pattern takes the key NextKeyValue derives from the stored keys. Replacing is a
 * delete plus an insert that a failure undoes as a whole.
 */
#include "patterns/user_patterns.h"
#include "platform/text_grid.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/patterns/bar_fixture.h"
#include "tests/support/test_workdir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace {

TEST(UserPatternKey, WorkedKey)
{
    Tfmstk998 shared;
    // Bar 1 rises 9.50 to 10.00, bar 2 falls 10.20 to 10.00, bar 3 opens and closes at 10.10.
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    shared.PatternGrid.setMaxCols(6);
    // The grid has no rows, so nothing matches and the no-match text comes back, yet the slice is
    // still filled.
    ASSERT_EQ(matchUserPattern(bars, 2, shared.userPatternSlice()), QStringLiteral("無"));
    EXPECT_EQ(shared.UserPatternBarCodes[0], QStringLiteral("1L1"));
    EXPECT_EQ(shared.UserPatternBarCodes[1], QStringLiteral("2S2"));
    EXPECT_EQ(shared.UserPatternBarCodes[2], QStringLiteral("3E0"));
    // The twelve digits after the three bar codes compare bars 1-2, then 2-3, then 1-3, four
    // digits each: close-close, open-close, close-open, open-open. For bars 1-2, close 10.00
    // equals close 10.00, giving 2, and open 9.50 is below close 10.00, giving 1; the first group
    // is 2111.
    EXPECT_EQ(CandleCompareCode(shared.userPatternSlice()), QStringLiteral("1L12S23E0211113131111"));
}

// One row of the BarCode table: a bar's open and close and the code expected for it.
struct BarCodeCase {
    double open, close;
    const char* code;
};
class BarCodes : public testing::TestWithParam<BarCodeCase> {};
TEST_P(BarCodes, GradesTheBodyAgainstTheLimit)
{
    // The first argument is the bar's place and becomes the first digit. The letter grades the
    // body against the limit, and the last digit is 1 for a rise, 2 for a fall and 0 for E. For
    // example, 10.25 to 10.00 has a body of 0.25, between 0.2333 and 0.4667, so M, falling: 2M2.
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
    // Prices are C1, C2, C3, O1, O2, O3; equal prices make every digit 2, and an earlier bar below
    // a later one gives 1.
    EXPECT_EQ(KTypeId(codes, {1, 1, 1, 1, 1, 1}), QStringLiteral("1S12S13S1222222222222"));
    EXPECT_EQ(KTypeId(codes, {1, 2, 3, 1, 2, 3}), QStringLiteral("1S12S13S1111111111111"));
    // Reversing the order makes every digit 3. In the case below, the groups read 1311, 1333,
    // 1333; for example O1 = 8 is above C2 = 6, giving 3 as the second digit.
    EXPECT_EQ(KTypeId(codes, {3, 2, 1, 3, 2, 1}), QStringLiteral("1S12S13S1333333333333"));
    // C1, C2, C3, O1, O2, O3 = 5, 6, 7, 8, 9, 4
    EXPECT_EQ(KTypeId(codes, {5, 6, 7, 8, 9, 4}), QStringLiteral("1S12S13S1131113331333"));
}

// The worked bars against a pattern grid of (key, name) rows.
class UserPatternRows : public testing::Test {
protected:
    // Fills the grid from row 1, one row per pair, with the key in column 1 and the name in column
    // 2, and sizes it to exactly the given rows.
    void store(std::initializer_list<std::pair<QString, QString>> rows)
    {
        TextGrid& g = shared.PatternGrid;
        g.setMaxCols(6);
        g.setMaxRows(static_cast<int>(rows.size()));
        int row = 0;
        for (const auto& [key, name] : rows) {
            g.setCell(1, ++row, key);
            g.setCell(2, row, name);
        }
    }
    // Index 2 is the last bar, so the key covers all three worked bars.
    std::optional<QString> found() { return matchUserPattern(bars, 2, shared.userPatternSlice()); }
    Tfmstk998 shared;
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    const QString worked = QStringLiteral("1L12S23E0211113131111");
};

TEST_F(UserPatternRows, MatchesTheFirstRowWithTheKeyAndTreatsNoNameAsNoMatch)
{
    // Only an exact key matches, so row 1 is passed over; row 2 then wins over the identical row
    // 3.
    store({{QStringLiteral("1L12S23E0211113131112"), QStringLiteral("近似")},  // nearest neighbour: last digit differs
           {worked, QStringLiteral("我的型態")},
           {worked, QStringLiteral("後一筆")}});
    EXPECT_EQ(found(), QStringLiteral("我的型態"));
    // A row named "無" gives the same text as no match, and row 3 with the same key is not tried
    // instead.
    shared.PatternGrid.setCell(2, 2, QStringLiteral("無"));
    EXPECT_EQ(found(), QStringLiteral("無"));
}

TEST_F(UserPatternRows, APatternWithoutANameIsSkipped)
{
    // An empty name and a blank one are both skipped, and matching goes on to later rows.
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        store({{worked, blank}, {worked, QString()}});
        EXPECT_EQ(found(), QStringLiteral("無"));
        store({{worked, blank}, {worked, QStringLiteral("有名")}});
        EXPECT_EQ(found(), QStringLiteral("有名"));
    }
}

TEST(UserPatternKey, TooFewBarsStoreNothing)
{
    Tfmstk998 shared;
    // Marker texts show whether a short call writes anything.
    shared.UserPatternBarCodes = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}});
    // With only two bars, neither index 1 nor index 0 has three bars to key, so the result is
    // empty and the slice is not touched.
    EXPECT_FALSE(matchUserPattern(bars, 1, shared.userPatternSlice()).has_value());
    EXPECT_FALSE(matchUserPattern(bars, 0, shared.userPatternSlice()).has_value());
    EXPECT_EQ(shared.UserPatternBarCodes[0], QStringLiteral("x"));
    EXPECT_EQ(shared.CandleComparePrices[0], 0.0);
}

TEST(UserPatternStore, LoadsTheGridInStoredOrderAndEmptiesIt)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    TextGrid grid;
    grid.setMaxRows(4);
    // An empty table loads as no rows, even over a grid that had four.
    LoadPatternGrid(db, grid);
    EXPECT_EQ(grid.maxRows(), 0);

    insertUserPattern(db, {QStringLiteral("00001"), QStringLiteral("1L12S23E0211113131111"), QStringLiteral("O'Neil型"),
                           QStringLiteral("第一行\n第二行"), 10, 20.5, 30});
    insertUserPattern(db, {QStringLiteral("00002"), QStringLiteral("1S11S11S1222222222222"), QStringLiteral("二"),
                           QString(), 1, 2, 3});
    LoadPatternGrid(db, grid);
    ASSERT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1L12S23E0211113131111"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("O'Neil型"));
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("第一行\n第二行"));
    // Numbers come back as text, 20.5 keeping its decimals; the content's line break is kept as
    // well.
    EXPECT_EQ(grid.cell(4, 1), QStringLiteral("10"));
    EXPECT_EQ(grid.cell(5, 1), QStringLiteral("20.5"));
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral("二"));

    deleteUserPattern(db, QStringLiteral("00001"));
    LoadPatternGrid(db, grid);
    // Rows follow the stored order, so after the delete the second pattern moves up to row 1.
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
    // The read fails on the missing table, and the grid keeps its row count and its old cell.
    EXPECT_THROW(LoadPatternGrid(db, grid), DbError);
    EXPECT_EQ(grid.maxRows(), 1);
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("舊"));
}

// The stored key texts, the expected next key (empty when none is left), and how many texts were
// not counted.
struct NextKeyCase {
    QStringList stored;
    std::optional<qint64> next;
    int skipped;
};
class NextKeys : public testing::TestWithParam<NextKeyCase> {};
TEST_P(NextKeys, FollowTheLargestWholeNumberFromOne)
{
    const NextKeyCase& c = GetParam();
    // Value is one past the largest key read as a whole number of at least 1; Skipped counts the
    // texts that were not read so.
    const NextKey next = NextKeyValue(c.stored);
    EXPECT_EQ(next.Value, c.next) << c.stored.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(next.Skipped, c.skipped) << c.stored.join(QLatin1Char('|')).toStdString();
}
// The largest qint64, the last key NextKeyValue can hand out.
const qint64 kLargest = std::numeric_limits<qint64>::max();
INSTANTIATE_TEST_SUITE_P(Table, NextKeys,
                         testing::Values(NextKeyCase{{}, 1, 0}, NextKeyCase{{"00009"}, 10, 0},
                                         // Numbers, not texts: text order would give "99999" again.
                                         NextKeyCase{{"99999", "100000"}, 100001, 0},
                                         NextKeyCase{{"100000", "99999"}, 100001, 0},
                                         // Past 32 bits.
                                         NextKeyCase{{"00001", "2147483647"}, 2147483648LL, 0},
                                         NextKeyCase{{"99999999999", "00003"}, 100000000000LL, 0},
                                         // Keys that are no whole number from 1 up are skipped.
                                         NextKeyCase{{"-5"}, 1, 1}, NextKeyCase{{"-5", "00002"}, 3, 1},
                                         NextKeyCase{{"abc", "12abc", "+3", "1.5", "0", "00000", "", "１２"}, 1, 8},
                                         NextKeyCase{{" 7 ", "junk"}, 8, 1},
                                         // Past 64 bits is no number this can count; one below the largest still is.
                                         NextKeyCase{{"99999999999999999999", "4"}, 5, 1},
                                         NextKeyCase{{"9223372036854775806"}, kLargest, 0},
                                         // No key is left after the largest.
                                         NextKeyCase{{"9223372036854775807", "1"}, std::nullopt, 0}));

TEST(UserPatternStore, AddsUnderTheNextKeyAndReadsEveryColumn)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    // New keys are zero-padded to five places, so the first is 00001.
    EXPECT_EQ(
        addUserPattern(
            db,
            {{}, QStringLiteral("1L12S23E0211113131111"), QStringLiteral("一"), QStringLiteral("甲"), 206, 176, 191})
            .KMId,
        QStringLiteral("00001"));
    EXPECT_EQ(addUserPattern(db, {{}, QStringLiteral("1S11S11S1222222222222"), QStringLiteral("二"), {}, 1, 2, 3}).KMId,
              QStringLiteral("00002"));
    // Rows come back in stored order with each column filled; KContent and K2Top come from the
    // fourth and sixth fields.
    const std::vector<UserPatternRow> rows = readUserPatterns(db);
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
    ASSERT_EQ(addUserPattern(db, {{}, QStringLiteral("1L12S23E0211113131111"), QStringLiteral("舊"), {}, 1, 2, 3}).KMId,
              QStringLiteral("00001"));
    ASSERT_EQ(addUserPattern(db, {{}, QStringLiteral("1S11S11S1222222222222"), QStringLiteral("別"), {}, 1, 2, 3}).KMId,
              QStringLiteral("00002"));
    // The replacement takes a new key, 00003, rather than the old one, and so moves to the end of
    // the list.
    EXPECT_EQ(replaceUserPattern(db, QStringLiteral("00001"),
                                 {{}, QStringLiteral("1M11S11S1222222222222"), QStringLiteral("新"), {}, 4, 5, 6})
                  .KMId,
              QStringLiteral("00003"));
    std::vector<UserPatternRow> rows = readUserPatterns(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].KTypeName, QStringLiteral("別"));
    EXPECT_EQ(rows[1].KTypeName, QStringLiteral("新"));
    EXPECT_EQ(rows[1].KMId, QStringLiteral("00003"));

    // The insert is refused after the delete ran: the old row is back.
    db.exec(QStringLiteral("create trigger refuse before insert on MyKType when new.KTypeName = '壞' "
                           "begin select raise(abort, 'refused'); end"));
    // A trigger refuses the insert; since the delete already ran, the row coming back shows both
    // steps are undone together.
    EXPECT_THROW(
        replaceUserPattern(db, QStringLiteral("00003"), {{}, QStringLiteral("x"), QStringLiteral("壞"), {}, 0, 0, 0}),
        DbError);
    rows = readUserPatterns(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].KMId, QStringLiteral("00003"));
    EXPECT_EQ(rows[1].KTypeName, QStringLiteral("新"));
    // The same refusal in a plain add stores nothing.
    EXPECT_THROW(addUserPattern(db, {{}, QStringLiteral("x"), QStringLiteral("壞"), {}, 0, 0, 0}), DbError);
    EXPECT_EQ(readUserPatterns(db).size(), 2u);
}

// A stored key past 32 bits: every new pattern gets a key of its own, and
// deleting one deletes only that one.
TEST(UserPatternStore, KeysPastThirtyTwoBitsStayApart)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    insertUserPattern(db, {QStringLiteral("2147483647"), QStringLiteral("x"), QStringLiteral("舊"), {}, 0, 0, 0});
    // A key that is no number is skipped when the next key is found, which is what SkippedKeys
    // counts.
    insertUserPattern(db, {QStringLiteral("壞鍵"), QStringLiteral("x"), QStringLiteral("怪"), {}, 0, 0, 0});
    const StoredPattern first = addUserPattern(db, {{}, QStringLiteral("x"), QStringLiteral("一"), {}, 0, 0, 0});
    const StoredPattern second = addUserPattern(db, {{}, QStringLiteral("x"), QStringLiteral("二"), {}, 0, 0, 0});
    // Keys of more than five digits are not padded and keep every digit.
    EXPECT_EQ(first.KMId, QStringLiteral("2147483648"));
    EXPECT_EQ(first.SkippedKeys, 1);
    EXPECT_EQ(second.KMId, QStringLiteral("2147483649"));
    deleteUserPattern(db, first.KMId);
    const std::vector<UserPatternRow> rows = readUserPatterns(db);
    // Only the deleted pattern is gone: the old row, the odd key's row and the second add remain.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].KTypeName, QStringLiteral("二"));
}

TEST(UserPatternStore, RefusesAnAddOnlyWhenNoKeyIsLeft)
{
    TestWorkdir dir;
    Database db(dir.file(QString::fromLatin1(kDatabaseFile)));
    insertUserPattern(db,
                      {QStringLiteral("9223372036854775806"), QStringLiteral("x"), QStringLiteral("舊"), {}, 0, 0, 0});
    // One below the largest stored key still gives a key, the largest itself.
    EXPECT_EQ(addUserPattern(db, {{}, QStringLiteral("x"), QStringLiteral("末"), {}, 0, 0, 0}).KMId,
              QStringLiteral("9223372036854775807"));
    try {
        const StoredPattern stored = addUserPattern(db, {{}, QStringLiteral("x"), QStringLiteral("多"), {}, 0, 0, 0});
        ADD_FAILURE() << "an add with no key left stored " << stored.KMId.toStdString();
    } catch (const std::runtime_error& e) {
        // With no key left, the add throws a runtime_error whose text carries "無法再新增", and nothing
        // is stored.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("無法再新增"))) << e.what();
    }
    // A change with no key left keeps the old row.
    EXPECT_THROW(replaceUserPattern(db, QStringLiteral("9223372036854775806"),
                                    {{}, QStringLiteral("y"), QStringLiteral("改"), {}, 0, 0, 0}),
                 std::runtime_error);
    const std::vector<UserPatternRow> rows = readUserPatterns(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].KTypeName, QStringLiteral("舊"));
    EXPECT_EQ(rows[1].KTypeName, QStringLiteral("末"));
}

TEST(UserPatternStore, ZeroPadText)
{
    // Pads with zeros on the left to the given width and never cuts a longer text.
    EXPECT_EQ(ZeroPadText(QStringLiteral("7"), 5), QStringLiteral("00007"));
    EXPECT_EQ(ZeroPadText(QStringLiteral("12345"), 5), QStringLiteral("12345"));
    EXPECT_EQ(ZeroPadText(QStringLiteral("123456"), 5), QStringLiteral("123456"));
}

}  // namespace
