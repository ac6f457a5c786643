/*
 * Tests how the six buy/sell zones stored in the indtrBS table are read, loaded and written,
 * opening the shipped database file while a TestWorkdir is alive. Each test changes rows with SQL
 * through a Query, then checks readStoredZones (zones plus per-zone stored flags, refused-row
 * messages and a missing-table flag), LoadBuySellZones (which overwrites only zones with a usable
 * row) or writeBuySellZones. Zone index i holds the row whose IdNo is i + 1.
 */
#include "indicators/buy_sell_zones.h"
#include "store/fm_fn_db.h"
#include "tests/support/test_workdir.h"

#include <gtest/gtest.h>

TEST(BuySellZones, ReadsEachRowIntoTheZoneOfItsIdNo)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    Query query(db.ADOConnection1);
    // Only the IdNo 2 row changes, so zones[1] shows the new limits while zones 0 and 5 keep their
    // shipped values; the IdNo 7 row inserted next has no zone and must disturb none.
    query.setSql(QStringLiteral("update indtrBS set HP=?, MP2=?, MP1=?, LP=? where IdNo=2"), {85.5, 65, 35, 15});
    query.execSql();
    query.setSql(QStringLiteral("insert into indtrBS values (7, 'extra', 1, 2, 3, 4)"));
    query.execSql();

    const BuySellZones zones = readStoredZones(db.ADOConnection1).zones;
    EXPECT_EQ(zones[1].HP, 85.5);
    EXPECT_EQ(zones[1].MP2, 65);
    EXPECT_EQ(zones[1].MP1, 35);
    EXPECT_EQ(zones[1].LP, 15);
    EXPECT_EQ(zones[5].HP, 5);  // BIAS keeps its shipped limits
    EXPECT_EQ(zones[5].LP, -4.5);
    EXPECT_EQ(zones[0].MP2, 60);
}

TEST(BuySellZones, AMissingRowLeavesItsZoneAtZero)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    Query query(db.ADOConnection1);
    query.setSql(QStringLiteral("delete from indtrBS where IdNo=4"));
    query.execSql();
    const BuySellZones zones = readStoredZones(db.ADOConnection1).zones;
    // readStoredZones leaves a zone with no row at zero rather than at its defaults, so zones[3]
    // reads 0 while zones[2] keeps its stored 80.
    EXPECT_EQ(zones[3].HP, 0);
    EXPECT_EQ(zones[2].HP, 80);
}

TEST(BuySellZones, LoadingKeepsTheValuesOfAZoneWhoseRowIsMissing)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    Query query(db.ADOConnection1);
    query.setSql(QStringLiteral("delete from indtrBS where IdNo=4"));
    query.execSql();
    // An IdNo 0 row names no zone either, so zone 0 still shows its shipped HP of 80.
    query.setSql(QStringLiteral("insert into indtrBS values (0, 'extra', 1, 2, 3, 4)"));
    query.execSql();
    BuySellZones zones{};
    zones[3] = {70, 45, 55, 30};
    zones[1] = {1, 2, 3, 4};
    // After the delete, zones[3] has no row, so its preset 70 and 30 survive; zones[1] is replaced
    // by the shipped IdNo 2 row.
    LoadBuySellZones(db.ADOConnection1, zones);
    EXPECT_EQ(zones[3].HP, 70);
    EXPECT_EQ(zones[3].LP, 30);
    EXPECT_EQ(zones[1].HP, 80);  // a stored row replaces what the record held
    EXPECT_EQ(zones[1].MP1, 40);
    EXPECT_EQ(zones[0].HP, 80);
}

namespace {

// The shipped database with one statement run on it.
class StoredZoneRows : public ::testing::Test {
protected:
    void run(const QString& sql, const QVariantList& values = {})
    {
        Query query(db.ADOConnection1);
        query.setSql(sql, values);
        query.execSql();
    }
    // The first column of every row a read gives.
    QStringList column(const QString& sql)
    {
        QStringList out;
        Query q(db.ADOConnection1);
        q.setSql(sql);
        for (q.open(); !q.eof(); q.next()) out << q.firstText();
        q.close();
        return out;
    }
    QStringList rows()
    {
        // Ordering by rowid after IdNo fixes the order of rows that share an IdNo. Concatenating
        // the limits as text makes a stored real 90 read as 90.0.
        return column(QStringLiteral(
            "select IdNo||':'||IdName||':'||HP||','||MP2||','||MP1||','||LP from indtrBS order by IdNo, rowid"));
    }

    TestWorkdir dir;
    TfmFnDb db{QString::fromLatin1(kDatabaseFile)};
};

struct RefusedLimit {
    int idNo;
    const char* column;
    QVariant stored;
    const char* named;  // the indicator and the limit the message names
};

class RefusedZoneRow : public StoredZoneRows, public ::testing::WithParamInterface<RefusedLimit> {};

// A limit that is no number refuses its row: the zone takes its default limits
// (not 0, not the number the text starts with) and the reading names the row.
TEST_P(RefusedZoneRow, TakesTheDefaultsAndIsNamed)
{
    const RefusedLimit c = GetParam();
    // With every row at 70/55/45/30 first, the refused zone can only equal its defaults by taking
    // them, and every other zone can be checked against HP 70.
    run(QStringLiteral("update indtrBS set HP=70, MP2=55, MP1=45, LP=30"));
    run(QStringLiteral("update indtrBS set %1=? where IdNo=?").arg(QLatin1String(c.column)), {c.stored, c.idNo});
    const StoredZones stored = readStoredZones(db.ADOConnection1);
    const std::size_t zone = static_cast<std::size_t>(c.idNo) - 1;
    const tBuySellZone& expected = kBuySellZoneInfo[zone].defaults;
    // stored stays true for a refused row: the row exists, only its limits were replaced by the
    // defaults.
    EXPECT_TRUE(stored.stored[zone]);
    EXPECT_EQ(stored.zones[zone].HP, expected.HP);
    EXPECT_EQ(stored.zones[zone].MP1, expected.MP1);
    EXPECT_EQ(stored.zones[zone].MP2, expected.MP2);
    EXPECT_EQ(stored.zones[zone].LP, expected.LP);
    ASSERT_EQ(stored.refused.size(), 1);
    EXPECT_TRUE(stored.refused.front().contains(QString::fromUtf8(c.named))) << stored.refused.front().toStdString();
    EXPECT_EQ(zoneReadingProblem(stored), stored.refused.front());
    // The other rows are read as stored.
    for (std::size_t other = 0; other < 6; ++other)
        if (other != zone) {
            EXPECT_EQ(stored.zones[other].HP, 70) << other;
        }

    // The shared records take the defaults too, whatever they held.
    BuySellZones shared{};
    shared[zone] = {1, 2, 3, 4};
    LoadBuySellZones(db.ADOConnection1, shared);
    EXPECT_EQ(shared[zone].HP, expected.HP);
    EXPECT_EQ(shared[zone].LP, expected.LP);
}

// The cases are plain text, a NULL, a comma decimal and a number beyond double range; the last
// checks only the indicator and limit, not a quoted value.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedZoneRow,
                         ::testing::Values(RefusedLimit{2, "HP", QStringLiteral("abc"), "KD指標的買超區(HP)「abc」"},
                                           RefusedLimit{4, "MP1", QVariant(), "RSI的盤整區下檔(MP1)「」"},
                                           RefusedLimit{6, "LP", QStringLiteral("85,5"), "乖離率的賣超區(LP)「85,5」"},
                                           RefusedLimit{5, "MP2", QStringLiteral("1e999"),
                                                        "威廉指標的盤整區上檔(MP2)"}));

TEST_F(StoredZoneRows, SeveralRefusedRowsAreNamedInOneText)
{
    run(QStringLiteral("update indtrBS set HP='x' where IdNo in (1, 3)"));
    const QString problem = zoneReadingProblem(readStoredZones(db.ADOConnection1));
    // Two refused rows give one text with a single line break between their entries.
    EXPECT_EQ(problem.count(QLatin1Char('\n')), 1) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("MACD的買超區"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("MTM動量指標的買超區"))) << problem.toStdString();
}

TEST_F(StoredZoneRows, AStoredTextOfAnyLengthIsQuotedShort)
{
    run(QStringLiteral("update indtrBS set LP=? where IdNo=2"), {QString(1000000, QLatin1Char('x'))});
    const QString problem = zoneReadingProblem(readStoredZones(db.ADOConnection1));
    // A million-character value must be cut short in the quote while the message still states its
    // full length.
    EXPECT_LT(problem.size(), 200);
    EXPECT_TRUE(problem.contains(QStringLiteral("共 1000000 字"))) << problem.toStdString();
}

// A fractional IdNo names no zone: it is skipped, not truncated onto the row below.
TEST_F(StoredZoneRows, AFractionalIdNoIsSkipped)
{
    // 2.5 and 6.9 lie between IdNos; truncating them would overwrite zones 1 and 5 with 1, 2, 3, 4
    // and keep HP from being 80 and 5.
    run(QStringLiteral("insert into indtrBS values (2.5, 'KD', 1, 2, 3, 4)"));
    run(QStringLiteral("insert into indtrBS values (6.9, 'BIAS', 1, 2, 3, 4)"));
    const StoredZones stored = readStoredZones(db.ADOConnection1);
    EXPECT_EQ(stored.zones[1].HP, 80);
    EXPECT_EQ(stored.zones[1].LP, 20);
    EXPECT_EQ(stored.zones[5].HP, 5);
    EXPECT_TRUE(stored.refused.isEmpty());
}

TEST_F(StoredZoneRows, WithoutTheTableNoZoneIsStoredAndTheReadingSaysWhatIsMissing)
{
    run(QStringLiteral("drop table indtrBS"));
    const StoredZones stored = readStoredZones(db.ADOConnection1);
    EXPECT_TRUE(stored.tableMissing);
    EXPECT_EQ(stored.stored, (std::array<bool, 6>{}));
    EXPECT_TRUE(zoneReadingProblem(stored).contains(QStringLiteral("indtrBS")));
    BuySellZones shared{};
    shared[2] = {1, 2, 3, 4};
    // With no table, LoadBuySellZones changes nothing, so shared[2] keeps the HP of 1 set above.
    LoadBuySellZones(db.ADOConnection1, shared);
    EXPECT_EQ(shared[2].HP, 1);
}

// Writing stores all six zones: a missing row comes back with the IdName the
// shipped table gives it; a row of no zone is left alone.
TEST_F(StoredZoneRows, WritingInsertsMissingRowsWithTheirNames)
{
    run(QStringLiteral("delete from indtrBS where IdNo in (1, 3, 6)"));
    run(QStringLiteral("insert into indtrBS values (2.5, 'odd', 1, 2, 3, 4)"));
    BuySellZones zones{};
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const double d = static_cast<double>(i);
        // The struct order is HP, MP1, MP2, LP, while rows() prints HP, MP2, MP1, LP: zone 0 =
        // {90, 30, 70, 10} prints as 90.0,70.0,30.0,10.0.
        zones[i] = {90 + d, 30 + d, 70 + d, 10 + d};
    }
    writeBuySellZones(db.ADOConnection1, zones);
    EXPECT_EQ(rows(), QStringList({"1:DIF:90.0,70.0,30.0,10.0", "2:KD:91.0,71.0,31.0,11.0", "2.5:odd:1.0,2.0,3.0,4.0",
                                   "3:MTM:92.0,72.0,32.0,12.0", "4:RSI:93.0,73.0,33.0,13.0", "5:WR:94.0,74.0,34.0,14.0",
                                   "6:BIAS:95.0,75.0,35.0,15.0"}));
}

// The names match the shipped table's.
TEST_F(StoredZoneRows, TheNamesAreThoseOfTheShippedRows)
{
    const QStringList shipped = column(QStringLiteral("select IdName from indtrBS order by IdNo"));
    QStringList ours;
    // kBuySellZoneInfo is walked in zone order, which must match the shipped names ordered by IdNo
    // one for one.
    for (const BuySellZoneInfo& info : kBuySellZoneInfo) ours << QString::fromLatin1(info.idName);
    EXPECT_EQ(ours, shipped);
}

}  // namespace
