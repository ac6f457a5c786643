/*
 * Tests that ReadBuySellZones puts each indtrBS row into the zone one below its IdNo, so IdNo 2
 * fills zones[1]. With ReadBuySellZones a missing row leaves zero. With LoadBuySellZones the zone
 * keeps whatever the record already held.
 */
#include "buy_sell_zones.h"
#include "fm_fn_db.h"
#include "test_workdir.h"

#include <gtest/gtest.h>

TEST(BuySellZones, ReadsEachRowIntoTheZoneOfItsIdNo)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    // Changes one stored row so its values can be told apart from the shipped ones.
    db.ADOQuery2.setSql(QStringLiteral("update indtrBS set HP=?, MP2=?, MP1=?, LP=? where IdNo=2"), {85.5, 65, 35, 15});
    db.ADOQuery2.execSql();
    db.ADOQuery2.setSql(QStringLiteral("insert into indtrBS values (7, 'extra', 1, 2, 3, 4)"));
    db.ADOQuery2.execSql();

    const BuySellZones zones = ReadBuySellZones(db.ADOQuery1);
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
    db.ADOQuery2.setSql(QStringLiteral("delete from indtrBS where IdNo=4"));
    db.ADOQuery2.execSql();
    const BuySellZones zones = ReadBuySellZones(db.ADOQuery1);
    EXPECT_EQ(zones[3].HP, 0);
    EXPECT_EQ(zones[2].HP, 80);
}

TEST(BuySellZones, LoadingKeepsTheValuesOfAZoneWhoseRowIsMissing)
{
    TestWorkdir dir;
    TfmFnDb db(QString::fromLatin1(kDatabaseFile));
    db.ADOQuery2.setSql(QStringLiteral("delete from indtrBS where IdNo=4"));
    db.ADOQuery2.execSql();
    // A row with IdNo 0 must not disturb zones[0], which still gets HP 80 from IdNo 1.
    db.ADOQuery2.setSql(QStringLiteral("insert into indtrBS values (0, 'extra', 1, 2, 3, 4)"));
    db.ADOQuery2.execSql();
    // Prefilled so the test can tell kept values from replaced ones.
    BuySellZones zones{};
    zones[3] = {70, 45, 55, 30};
    zones[1] = {1, 2, 3, 4};
    LoadBuySellZones(db.ADOQuery1, zones);
    EXPECT_EQ(zones[3].HP, 70);
    EXPECT_EQ(zones[3].LP, 30);
    EXPECT_EQ(zones[1].HP, 80);  // a stored row replaces what the record held
    EXPECT_EQ(zones[1].MP1, 40);
    EXPECT_EQ(zones[0].HP, 80);
}
