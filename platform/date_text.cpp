#include "platform/date_text.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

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

// "yyyy/m/d" or "yyyy-m-d" in ASCII, already trimmed.
QDate fromSeparated(const QString& t)
{
    if (t.contains(QLatin1Char('/'))) return fromParts(t.split(QLatin1Char('/')));
    if (t.contains(QLatin1Char('-'))) return fromParts(t.split(QLatin1Char('-')));
    return {};
}

// A stored day is "yyyy-mm-dd", perhaps followed by a time of day: a text of
// `size` characters whose eleventh, if any, is `after`.
bool endsAsStoredDay(std::size_t size, char16_t after)
{
    return size == 10 || (size > 10 && (after == u' ' || after == u'T'));
}

// The numbers of "yyyy-mm-dd" whose digit places hold digits.
struct IsoParts {
    unsigned year;
    unsigned month;
    unsigned day;
};
inline IsoParts isoParts(std::string_view t)
{
    const auto digit = [&](std::size_t i) { return static_cast<unsigned>(t[i] - '0'); };
    return {digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3), digit(5) * 10 + digit(6),
            digit(8) * 10 + digit(9)};
}

}  // namespace

QString foldFullWidth(const QString& text)
{
    // The full-width forms lie 0xFEE0 above the ASCII ones.
    QString folded = text;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if ((u >= 0xFF10 && u <= 0xFF19) || u == 0xFF0F || u == 0xFF0D) c = QChar(static_cast<char16_t>(u - 0xFEE0));
    }
    return folded;
}

QString format(const QDate& date)
{
    // Only four-digit years have a text that parse reads back.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate parse(const QString& text) { return fromSeparated(foldFullWidth(text.trimmed())); }

QDate parseCompactOrSlash(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() == 8 && !t.contains(QLatin1Char('/'))) {
        if (!allDigits(t, 8, 8)) return {};
        return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    }
    if (!t.contains(QLatin1Char('/'))) return {};
    return fromSeparated(t);
}

QString toIso(const QDate& date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

QString isoFromText(const QString& slashText) { return toIso(parse(slashText)); }

QString textFromIso(const QString& iso)
{
    if (!endsAsStoredDay(static_cast<std::size_t>(iso.size()), iso.size() > 10 ? iso[10].unicode() : 0)) return iso;
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? format(d) : iso;
}

bool isIsoDay(std::string_view t)
{
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    // Every stored day passes here on every read, so the first eight bytes are tested
    // as one word: "yyyy-mm-" with its dashes turned into '0', whose bytes are digits
    // when their high halves are 3 and adding 6 to each leaves them so (no byte can
    // carry into the next once the first test holds).
    constexpr auto dashesToZeros =
        std::bit_cast<std::uint64_t>(std::array<char, 8>{0, 0, 0, 0, '-' ^ '0', 0, 0, '-' ^ '0'});
    constexpr std::uint64_t highHalves = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t threes = 0x3030303030303030;
    constexpr std::uint64_t sixes = 0x0606060606060606;
    std::uint64_t head = 0;
    std::memcpy(&head, t.data(), sizeof head);
    head ^= dashesToZeros;
    if ((head & highHalves) != threes || ((head + sixes) & highHalves) != threes) return false;
    const auto digit = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(t[i])) - '0'; };
    if (digit(8) > 9 || digit(9) > 9) return false;
    const IsoParts p = isoParts(t);
    if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1) return false;
    if (p.day <= 28) return true;  // every month has them; only the last days need the calendar
    return QDate::isValid(static_cast<int>(p.year), static_cast<int>(p.month), static_cast<int>(p.day));
}

QString textOfIsoDay(std::string_view isoDay)
{
    // Every stored day is read through here, already checked. The texts of the days
    // last met are kept, one place for each day of about eleven years: security after
    // security a scan meets the same calendar, and a shared text costs less than a
    // new one.
    struct Kept {
        IsoDay iso;
        QString text;
    };
    static thread_local std::unique_ptr<std::array<Kept, 4096>> kept;
    if (!kept) kept = std::make_unique<std::array<Kept, 4096>>();
    const IsoParts p = isoParts(isoDay);
    Kept& k = (*kept)[((p.year * 12 + p.month) * 31 + p.day) % kept->size()];
    if (!k.text.isNull() && k.iso.view() == isoDay) return k.text;
    QString text(10, Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < 10; ++i) out[i] = QLatin1Char(i == 4 || i == 7 ? '/' : isoDay[i]);
    k.iso = IsoDay(isoDay);
    k.text = text;
    return text;
}

std::array<char, 10> bytesOfIsoDay(std::string_view isoDay)
{
    std::array<char, 10> text{};
    std::copy_n(isoDay.data(), text.size(), text.data());
    text[4] = text[7] = '/';
    return text;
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
