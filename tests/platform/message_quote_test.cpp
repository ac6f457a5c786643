/*
 * Tests of messagetext::quote, which wraps a text in corner brackets. Past 80 UTF-16 units it cuts
 * the text and adds a note giving the 80 shown and the full count. Control characters are written
 * as \xNN escapes.
 */
#include "platform/message_quote.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageQuote, ShowsAShortTextWhole)
{
    EXPECT_EQ(messagetext::quote(QStringLiteral("12.5x")), QStringLiteral("「12.5x」"));
    EXPECT_EQ(messagetext::quote(QString()), QStringLiteral("「」"));
}

TEST(MessageQuote, CutsALongTextAtEightyCharactersAndSaysSo)
{
    const QString quoted = messagetext::quote(QString(1000000, QLatin1Char('9')));
    EXPECT_EQ(quoted, QStringLiteral("「") + QString(80, QLatin1Char('9')) +
                          QStringLiteral("」(只列出前 80 字,共 1000000 字)"));
    // Exactly 80 characters is not cut.
    EXPECT_EQ(messagetext::quote(QString(80, QLatin1Char('a'))),
              QStringLiteral("「") + QString(80, QLatin1Char('a')) + QStringLiteral("」"));
}

TEST(MessageQuote, WritesControlCharactersAsHexAndNeverSplitsASurrogatePair)
{
    const QString withControls = QStringLiteral("a") + QChar(0) + QStringLiteral("b\n\x7f");
    EXPECT_EQ(messagetext::quote(withControls), QStringLiteral("「a\\x00b\\x0a\\x7f」"));

    // A character outside the basic plane that straddles the cut is left out whole.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // The 79 x's put the clef's first surrogate at index 79, the 80th unit, so a plain cut after
    // 80 units would keep half of the pair.
    const QString text = QString(79, QLatin1Char('x')) + clef + QStringLiteral("tail");
    const QString quoted = messagetext::quote(text);
    EXPECT_TRUE(quoted.startsWith(QStringLiteral("「") + QString(79, QLatin1Char('x')) + QStringLiteral("」")))
        << quoted.toStdString();
    // clef.at(0) is the first surrogate; its absence shows that no half of the pair was kept.
    EXPECT_FALSE(quoted.contains(clef.at(0)));
}

}  // namespace
