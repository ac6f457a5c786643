/*
 * Checks the pure helpers the update uses to talk to the data server and plan its work. These
 * parse "#" lists and directory listing lines, validate month and day-file names, build URLs and
 * paths, choose months and day files, write a day file to disk, judge a day file or month folder,
 * and read a file length from an FTP listing line. Most tests are tables of cases, and each
 * assertion streams its input so that a failure names the case.
 */
#include "platform/ftp_client.h"
#include "tests/support/test_workdir.h"
#include "tests/update/file_size_limit.h"
#include "update/data_server_protocol.h"
#include "update/update_plan.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A missing file reads as "<missing>", so a failed comparison tells it apart from an empty file.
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
    // Each entry ends at a "#". Text after the last one is dropped, blanks and line ends around
    // the body are trimmed, and "##" gives an empty entry. Entries are not checked, so "a#b#c"
    // gives a and b.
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
    // The name is the last blank-separated word, so a line without a blank, or one ending in
    // blanks, has none. The DOS "<DIR>" form and the Unix "drwx" form both mark a folder.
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
    // A month is six digits with a month from 01 to 12; blanks, line ends, extra digits and path
    // characters all fail.
    for (const char* month : {"202401", "200212", "201010"}) EXPECT_TRUE(dataserver::isMonth(month)) << month;
    for (const char* bad : {"20241", "202413", "202400", "2024011", "../x", "2024/1", " 202401", "", "202401\n"})
        EXPECT_FALSE(dataserver::isMonth(bad)) << bad;
    // A day-file name is eight digits with a valid month and a lowercase ".txt", with nothing
    // before or after, so no path or backup name passes.
    for (const char* name : {"20240103.txt", "20021231.txt"}) EXPECT_TRUE(dataserver::isDayFileName(name)) << name;
    for (const char* bad : {"../20240103.txt", "20240103.TXT", "20240103.txt.bak", "2024013.txt", "x20240103.txt",
                            "..\\evil.txt", "20241303.txt", "", "20240103.txt\n"})
        EXPECT_FALSE(dataserver::isDayFileName(bad)) << bad;
}

TEST(ServerNames, UrlsAndPathsAreBuiltAsTheServerExpects)
{
    // The host is put in as given, with its port when it has one.
    EXPECT_EQ(dataserver::monthsPageUrl("h:81"), "http://h:81/quorvia/stkyymm.asp");
    EXPECT_EQ(dataserver::monthPageUrl("h", "202401"), "http://h/quorvia/stkyymmdd.asp?gyymm=202401");
    EXPECT_EQ(dataserver::dayFileUrl("h", "202401", "20240103.txt"), "http://h/stkdata1/202401/20240103.txt");
    EXPECT_EQ(dataserver::ftpMonthFolder("202401"), "/stkdata/202401");
    EXPECT_EQ(dataserver::dayFilePath("20240103.txt"), "Doc3/20240103.txt");
}

TEST(KeptMonths, FromTheLastStoredMonthOnAscendingAndBadEntriesSkipped)
{
    QStringList skipped;
    // Months from the last stored one (202401) on come back ascending. 202312 is dropped without
    // being reported, while names that are not months go to skipped in input order.
    const QStringList months =
        updateplan::keptMonths({"202402", "202312", "bogus", "202401", "202403", "../1"}, 202401, &skipped);
    EXPECT_EQ(months, QStringList({"202401", "202402", "202403"}));
    EXPECT_EQ(skipped, QStringList({"bogus", "../1"}));
}

TEST(IsDateInDb, ComparesTheNameWithoutItsExtension)
{
    const QStringList stored{"20240102", "20240103"};
    // The file's name minus ".txt" is looked up, so "20240103.txt" matches "20240103"; an empty
    // name matches nothing.
    EXPECT_TRUE(updateplan::IsDateInDb("20240103.txt", stored));
    EXPECT_FALSE(updateplan::IsDateInDb("20240104.txt", stored));
    EXPECT_FALSE(updateplan::IsDateInDb("", stored));
}

TEST(NewDayFiles, NewerThanTheLastStoredDayInAscendingOrder)
{
    TestWorkdir dir(false);
    for (const char* name : {"20240201.txt", "20240105.txt", "20240108.txt", "20240104.txt", "20231229.txt"})
        dir.write(QStringLiteral("Doc3/") + QString::fromLatin1(name), "x");
    // Only files strictly after 20240105 are kept, sorted: the unsorted files give 20240108 and
    // 20240201, and 20231229 and 20240104 fall away.
    EXPECT_EQ(updateplan::newDayFiles("Doc3", 20240105), QStringList({"20240108.txt", "20240201.txt"}));
    // A day that could not be fetched bounds what may be stored.
    EXPECT_EQ(updateplan::newDayFiles("Doc3", 20240103, 20240108), QStringList({"20240104.txt", "20240105.txt"}));
    dir.write(QStringLiteral("Doc3/notes.txt"), "x");
    // A file in the folder that is not a day file makes the call throw rather than be skipped.
    EXPECT_THROW(updateplan::newDayFiles("Doc3", 20240105), std::runtime_error);
}

TEST(WriteDayFile, LinesEndWithCrLfAndTheFileIsReplacedWhole)
{
    TestWorkdir dir(false);
    // Bare LF ends become CR LF, existing CR LF ends stay, and a last line without an end gets
    // one. Success returns an empty string.
    EXPECT_EQ(dataserver::writeDayFile("20240103.txt", "2024/01/03#1$1\n1101#1%2^3&1,5*\xa5\x78!\r\nlast"), QString());
    EXPECT_EQ(readAll("Doc3/20240103.txt"), QByteArray("2024/01/03#1$1\r\n1101#1%2^3&1,5*\xa5\x78!\r\nlast\r\n"));
    EXPECT_EQ(dataserver::writeDayFile("20240103.txt", "short\n"), QString());
    EXPECT_EQ(readAll("Doc3/20240103.txt"), QByteArray("short\r\n"));
    // After a replace, the day file is the only file in the folder, with no other file beside it.
    EXPECT_EQ(QDir("Doc3").entryList(QDir::Files), QStringList({"20240103.txt"}));
}

TEST(WriteDayFile, AMissingFolderIsAFailureAndWritesNothing)
{
    TestWorkdir dir(false);
    QDir(dir.path()).rmdir("Doc3");
    const QString fault = dataserver::writeDayFile("20240103.txt", "x\n");
    // The fault names the missing folder in native separators.
    EXPECT_TRUE(fault.contains(QDir::toNativeSeparators(dir.file("Doc3")))) << fault.toStdString();
    EXPECT_FALSE(QFile::exists("Doc3/20240103.txt"));
}

// A disk that takes only part of the file (here a file-size limit, as a full disk
// does): the file is not kept, the one it would have replaced stays, and the words
// name the folder.
TEST(WriteDayFile, AFileTheDiskCannotHoldWholeIsNotKept)
{
    TestWorkdir dir(false);
    // The earlier file is 35 bytes, under the 40-byte limit. The new text adds two 19-byte lines
    // for 73 bytes, so the write is cut short.
    const QByteArray earlier = "2024/01/03#1$1\r\n1101#1%2^3&1,5*x!\r\n";
    dir.write("Doc3/20240103.txt", earlier);
    QString fault;
    {
        FileSizeLimit fullDisk(40);
        fault = dataserver::writeDayFile("20240103.txt", earlier + "1102#1%2^3&1,5*y!\r\n1103#1%2^3&1,5*z!\r\n");
    }
    EXPECT_TRUE(fault.contains(QDir::toNativeSeparators(dir.file("Doc3")))) << fault.toStdString();
    EXPECT_TRUE(fault.contains(QStringLiteral("磁碟"))) << fault.toStdString();
    EXPECT_TRUE(fault.startsWith(QStringLiteral("無法完整寫入資料夾"))) << fault.toStdString();
    EXPECT_EQ(readAll("Doc3/20240103.txt"), earlier);
    // Hidden files are listed too, so this shows that no partial file is left beside the kept one.
    EXPECT_EQ(QDir("Doc3").entryList(QDir::Files | QDir::Hidden), QStringList({"20240103.txt"}));
}

// A day file is the day it is named for, every line of it converting, with the
// weighted index's price and each security on one line.
TEST(DayFileFault, AFileIsTheDayItIsNamedForWithTheIndexAndEachSecurityOnce)
{
    struct Case {
        const char* body;
        const char* words;  // empty for a day file
    };
    // An empty expected text means the body must pass; otherwise the fault must contain that text.
    // The header date may be written with or without slashes, lines may end in LF or CR LF, and
    // the index line may stand anywhere. A 1000 line whose prices are all 0 counts as no index.
    const Case cases[] = {
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n", ""},
        {"20240108#2$1\n1101#1%1^1&1,1*x!\n1000#1%0^0&0,0*x!", ""},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n1101#2%2^2&2,2*x!\r\n",
         "資料伺服器傳來的日資料檔第 3 行與第 4 行都是代號「1101」的資料,一個日資料檔中每檔證券只能有一行"},
        {"2024/01/08#2$1\r\n1101#1%1^1&1,1*x!\r\n1000#1%1^1&1,1*x!\r\n1101#0%0^0&0,0*x!\r\n",
         "第 2 行與第 4 行都是代號「1101」"},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1102#1%1^1&1,1*x!\r\n1000#1%1^1&1,1*x!\r\n",
         "第 2 行與第 4 行都是代號「1000」"},
        // Codes compared as the store names tables, letters without regard to case.
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n0050A#1%1^1&1,1*x!\r\n0050a#0%0^0&0,0*x!\r\n",
         "第 3 行的代號「0050A」與第 4 "
         "行的代號「0050a」是同一檔證券(代號不分英文大小寫),一個日資料檔中每檔證券只能有一行"},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\nAb12#1%1^1&1,1*x!\r\naB12#1%1^1&1,1*x!\r\n", "是同一檔證券"},
        {"2024/01/08#2$1\r\n1101#1%1^1&1,1*x!\r\n", "資料伺服器傳來的日資料檔沒有加權指數(代號 1000)這一天的價格"},
        {"2024/01/08#2$1\r\n1000#0%0^0&0,0*x!\r\n1101#1%1^1&1,1*x!\r\n", "沒有加權指數(代號 1000)"},
        // A line that does not convert, as the update's import reads it, is refused whole,
        // naming its line: the first such line, before any rule of the lines together.
        {"2024/01/08#2$1\r\n1000#x%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n",
         "資料伺服器傳來的日資料檔第 2 行:開盤價「x」不是數字"},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n1102#1%--^1&1,1*x!\r\n",
         "資料伺服器傳來的日資料檔第 4 行:收盤價「--」不是數字"},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n1102#1%1^1&1,1",
         "資料伺服器傳來的日資料檔第 4 行:總量「」不是數字"},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101 #1%1^1&1,1*x!\r\n",
         "資料伺服器傳來的日資料檔第 3 行:代號「1101 」不能做為證券的資料表名稱"},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#0%0^0&0,0*x!\r\n#1%1^1&1,1*x!\r\n",
         "第 4 行:代號「」不能做為證券的資料表名稱"},
        {"2024/01/08#2$1\r\n1101#1%1^1&1,1*x!\r\n1101#x%1^1&1,1*x!\r\n", "第 3 行:開盤價「x」不是數字"},
        {"2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n1101#1%1^1&1,1*x!\r\n\r\n", "第 4 行:開盤價「」不是數字"},
        {"2024/01/08#2$1\r\n10000#1%1^1&1,1*x!\r\n", "沒有加權指數(代號 1000)"},
        {"2024/01/08#2$1\r\n", "只有表頭「2024/01/08#2$1」"},
        {"2024/01/08#2$1\r\n\r\n  \r\n", "只有表頭"},
        {"2024/01/05#1$1\r\n1101#1%1^1&1,1*x!\r\n",
         "傳來的是 2024/01/05 的日資料檔,不是檔名 20240108.txt 的 2024/01/08"},
        {"", "空的"},
        {"<html>404</html>\r\n", "不是日資料檔"},
        {"2024/01/08\r\n1101#1%1^1&1,1*x!\r\n", "不是日資料檔"},
    };
    for (const Case& c : cases) {
        const QString fault = dataserver::dayFileFault("20240108.txt", c.body);
        if (*c.words == '\0')
            EXPECT_TRUE(fault.isEmpty()) << c.body << ": " << fault.toStdString();
        else
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.words))) << c.body << ": " << fault.toStdString();
    }
    // dayFileCheck binds a file name and returns a check of a body. A body dated 2024/01/08 fails
    // against 20240105.txt, and the fault names that file's date.
    EXPECT_TRUE(
        dataserver::dayFileCheck("20240105.txt")("2024/01/08#2$1\r\n1000#1%1^1&1,1*x!\r\n").contains("20240105"));
}

// A month folder that lists names, yet no day file, is no listing; an empty one is.
TEST(MonthFolderFault, AFolderOfNoDayFileIsNoListing)
{
    const QString day = "01-03-24  10:00AM                  131 20240108.txt";
    const QString page = "01-03-24  10:00AM                 1234 index.html";
    const QString folder = "01-03-24  10:00AM       <DIR>          20240109.txt";
    // An empty listing is no fault, and one day-file line makes a listing valid whatever else it
    // holds.
    EXPECT_TRUE(dataserver::monthFolderFault({}).isEmpty());
    EXPECT_TRUE(dataserver::monthFolderFault({page, day}).isEmpty());
    // Listings of only other names, of a folder named like a day file, or with a blank line are
    // refused, and the fault quotes the first line.
    for (const QStringList& lines : {QStringList{page}, QStringList{folder}, QStringList{page, folder, ""}}) {
        const QString fault = dataserver::monthFolderFault(lines);
        EXPECT_TRUE(fault.startsWith(QStringLiteral("資料伺服器傳來的不是清單"))) << fault.toStdString();
        EXPECT_TRUE(fault.contains(lines[0])) << fault.toStdString();
    }
}

TEST(ListedLength, TheLengthAListingLineGivesForAFile)
{
    struct Case {
        const char* line;
        qint64 length;  // -1: none
    };
    // None is read as -1. The length is the word just before the name, and the name must be a
    // single word. In the DOS style the length follows a date and a time; in the Unix style it
    // precedes a month name, a day, and a time or year.
    const Case cases[] = {
        // the "<DIR>" style: two- and four-digit years, a 24-hour time
        {"01-03-24  10:00AM                 1234 20240103.txt", 1234},
        {"01-03-2024  10:00PM  1234 20240103.txt", 1234},
        {"01-03-24  22:00  77 20240103.txt", 77},
        {"01-03-24  10:00AM       <DIR>          202401", -1},
        {"01-03-24  10:00AM   many 20240103.txt", -1},
        {"01-03-24  10:00AM   1234 day 20240103.txt", -1},  // a name of blanks: which word is the length?
        {"10:00AM  1234 20240103.txt", -1},
        // the Unix style, with and without a group, a time or a year
        {"-rw-r--r--   1 owner group  131 Jan 03 10:00 20240103.txt", 131},
        {"-rw-r--r--   1 owner group  131 Jan 03  2002 20020103.txt", 131},
        {"-rw-r--r-- 1 ftp 131 Jan 03  2002 20020103.txt", 131},
        {"-rw-r--r-- 1 ftp 131 Jan 3 10:00 20240103.txt", 131},
        {"-rw-r--r-- 131 Jan 03 2002 20020103.txt", 131},
        {"-rw-r--r-- 1 ftp ftp 0 Jan 03 2002 20020103.txt", 0},
        {"-rw-r--r-- 1 ftp ftp 0000131 Jan 03 2002 20020103.txt", 131},
        // odd spacing: tabs, blanks around the line
        {"  -rw-r--r--\t1 ftp\tftp   131  Jan  03   2002   20020103.txt  ", 131},
        {"-rw-r--r-- 1 ftp ftp 131 Jan 03 2002 20020103.txt\r", 131},
        // a name of blanks puts a date word or a name word where the length stands
        {"-rw-r--r-- 1 ftp ftp 131 Jan 03 2002 a day", -1},
        {"-rw-r--r-- 1 ftp ftp 131 Jan 03 2002 day 5 of 2002", -1},
        {"-rw-r--r-- 1 ftp ftp 131 Jan 03 2002 1 2 3.txt", -1},
        // no length to read
        {"drwxr-xr-x   2 owner group 4096 Jan 03 10:00 202402", -1},
        {"lrwxrwxrwx   1 owner group   12 Jan 03 10:00 latest -> 20240103.txt", -1},
        {"-rw-r--r-- 1 ftp ftp -131 Jan 03 2002 20020103.txt", -1},
        {"-rw-r--r-- 1 ftp ftp +131 Jan 03 2002 20020103.txt", -1},
        {"-rw-r--r-- 1 ftp ftp 1e3 Jan 03 2002 20020103.txt", -1},
        {"-rw-r--r-- 1 ftp ftp 99999999999999999999 Jan 03 2002 20020103.txt", -1},
        {"-rw-r--r-- 1 ftp ftp 131 Jan 03 20020103.txt", -1},
        {"-rw-r--r-- 1 ftp ftp 131 Jan 2002 20020103.txt", -1},
        {"-rw-r--r-- 1 ftp ftp 131 12 03 2002 20020103.txt", -1},
        {"20240103.txt", -1},
        {"total 12", -1},
        {"", -1},
    };
    // Only plain decimal digits count, leading zeros allowed. A sign, an exponent or a value too
    // large for qint64 gives none, as do folders and links.
    for (const Case& c : cases)
        EXPECT_EQ(FtpClient::listedLength(QString::fromLatin1(c.line)).value_or(-1), c.length) << c.line;
}

}  // namespace
