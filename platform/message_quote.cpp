/*
 * Builds the form in which a message quotes a text from outside the program: at most 80 UTF-16
 * units between 「 and 」, each control character written as \xNN, and a note giving the full length
 * when the text was cut.
 */
#include "platform/message_quote.h"

#include <algorithm>

namespace messagetext {
namespace {

constexpr qsizetype kQuotedCharacters = 80;

}  // namespace

QString quote(const QString& text)
{
    QString out;
    out.reserve(kQuotedCharacters + 16);
    out += QStringLiteral("「");
    qsizetype shown = std::min(text.size(), kQuotedCharacters);
    // If the cut would fall just after a high surrogate, the pair is left out whole. For example,
    // with 81 units and a pair at 79 and 80, shown drops from 80 to 79.
    if (shown < text.size() && text[shown - 1].isHighSurrogate()) --shown;  // never half a character
    for (qsizetype i = 0; i < shown; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 || c == 0x7F)
            out += QStringLiteral("\\x%1").arg(static_cast<int>(c), 2, 16, QLatin1Char('0'));
        else
            out += text[i];
    }
    out += QStringLiteral("」");
    if (text.size() > kQuotedCharacters)
        out += QStringLiteral("(只列出前 %1 字,共 %2 字)").arg(kQuotedCharacters).arg(text.size());
    return out;
}

}  // namespace messagetext
