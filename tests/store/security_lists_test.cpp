#include "store/fm_fn_db.h"
#include "store/securities.h"
#include "store/security_lists.h"
#include "tests/support/test_workdir.h"

#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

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
    const std::vector<Industry> stored = readIndustries(db, ListOrder::Stored);
    const std::vector<Industry> byCode = readIndustries(db, ListOrder::ByCode);
    ASSERT_EQ(stored.size(), byCode.size());
    EXPECT_EQ(stored.back().Code, "10");
    EXPECT_EQ(stored.back().Name, "(10)其他類");
    EXPECT_EQ(byCode.front().Code, "10");
    EXPECT_EQ(byCode.back().Name, "(SF)自選");
}

TEST_F(SecurityLists, SecuritiesInCodeOrderTrimmedAndFoundByExactName)
{
    const std::vector<Security> all = readSecurities(db);
    EXPECT_EQ(codes(all), QStringList({"1101", "1102", "2303", "2330"}));
    EXPECT_EQ(all.back().Name, "台積電");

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
    addToWatchList(db, {{QStringLiteral("1102"), QStringLiteral("O'Neil")}});
    EXPECT_TRUE(isInWatchList(db, QStringLiteral("1102")));
    EXPECT_EQ(readWatchList(db, ListOrder::Stored).back().Name, "O'Neil");
    removeFromWatchList(db, QStringLiteral("2330"));
    EXPECT_EQ(codes(readWatchList(db, ListOrder::Stored)), QStringList({"1101", "1102"}));
}

// Adding codes already listed passes them over, and a code twice in one add is
// stored once.
TEST_F(SecurityLists, AnAddStoresOnlyTheCodesTheWatchListLacks)
{
    addToWatchList(db, {{"2330", "x"}, {"1102", "O'Neil"}, {"1103", "嘉泥"}, {"1102", "again"}});
    EXPECT_EQ(codes(readWatchList(db, ListOrder::Stored)), QStringList({"2330", "1101", "1102", "1103"}));
    EXPECT_EQ(readWatchList(db, ListOrder::Stored).front().Name, "台積電");
    EXPECT_EQ(readWatchList(db, ListOrder::Stored)[2].Name, "O'Neil");
}

// Another program holds the write lock past the wait: the add fails as a whole with
// the words of a busy database, and adds nothing; afterwards it adds.
TEST_F(SecurityLists, AnAddThatOutwaitsAnotherWriterAddsNothing)
{
    Database other(QString::fromLatin1(kDatabaseFile));
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    sqlite3_busy_timeout(db.handle(), 200);
    try {
        addToWatchList(db, {{"1102", "O'Neil"}, {"1103", "嘉泥"}});
        ADD_FAILURE() << "the lock must stop the add";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isBusy());
        EXPECT_EQ(e.message(), QStringLiteral("資料庫正由另一個程式使用中,等候逾時,這次的作業沒有完成,請稍後再試。"));
    }
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(codes(readWatchList(db, ListOrder::Stored)), QStringList({"2330", "1101"}));
    addToWatchList(db, {{"1102", "O'Neil"}});
    EXPECT_EQ(codes(readWatchList(db, ListOrder::Stored)), QStringList({"2330", "1101", "1102"}));
}

// Two programs adding the same stocks at the same moment, each on its own connection
// and thread: every round ends with each code stored once.
TEST_F(SecurityLists, TwoProgramsAddingTheSameStocksAtOnceStoreEachOnce)
{
    std::vector<Security> entries;
    for (int i = 0; i < 60; ++i) entries.push_back({QString::number(5000 + i), QStringLiteral("股%1").arg(i)});
    const QString path = QFileInfo(QString::fromLatin1(kDatabaseFile)).absoluteFilePath();
    for (int round = 0; round < 25; ++round) {
        db.exec(QStringLiteral("delete from 自選"));
        std::atomic<int> ready{0};
        std::atomic<int> failures{0};
        const auto program = [&] {
            try {
                Database own(path);
                ++ready;
                while (ready.load() < 2) {
                }
                addToWatchList(own, entries);
            } catch (const DbError&) {
                ++failures;
            }
        };
        std::thread first(program);
        std::thread second(program);
        first.join();
        second.join();
        ASSERT_EQ(failures.load(), 0) << round;
        auto count = db.prepare(QStringLiteral("select count(*), count(distinct 股票代號) from 自選"));
        ASSERT_TRUE(count->step());
        ASSERT_EQ(count->integer(0), 60) << "round " << round;
        ASSERT_EQ(count->integer(1), 60) << "round " << round;
        count->reset();
    }
}

}  // namespace
