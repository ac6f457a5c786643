#include "date_text.h"

#include <gtest/gtest.h>

TEST(DateText, FormatsAndParsesSlashDates)
{
    EXPECT_EQ(datetext::format(QDate(2002, 5, 3)), "2002/05/03");
    EXPECT_EQ(datetext::parse("2002/5/3"), QDate(2002, 5, 3));
    EXPECT_EQ(datetext::parse("2002/05/13"), QDate(2002, 5, 13));
    EXPECT_FALSE(datetext::parse("2002/13/01").isValid());
    EXPECT_FALSE(datetext::parse("02/05/13").isValid());
    EXPECT_FALSE(datetext::parse("2002/05").isValid());
}

TEST(DateText, ConvertsToAndFromTheStoredForm)
{
    EXPECT_EQ(datetext::isoFromText("2002/5/3"), "2002-05-03");
    EXPECT_EQ(datetext::textFromIso("2002-05-03"), "2002/05/03");
    EXPECT_EQ(datetext::isoFromText("not a date"), "");
}

TEST(DateText, ReadsCompactHeaderDates)
{
    EXPECT_EQ(datetext::parseCompactOrSlash("20021231"), QDate(2002, 12, 31));
    EXPECT_EQ(datetext::parseCompactOrSlash("2002/1/2"), QDate(2002, 1, 2));
    EXPECT_FALSE(datetext::parseCompactOrSlash("2002123").isValid());
    EXPECT_FALSE(datetext::parseCompactOrSlash("20021232").isValid());
}

TEST(DateText, AddsDaysAcrossMonthsAndComparesByDate)
{
    EXPECT_EQ(datetext::addDays("2002/12/31", 1), "2003/01/01");
    EXPECT_EQ(datetext::addDays("2004/03/01", -1), "2004/02/29");
    EXPECT_LT(datetext::compare("2002/5/3", "2002/05/13"), 0);  // by date, not by text
    EXPECT_EQ(datetext::compare("2002/5/3", "2002/05/03"), 0);
}

namespace {

TEST(DateText, StoredDatesReadAsDateTexts)
{
    const struct {
        const char* iso;
        const char* text;
    } cases[] = {{"2002-05-03", "2002/05/03"},    {"2002-12-31 00:00:00", "2002/12/31"},
                 {"2000-02-29", "2000/02/29"},    {"2001-02-29", "2001-02-29"},  // no such day: as stored
                 {"2002-13-01", "2002-13-01"},    {"2002-5-3", "2002-5-3"},
                 {"20a2-05-03", "20a2-05-03"},    {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(datetext::textFromIso(QString::fromLatin1(c.iso)), c.text) << c.iso;
}

}  // namespace
