// The date texts: any text is read or refused without a fault; a date read is
// written and stored as the same day, and each reader agrees with the others.

#include "fuzz/fuzz_input.h"
#include "platform/date_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QString show(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("invalid"); }

// The full-width forms of the ASCII digits, "/" and "-", 0xFEE0 above them.
bool isFullWidthMark(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0xFF10 && u <= 0xFF19) || u == 0xFF0F || u == 0xFF0D;
}

QString fullWidth(const QString& ascii)
{
    QString wide = ascii;
    for (QChar& c : wide)
        if ((c >= u'0' && c <= u'9') || c == u'/' || c == u'-') c = QChar(static_cast<char16_t>(c.unicode() + 0xFEE0));
    return wide;
}

void checkText(const QString& text, int days)
{
    const QDate d = datetext::parse(text);
    const QString iso = datetext::isoFromText(text);
    FUZZ_EXPECT(iso.isEmpty() == !d.isValid(), text + ' ' + iso);
    if (d.isValid()) {
        const QString written = datetext::format(d);
        FUZZ_EXPECT(written.size() == 10 && datetext::parse(written) == d, text + ' ' + written);
        const QByteArray isoBytes = iso.toLatin1();
        const std::string_view stored(isoBytes.constData(), static_cast<std::size_t>(isoBytes.size()));
        FUZZ_EXPECT(datetext::isIsoDay(stored), text + ' ' + iso);
        FUZZ_EXPECT(datetext::textFromIso(iso) == written, text + ' ' + iso);
        FUZZ_EXPECT(datetext::textOfIsoDay(stored) == written, text + ' ' + iso);
        const std::array<char, 10> bytes = datetext::bytesOfIsoDay(stored);
        FUZZ_EXPECT(QLatin1String(bytes.data(), 10) == written, text);
        // The header's reader reads every slash date written in ASCII as the plain
        // reader does, and none written full width, which only a user types.
        const bool typedFullWidth = std::any_of(text.begin(), text.end(), isFullWidthMark);
        if (text.contains(QLatin1Char('/')))
            FUZZ_EXPECT(datetext::parseCompactOrSlash(text) == (typedFullWidth ? QDate() : d), text);
        // The same date typed full width reads as the same day.
        FUZZ_EXPECT(datetext::parse(fullWidth(written)) == d, text + ' ' + written);
    }
    const QDate later = d.isValid() ? d.addDays(days) : QDate();
    const QString moved = datetext::addDays(text, days);
    const bool writable = later.isValid() && later.year() >= 1 && later.year() <= 9999;
    FUZZ_EXPECT(moved.isEmpty() == !writable, text + ' ' + moved + ' ' + show(later));
    if (writable) FUZZ_EXPECT(datetext::parse(moved) == later, text + ' ' + moved);
}

// Whether the bytes are a stored day, told the plain way.
bool plainIsoDay(std::string_view bytes)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")));
    const QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!form.match(text).hasMatch()) return false;
    const QDate d = QDate::fromString(text, Qt::ISODate);
    return d.isValid() && d.year() >= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int days = in.whole(-4'000'000, 4'000'000);
    const QByteArray rest = in.rest();
    const std::string_view bytes(rest.constData(), static_cast<std::size_t>(rest.size()));
    FUZZ_EXPECT(datetext::isIsoDay(bytes) == plainIsoDay(bytes), QString::fromLatin1(rest));
    if (datetext::isIsoDay(bytes)) {
        const QString text = datetext::textOfIsoDay(bytes);
        FUZZ_EXPECT(datetext::textFromIso(QString::fromLatin1(rest)) == text, text);
    }
    const qsizetype split = rest.indexOf('\n');
    const QString a = QString::fromUtf8(rest.left(split < 0 ? rest.size() : split));
    const QString b = split < 0 ? QString() : QString::fromUtf8(rest.mid(split + 1));
    checkText(a, days);
    checkText(b, -days);
    FUZZ_EXPECT(datetext::compare(a, b) == -datetext::compare(b, a), a + ' ' + b);
    return 0;
}
