#include "fm_fn_db.h"
#include "security_lists.h"
#include "test_workdir.h"

#include <gtest/gtest.h>

namespace {

QStringList codes(const std::vector<ListedName>& names)
{
    QStringList list;
    for (const ListedName& n : names) list << n.Code;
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
    const std::vector<ListedName> stored = readIndustries(db, ListOrder::Stored);
    const std::vector<ListedName> byCode = readIndustries(db, ListOrder::ByCode);
    ASSERT_EQ(stored.size(), byCode.size());
    EXPECT_EQ(stored.back().Code, "10");
    EXPECT_EQ(stored.back().Name, "(10)其他類");
    EXPECT_EQ(byCode.front().Code, "10");
    EXPECT_EQ(byCode.back().Name, "(SF)自選");
}

TEST_F(SecurityLists, SecuritiesInCodeOrderTrimmedAndFoundByCodeOrExactName)
{
    const std::vector<ListedName> all = readSecurities(db);
    EXPECT_EQ(codes(all), QStringList({"1101", "1102", "2303", "2330"}));
    EXPECT_EQ(all.back().Name, "台積電");

    struct Case {
        const char* code;
        bool listed;
    };
    for (const Case& c : {Case{"2330", true}, Case{"2331", false}, Case{"1101", false}, Case{"' or '1'='1", false}})
        EXPECT_EQ(isListedSecurity(db, QString::fromUtf8(c.code)), c.listed) << c.code;

    // The first stored of two equal names; a part of a name finds nothing.
    EXPECT_EQ(findSecurityByName(db, QStringLiteral("台積電"))->Code, "2303");
    EXPECT_EQ(findSecurityByName(db, QStringLiteral("O'Neil"))->Code, "1102");
    EXPECT_FALSE(findSecurityByName(db, QStringLiteral("台積")));
}

TEST_F(SecurityLists, TheWatchListIsReadWrittenAndEmptied)
{
    EXPECT_EQ(codes(readWatchList(db, ListOrder::Stored)), QStringList({"2330", "1101"}));
    EXPECT_EQ(codes(readWatchList(db, ListOrder::ByCode)), QStringList({"1101", "2330"}));
    EXPECT_EQ(readWatchList(db, ListOrder::Stored).front().Name, "台積電");

    EXPECT_FALSE(isInWatchList(db, QStringLiteral("1102")));
    addToWatchList(db, QStringLiteral("1102"), QStringLiteral("O'Neil"));
    EXPECT_TRUE(isInWatchList(db, QStringLiteral("1102")));
    EXPECT_EQ(readWatchList(db, ListOrder::Stored).back().Name, "O'Neil");
    removeFromWatchList(db, QStringLiteral("2330"));
    EXPECT_EQ(codes(readWatchList(db, ListOrder::Stored)), QStringList({"1101", "1102"}));
}

}  // namespace
