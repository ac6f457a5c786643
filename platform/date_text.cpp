#include "date_text.h"

#include <QStringList>

#include <algorithm>

namespace datetext {
namespace {

// Digits only: a sign, a blank or a NUL byte inside a part is no date, although
// the platform's number conversion would pass over some of them.
bool allDigits(const QString& part, qsizetype minSize, qsizetype maxSize)
{
    if (part.size() < minSize || part.size() > maxSize) return false;
    return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QDate fromParts(const QStringList& parts)
{
    if (parts.size() != 3 || !allDigits(parts[0], 4, 4) || !allDigits(parts[1], 1, 2) || !allDigits(parts[2], 1, 2))
        return {};
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

// A stored day is "yyyy-mm-dd", perhaps followed by a time of day: a text of
// `size` characters whose eleventh, if any, is `after`.
bool endsAsStoredDay(std::size_t size, char16_t after)
{
    return size == 10 || (size > 10 && (after == u' ' || after == u'T'));
}

}  // namespace

QString format(const QDate& date)
{
    // Only four-digit years have a text that parse reads back.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('/'))) return fromParts(t.split(QLatin1Char('/')));
    if (t.contains(QLatin1Char('-'))) return fromParts(t.split(QLatin1Char('-')));
    return {};
}

QDate parseCompactOrSlash(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() == 8 && !t.contains(QLatin1Char('/'))) {
        if (!allDigits(t, 8, 8)) return {};
        return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    }
    if (!t.contains(QLatin1Char('/'))) return {};
    return parse(t);
}

QString toIso(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString isoFromText(const QString& slashText)
{
    return toIso(parse(slashText));
}

QString textFromIso(const QString& iso)
{
    if (!endsAsStoredDay(static_cast<std::size_t>(iso.size()), iso.size() > 10 ? iso[10].unicode() : 0)) return iso;
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? format(d) : iso;
}

QString textFromIsoUtf8(std::string_view iso)
{
    // Every stored day is read through here: a plain "yyyy-mm-dd" of a real date is
    // rewritten in place, without a date object.
    const auto digit = [&](std::size_t i) { return iso[i] >= '0' && iso[i] <= '9'; };
    const auto number = [&](std::size_t from, std::size_t count) {
        int n = 0;
        for (std::size_t i = from; i < from + count; ++i) n = n * 10 + (iso[i] - '0');
        return n;
    };
    const char16_t after = iso.size() > 10 ? static_cast<unsigned char>(iso[10]) : 0;
    if (endsAsStoredDay(iso.size(), after) && iso[4] == '-' && iso[7] == '-' && digit(0) && digit(1) && digit(2) &&
        digit(3) && digit(5) && digit(6) && digit(8) && digit(9) &&
        QDate::isValid(number(0, 4), number(5, 2), number(8, 2))) {
        QString text(10, Qt::Uninitialized);
        QChar* out = text.data();
        for (std::size_t i = 0; i < 10; ++i) out[i] = QLatin1Char(i == 4 || i == 7 ? '/' : iso[i]);
        return text;
    }
    return textFromIso(QString::fromUtf8(iso.data(), static_cast<qsizetype>(iso.size())));
}

QString addDays(const QString& text, int days)
{
    const QDate d = parse(text);
    return d.isValid() ? format(d.addDays(days)) : QString();
}

int compare(const QString& a, const QString& b)
{
    const qint64 ja = parse(a).isValid() ? parse(a).toJulianDay() : -1;
    const qint64 jb = parse(b).isValid() ? parse(b).toJulianDay() : -1;
    return ja < jb ? -1 : (ja > jb ? 1 : 0);
}

}  // namespace datetext
