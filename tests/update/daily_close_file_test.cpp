#include "platform/date_text.h"
#include "tests/update/day_file_generator.h"
#include "update/daily_close_file.h"
#include "update/import_error.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char* line;
    char open;   // 0: the field starts the line
    char close;  // 0: the field runs to the end of the line
    const char* expected;
};

class DelimiterRule : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DelimiterRule, TakesTheTextBetweenTheFirstOpeningAndTheFirstClosing)
{
    const FieldCase c = GetParam();
    const QChar open = c.open ? QChar::fromLatin1(c.open) : QChar();
    const QChar close = c.close ? QChar::fromLatin1(c.close) : QChar();
    EXPECT_EQ(DailyCloseFile::field(QString::fromUtf8(c.line), open, close), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Fields, DelimiterRule,
                         ::testing::Values(FieldCase{"1101#12.5%12.8^13&12.3,5320*台泥!", 0, '#', "1101"},
                                           FieldCase{"1101#12.5%12.8^13&12.3,5320*台泥!", '#', '%', "12.5"},
                                           FieldCase{"1101#12.5%12.8^13&12.3,5320*台泥!", '*', '!', "台泥"},
                                           // No opening delimiter: the field starts the line.
                                           FieldCase{"1101 12.5%12.8", '#', '%', "1101 12.5"},
                                           // No closing delimiter: empty.
                                           FieldCase{"1101#12.5%12.8^13&12.3,5320*台泥", '*', '!', ""},
                                           // The closing delimiter comes first: empty.
                                           FieldCase{"1101%12.5#12.8", '#', '%', ""},
                                           // Each delimiter's first occurrence anywhere in the line counts.
                                           FieldCase{"a#b%c#d%e", '#', '%', "b"},
                                           // The month: after "$" to the end; without "$" the whole line.
                                           FieldCase{"2002/05/03#18$5", '$', 0, "5"},
                                           FieldCase{"2002/05/03#18", '$', 0, "2002/05/03#18"},
                                           FieldCase{"", '#', '%', ""}));

TEST(DailyCloseFileText, SplitsAtLfAndCrLfWithoutAnEmptyLastLine)
{
    EXPECT_EQ(DailyCloseFile::fromBytes("a\r\nb\r\n").lines(), QStringList({"a", "b"}));
    EXPECT_EQ(DailyCloseFile::fromBytes("a\nb\n").lines(), QStringList({"a", "b"}));
    EXPECT_EQ(DailyCloseFile::fromBytes("a\nb").lines(), QStringList({"a", "b"}));
    EXPECT_EQ(DailyCloseFile::fromBytes("a\n\nb\n").lines(), QStringList({"a", "", "b"}));
    EXPECT_TRUE(DailyCloseFile::fromBytes("").lines().isEmpty());
}

TEST(DailyCloseFileText, DecodesBig5BeforeLookingForDelimiters)
{
    // 許 = B3 5C, 功 = A5 5C, 回 = A6 5E: their trail bytes are "\" and "^".
    const QByteArray line = "2330#1%2^3&4,5*" + QByteArray("\xB3\x5C\xA5\x5C\xA6\x5E", 6) + "!";
    EXPECT_EQ(toBig5(QStringLiteral("許功回")), QByteArray("\xB3\x5C\xA5\x5C\xA6\x5E", 6));
    const QStringList lines = DailyCloseFile::fromBytes("2002/05/03#18$5\n" + line + "\n").lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("2330#1%2^3&4,5*許功回!"));

    // A line that lacks "^" fails at its close price, whatever byte its name holds.
    const QByteArray noCaret = "2330#1%2 3&4,5*" + QByteArray("\xA6\x5E", 2) + "!";
    const auto header = DailyCloseFile::parseHeader(QStringLiteral("2002/05/03#18$5"));
    EXPECT_THROW(DailyCloseFile::parseStockLine(DailyCloseFile::fromBytes(noCaret).lines()[0], header, true),
                 ImportError);
}

TEST(DailyCloseFileHeader, TakesDateWeekAndMonth)
{
    const auto h = DailyCloseFile::parseHeader(QStringLiteral("2002/5/3#18$5"));
    EXPECT_EQ(h.Date, "2002/05/03");
    EXPECT_EQ(h.Week, 18);
    EXPECT_EQ(h.Month, 5);
    EXPECT_EQ(DailyCloseFile::parseHeader(QStringLiteral("20020503# 18$ +5")).Date, "2002/05/03");
}

TEST(DailyCloseFileHeader, RejectsWhatDoesNotConvert)
{
    for (const char* bad : {"2002-05-03#18$5", "May 3#18$5", "#18$5", "2002/05/03#18 $5", "2002/05/03#1.5$5",
                            "2002/05/03#18$5x", "2002/05/03#18", "2002/05/03$5", "", "2002/13/03#18$5"})
        EXPECT_THROW(DailyCloseFile::parseHeader(QString::fromUtf8(bad)), ImportError) << bad;
}

// A line without "#" or "$" is no header at all: said so, not as a date that is empty.
TEST(DailyCloseFileHeader, ALineWithoutItsMarksIsSaidToBeNoHeader)
{
    for (const char* bad : {"2002/05/03", "2002/05/03#18", "2002/05/03$5", "<html>", ""}) {
        try {
            DailyCloseFile::parseHeader(QString::fromUtf8(bad));
            ADD_FAILURE() << bad << " was read as a header";
        } catch (const ImportError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("不是「日期#週別$月別」"))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(bad))) << e.what();
        }
    }
}

TEST(DailyCloseFileStockLine, ConvertsEveryField)
{
    const auto header = DailyCloseFile::parseHeader(QStringLiteral("2002/05/03#18$5"));
    const auto d = DailyCloseFile::parseStockLine(QStringLiteral("1101#12.5%12.8^13&12.3,5320*  台泥 !"), header, true);
    EXPECT_EQ(d.Code, "1101");
    EXPECT_EQ(d.Date, "2002/05/03");
    EXPECT_EQ(d.Open, 12.5);
    EXPECT_EQ(d.Close, 12.8);
    EXPECT_EQ(d.High, 13);
    EXPECT_EQ(d.Low, 12.3);
    EXPECT_EQ(d.Volume, 5320);
    EXPECT_EQ(d.Name, "台泥");
    EXPECT_EQ(d.Week, 18);
    EXPECT_EQ(d.Month, 5);
}

TEST(DailyCloseFileStockLine, VolumesAndNames)
{
    const auto header = DailyCloseFile::parseHeader(QStringLiteral("2002/05/03#18$5"));
    struct Case {
        const char* line;
        qint64 volume;
        const char* name;
    };
    for (const Case& c :
         {Case{"1#1%1^1&1,1234.9*a!", 1234, "a"}, Case{"1#1%1^1&1,-0.5*a!", 0, "a"}, Case{"1#1%1^1&1,-7.9*a!", -7, "a"},
          Case{"1#1%1^1&1,1e3*a!", 1000, "a"}, Case{"1#1%1^1&1,3000000000*a!", 3000000000LL, "a"},
          Case{"1#1%1^1&1,5*!", 5, "新股"}, Case{"1#1%1^1&1,5*   !", 5, "新股"}, Case{"1#1%1^1&1,5*台泥", 5, "新股"},
          // A full-width blank is part of the name.
          Case{"1#1%1^1&1,5*\xE3\x80\x80台泥 !", 5, "\xE3\x80\x80台泥"}}) {
        const auto d = DailyCloseFile::parseStockLine(QString::fromUtf8(c.line), header, true);
        EXPECT_EQ(d.Volume, c.volume) << c.line;
        EXPECT_EQ(d.Name, QString::fromUtf8(c.name)) << c.line;
    }
    EXPECT_TRUE(DailyCloseFile::parseStockLine(QStringLiteral("1#1%1^1&1,5*台泥!"), header, false).Name.isEmpty());
}

TEST(DailyCloseFileStockLine, FieldsThatDoNotConvertFail)
{
    const auto header = DailyCloseFile::parseHeader(QStringLiteral("2002/05/03#18$5"));
    for (const char* bad : {"1#1%1^1&1,5 台泥!",  // no "*": the volume is empty
                            "1#1,5%1^1&1,5*a!", "1#1%1^1&1,1,000*a!", "1#%1^1&1,5*a!", "1#1%1^1&1,1e99*a!",
                            "1#1%1^1&x,5*a!", "", "1#1%1^1&1,nan*a!"})
        EXPECT_THROW(DailyCloseFile::parseStockLine(QString::fromUtf8(bad), header, true), ImportError) << bad;
}

// Every day file shipped for a first import names, in its header, its own day and
// that day's week (the ISO week, the same for every day of a week) and month.
TEST(ShippedDayFiles, EachHeaderNamesItsOwnDayWeekAndMonth)
{
    const QDir shipped(QStringLiteral(QUORVIA_DATA_DIR "/Doc3"));
    const QStringList names = shipped.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QDate day = QDate::fromString(name.left(8), QStringLiteral("yyyyMMdd"));
        ASSERT_TRUE(day.isValid());
        const DailyCloseFile::Header header =
            DailyCloseFile::parseHeader(DailyCloseFile::read(shipped.filePath(name)).line(0));
        EXPECT_EQ(header.Date, datetext::format(day));
        EXPECT_EQ(header.Week, day.weekNumber());
        EXPECT_EQ(header.Month, day.month());
    }
}

}  // namespace
