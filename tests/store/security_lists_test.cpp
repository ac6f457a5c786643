#include "fm_fn_db.h"
#include "securities.h"
#include "security_lists.h"
#include "test_workdir.h"

#include <gtest/gtest.h>

namespace {

QStringList codes(const std::vector<Security>& names)
{
    QStringList list;
    for (const Security& n : names) list << n.Code;
    return list;
}

class SecurityLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored out of code order, with blanks around some codes and names.
        db.exec(QStringLiteral("insert into 證券別 values ('2330', ' 台積電 ', '1'), ('1101 ', '台泥', '1'), "
                               "('2303', '台積電', '1'), ('1102', 'O''Neil', '1')"));
        db.exec(QStringLiteral("insert into 自選 values ('2330', '台積電 '), (' 1101', '台泥')"));
    }

    TestWorkdir dir;
    TfmFnDb module{QString::fromLatin1(kDatabaseFile)};
    Database& db = module.ADOConnection1;
};

TEST_F(SecurityLists, IndustriesComeAsStoredOrByCode)
{
    db.exec(QStringLiteral("insert into 產業別 values ('10', '(10)其他類')"));  // stored last, ordered first
    const std::vector<Industry> stored = ReadIndustries(db, ListOrder::Stored);
    const std::vector<Industry> byCode = ReadIndustries(db, ListOrder::ByCode);
    ASSERT_EQ(stored.size(), byCode.size());
    EXPECT_EQ(stored.back().Code, "10");
    EXPECT_EQ(stored.back().Name, "(10)其他類");
    EXPECT_EQ(byCode.front().Code, "10");
    EXPECT_EQ(byCode.back().Name, "(SF)自選");
}

TEST_F(SecurityLists, SecuritiesInCodeOrderTrimmedAndFoundByExactName)
{
    const std::vector<Security> all = ReadSecurities(db);
    EXPECT_EQ(codes(all), QStringList({"1101", "1102", "2303", "2330"}));
    EXPECT_EQ(all.back().Name, "台積電");

    // The first stored of two equal names; a part of a name finds nothing.
    EXPECT_EQ(FindSecurityByName(db, QStringLiteral("台積電"))->Code, "2303");
    EXPECT_EQ(FindSecurityByName(db, QStringLiteral("O'Neil"))->Code, "1102");
    EXPECT_FALSE(FindSecurityByName(db, QStringLiteral("台積")));
}

TEST_F(SecurityLists, TheWatchListIsReadWrittenAndEmptied)
{
    EXPECT_EQ(codes(ReadWatchList(db, ListOrder::Stored)), QStringList({"2330", "1101"}));
    EXPECT_EQ(codes(ReadWatchList(db, ListOrder::ByCode)), QStringList({"1101", "2330"}));
    EXPECT_EQ(ReadWatchList(db, ListOrder::Stored).front().Name, "台積電");

    EXPECT_FALSE(IsInWatchList(db, QStringLiteral("1102")));
    AddToWatchList(db, QStringLiteral("1102"), QStringLiteral("O'Neil"));
    EXPECT_TRUE(IsInWatchList(db, QStringLiteral("1102")));
    EXPECT_EQ(ReadWatchList(db, ListOrder::Stored).back().Name, "O'Neil");
    RemoveFromWatchList(db, QStringLiteral("2330"));
    EXPECT_EQ(codes(ReadWatchList(db, ListOrder::Stored)), QStringList({"1101", "1102"}));
}

}  // namespace
