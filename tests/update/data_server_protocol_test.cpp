#include "tests/support/test_workdir.h"
#include "update/data_server_protocol.h"
#include "update/update_plan.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(HashList, EntriesEndAtEachHashAndTextAfterTheLastIsNone)
{
    struct Case {
        const char* body;
        QStringList entries;
    };
    const Case cases[] = {
        {"202401#202402#", {"202401", "202402"}},
        {"202401#202402", {"202401"}},  // the trailing month has no "#"
        {"202401", {}},
        {"", {}},
        {"  \r\n202401#202402#\r\n  ", {"202401", "202402"}},
        {"a#b#c", {"a", "b"}},
        {"202401##", {"202401", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(dataserver::hashList(c.body), c.entries) << c.body;
}

TEST(ListingLine, NameIsTheLastWordAndFoldersAreDirOrUnixStyle)
{
    struct Case {
        const char* line;
        const char* name;
        bool folder;
    };
    const Case cases[] = {
        {"01-03-24  10:00AM       <DIR>          202401", "202401", true},
        {"01-03-24  10:00AM                 1234 20240103.txt", "20240103.txt", false},
        {"drwxr-xr-x   2 owner group  4096 Jan 03 10:00 202402", "202402", true},
        {"-rw-r--r--   1 owner group  1234 Jan 03 10:00 20240103.txt", "20240103.txt", false},
        {"20240103.txt", "", false},  // no blank: no name
        {"<DIR>", "", true},
        {"01-03-24 <DIR> name with trailing  ", "", true},
    };
    for (const Case& c : cases) {
        const auto e = dataserver::readListingLine(QString::fromLatin1(c.line));
        EXPECT_EQ(e.name, QString::fromLatin1(c.name)) << c.line;
        EXPECT_EQ(e.folder, c.folder) << c.line;
    }
}

TEST(ServerNames, OnlyTheFormsTheServerPromisesPass)
{
    for (const char* month : {"202401", "200212", "201010"}) EXPECT_TRUE(dataserver::isMonth(month)) << month;
    for (const char* bad : {"20241", "202413", "202400", "2024011", "../x", "2024/1", " 202401", "", "202401\n"})
        EXPECT_FALSE(dataserver::isMonth(bad)) << bad;
    for (const char* name : {"20240103.txt", "20021231.txt"}) EXPECT_TRUE(dataserver::isDayFileName(name)) << name;
    for (const char* bad : {"../20240103.txt", "20240103.TXT", "20240103.txt.bak", "2024013.txt", "x20240103.txt",
                            "..\\evil.txt", "20241303.txt", "", "20240103.txt\n"})
        EXPECT_FALSE(dataserver::isDayFileName(bad)) << bad;
}

TEST(ServerNames, UrlsAndPathsAreBuiltAsTheServerExpects)
{
    EXPECT_EQ(dataserver::monthsPageUrl("h:81"), "http://h:81/quorvia/stkyymm.asp");
    EXPECT_EQ(dataserver::monthPageUrl("h", "202401"), "http://h/quorvia/stkyymmdd.asp?gyymm=202401");
    EXPECT_EQ(dataserver::dayFileUrl("h", "202401", "20240103.txt"), "http://h/stkdata1/202401/20240103.txt");
    EXPECT_EQ(dataserver::ftpMonthFolder("202401"), "/stkdata/202401");
    EXPECT_EQ(dataserver::dayFilePath("20240103.txt"), "Doc3/20240103.txt");
}

TEST(KeptMonths, FromTheLastStoredMonthOnAscendingAndBadEntriesSkipped)
{
    QStringList skipped;
    const QStringList months =
        updateplan::keptMonths({"202402", "202312", "bogus", "202401", "202403", "../1"}, 202401, &skipped);
    EXPECT_EQ(months, QStringList({"202401", "202402", "202403"}));
    EXPECT_EQ(skipped, QStringList({"bogus", "../1"}));
}

TEST(IsDateInDb, ComparesTheNameWithoutItsExtension)
{
    const QStringList stored{"20240102", "20240103"};
    EXPECT_TRUE(updateplan::IsDateInDb("20240103.txt", stored));
    EXPECT_FALSE(updateplan::IsDateInDb("20240104.txt", stored));
    EXPECT_FALSE(updateplan::IsDateInDb("", stored));
}

TEST(NewDayFiles, NewerThanTheLastStoredDayInAscendingOrder)
{
    TestWorkdir dir(false);
    for (const char* name : {"20240201.txt", "20240105.txt", "20240108.txt", "20240104.txt", "20231229.txt"})
        dir.write(QStringLiteral("Doc3/") + QString::fromLatin1(name), "x");
    EXPECT_EQ(updateplan::newDayFiles("Doc3", 20240105), QStringList({"20240108.txt", "20240201.txt"}));
    // A day that could not be fetched bounds what may be stored.
    EXPECT_EQ(updateplan::newDayFiles("Doc3", 20240103, 20240108), QStringList({"20240104.txt", "20240105.txt"}));
    dir.write(QStringLiteral("Doc3/notes.txt"), "x");
    EXPECT_THROW(updateplan::newDayFiles("Doc3", 20240105), std::runtime_error);
}

TEST(WriteDayFile, LinesEndWithCrLfAndTheFileIsReplacedWhole)
{
    TestWorkdir dir(false);
    dataserver::writeDayFile("20240103.txt", "2024/01/03#1$1\n1101#1%2^3&1,5*\xa5\x78!\r\nlast");
    EXPECT_EQ(readAll("Doc3/20240103.txt"), QByteArray("2024/01/03#1$1\r\n1101#1%2^3&1,5*\xa5\x78!\r\nlast\r\n"));
    dataserver::writeDayFile("20240103.txt", "short\n");
    EXPECT_EQ(readAll("Doc3/20240103.txt"), QByteArray("short\r\n"));
    EXPECT_EQ(QDir("Doc3").entryList(QDir::Files), QStringList({"20240103.txt"}));
}

TEST(WriteDayFile, AMissingFolderIsAFailureAndWritesNothing)
{
    TestWorkdir dir(false);
    QDir(dir.path()).rmdir("Doc3");
    EXPECT_THROW(dataserver::writeDayFile("20240103.txt", "x\n"), std::runtime_error);
    EXPECT_FALSE(QFile::exists("Doc3/20240103.txt"));
}

}  // namespace
