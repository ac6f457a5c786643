#include "platform/date_text.h"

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
    } cases[] = {{"2002-05-03", "2002/05/03"}, {"2002-12-31 00:00:00", "2002/12/31"},
                 {"2000-02-29", "2000/02/29"}, {"2001-02-29", "2001-02-29"},  // no such day: as stored
                 {"2002-13-01", "2002-13-01"}, {"2002-5-3", "2002-5-3"},
                 {"20a2-05-03", "20a2-05-03"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(datetext::textFromIso(QString::fromLatin1(c.iso)), c.text) << c.iso;
}

// Every date text is either refused (an invalid date, an empty ISO form) or read as
// a date whose texts read back as that same date: a text never passes the check
// and then turns into an empty or unreadable date further on.
QString withNul(const char* before, const char* after)
{
    return QString::fromLatin1(before) + QChar(u'\0') + QString::fromLatin1(after);
}

struct DateTextCase {
    QString text;
    QDate date;  // invalid: refused
};

TEST(DateText, ATextIsRefusedOrReadsBackAsTheSameDay)
{
    const DateTextCase cases[] = {
        {"2002/5/3", QDate(2002, 5, 3)},
        {" 2002/05/03 ", QDate(2002, 5, 3)},
        {"9999/12/31", QDate(9999, 12, 31)},
        {"0001/01/01", QDate(1, 1, 1)},
        {"2002-05-03", QDate(2002, 5, 3)},
        {"-002/5/3", {}},  // a year before 1 has no four-digit text
        {"+002/5/3", {}},
        {"2002/+5/3", {}},
        {"2002/ 5/3", {}},
        {"0000/01/01", {}},
        {"10000/01/01", {}},
        {"2002/005/03", {}},
        {withNul("2002/05/03", ""), {}},
        {withNul("2002/05/03", "junk"), {}},
        {withNul("2002/05/0", "3"), {}},
        {withNul("2002/0", "5/03"), {}},
        {withNul("20020503", ""), {}},
    };
    for (const DateTextCase& c : cases) {
        const std::string shown = c.text.toStdString();
        EXPECT_EQ(datetext::parse(c.text), c.date) << shown;
        EXPECT_EQ(datetext::parseCompactOrSlash(c.text).isValid(),
                  c.date.isValid() && c.text.contains(QLatin1Char('/')))
            << shown;
        const QString iso = datetext::isoFromText(c.text);
        if (!c.date.isValid()) {
            EXPECT_TRUE(iso.isEmpty()) << shown;
            EXPECT_TRUE(datetext::addDays(c.text, 1).isEmpty()) << shown;
            continue;
        }
        EXPECT_EQ(QDate::fromString(iso, Qt::ISODate), c.date) << shown;
        EXPECT_EQ(datetext::parse(datetext::format(c.date)), c.date) << shown;
        EXPECT_EQ(datetext::parse(datetext::textFromIso(iso)), c.date) << shown;
    }
    EXPECT_FALSE(datetext::parseCompactOrSlash(withNul("2002050", "")).isValid());
}

// A date typed in a Chinese input method's full-width mode reads as the same date
// typed in ASCII, its digits, slashes and dashes in either form; a full-width
// character that is no digit or separator is no date still. A day file's header is
// read as the server writes it, in ASCII alone.
TEST(DateText, AFullWidthTypedDateReadsAsTheDate)
{
    const DateTextCase cases[] = {
        {QStringLiteral("２０２５/１２/０８"), QDate(2025, 12, 8)},
        {QStringLiteral("２０２５／１２／０８"), QDate(2025, 12, 8)},
        {QStringLiteral("２０２５－１２－０８"), QDate(2025, 12, 8)},
        {QStringLiteral("2025／1２/8"), QDate(2025, 12, 8)},
        {QStringLiteral("\u3000２００２/５/３\u3000"), QDate(2002, 5, 3)},
        {QStringLiteral("２０２５/１３/０８"), {}},
        {QStringLiteral("２０２５/１２"), {}},
        {QStringLiteral("２０２５/＋１/０８"), {}},
        {QStringLiteral("２０２５．１２．０８"), {}},
        {QStringLiteral("２０２５１２０８"), {}},
    };
    for (const DateTextCase& c : cases) {
        const std::string shown = c.text.toStdString();
        EXPECT_EQ(datetext::parse(c.text), c.date) << shown;
        EXPECT_EQ(datetext::isoFromText(c.text), datetext::toIso(c.date)) << shown;
        EXPECT_FALSE(datetext::parseCompactOrSlash(c.text).isValid()) << shown;
    }
    // Only the digits and the two separators change: full-width letters, marks and blanks stay.
    EXPECT_EQ(datetext::foldFullWidth(QStringLiteral("０１９／－＋．ａ\u3000年")),
              QStringLiteral("019/-＋．ａ\u3000年"));
}

// Adding days past 9999/12/31 or before 0001/01/01 gives no date text rather than
// a text that no reader takes.
TEST(DateText, AddingDaysBeyondTheFourDigitYearsIsRefused)
{
    const struct {
        const char* text;
        int days;
        const char* result;
    } cases[] = {{"9999/12/31", 1, ""},       {"9999/12/30", 1, "9999/12/31"},
                 {"0001/01/01", -1, ""},      {"0001/01/02", -1, "0001/01/01"},
                 {"2002/05/03", 3000000, ""}, {"2002/05/03", -3000000, ""}};
    for (const auto& c : cases) {
        const QString result = datetext::addDays(QString::fromLatin1(c.text), c.days);
        EXPECT_EQ(result, QString::fromLatin1(c.result)) << c.text << " " << c.days;
        if (!result.isEmpty()) {
            EXPECT_TRUE(datetext::parse(result).isValid()) << c.text;
        }
    }
    EXPECT_EQ(datetext::format(QDate(10000, 1, 1)), "");
    EXPECT_EQ(datetext::format(QDate(-2, 5, 3)), "");
}

// A stored day read back: a time of day may follow the date, anything else after
// it (a NUL byte, more text) makes it no date and it stays as stored.
TEST(DateText, AStoredDayWithTrailingBytesIsNoDate)
{
    const struct {
        QString iso;
        QString text;
    } cases[] = {{"2002-05-03 00:00:00", "2002/05/03"},
                 {"2002-05-03T09:30:00", "2002/05/03"},
                 {withNul("2002-05-03", ""), withNul("2002-05-03", "")},
                 {withNul("2002-05-03", "x"), withNul("2002-05-03", "x")},
                 {"2002-05-03x", "2002-05-03x"}};
    for (const auto& c : cases) EXPECT_EQ(datetext::textFromIso(c.iso), c.text) << c.iso.toStdString();
}

// A stored day is digits and two dashes in their places: any other byte in any
// place makes it no day, whatever the byte.
TEST(DateText, AnyByteOutOfPlaceMakesAStoredDayNoDay)
{
    const std::string day = "2024-01-15";
    ASSERT_TRUE(datetext::isIsoDay(day));
    for (std::size_t place = 0; place < day.size(); ++place)
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const bool dash = place == 4 || place == 7;
            if (dash ? c == '-' : (c >= '0' && c <= '9')) continue;
            std::string changed = day;
            changed[place] = c;
            EXPECT_FALSE(datetext::isIsoDay(changed)) << "place " << place << " byte " << byte;
        }
}

// A checked stored day reads as the same text as through a date, at both ends of
// the years and across leap days.
TEST(DateText, ACheckedStoredDayReadsAsThroughADate)
{
    for (const auto& [from, to] :
         {std::pair{QDate(1, 1, 1), QDate(1, 3, 1)}, std::pair{QDate(1999, 12, 1), QDate(2001, 3, 1)},
          std::pair{QDate(9999, 11, 1), QDate(9999, 12, 31)}})
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            const QByteArray iso = QStringLiteral("%1-%2-%3")
                                       .arg(d.year(), 4, 10, QLatin1Char('0'))
                                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                                       .toLatin1();
            const std::string_view bytes(iso.constData(), static_cast<std::size_t>(iso.size()));
            ASSERT_TRUE(datetext::isIsoDay(bytes)) << iso.constData();
            EXPECT_EQ(datetext::textOfIsoDay(bytes), datetext::format(d)) << iso.constData();
            const std::array<char, 10> text = datetext::bytesOfIsoDay(bytes);
            EXPECT_EQ(QLatin1StringView(text.data(), text.size()), datetext::format(d)) << iso.constData();
        }
    // Texts are kept for the days last met; days eleven years and four days apart
    // take turns in one place, and each still reads as itself.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(datetext::textOfIsoDay("2000-01-01"), QStringLiteral("2000/01/01"));
        EXPECT_EQ(datetext::textOfIsoDay("2011-01-05"), QStringLiteral("2011/01/05"));
    }
}

}  // namespace
