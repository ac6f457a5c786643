#include "daily_close_file.h"

#include "date_text.h"
#include "import_error.h"
#include "number_text.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <cmath>
#include <iconv.h>

namespace {

// CP950 to UTF-16 through iconv; an invalid byte becomes U+FFFD and decoding
// goes on with the next byte.
class Big5Decoder {
public:
    Big5Decoder() : cd_(iconv_open("UTF-16LE", "CP950"))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw ImportError(QStringLiteral("CP950 decoding is not available"));
    }
    ~Big5Decoder() { iconv_close(cd_); }
    Big5Decoder(const Big5Decoder&) = delete;
    Big5Decoder& operator=(const Big5Decoder&) = delete;

    QString decode(const char* data, qsizetype size)
    {
        bool ascii = true;
        for (qsizetype i = 0; i < size && ascii; ++i) ascii = static_cast<unsigned char>(data[i]) < 0x80;
        if (ascii) return QString::fromLatin1(data, size);

        QString out(size, Qt::Uninitialized);  // never more UTF-16 units than bytes
        char* in = const_cast<char*>(data);
        std::size_t inLeft = static_cast<std::size_t>(size);
        char* dst = reinterpret_cast<char*>(out.data());
        std::size_t outLeft = static_cast<std::size_t>(size) * 2;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(cd_, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno != EILSEQ && errno != EINVAL) break;
            // A broken or truncated character: mark it and go on after its first byte.
            const char16_t replacement = 0xFFFD;
            std::memcpy(dst, &replacement, 2);
            dst += 2;
            outLeft -= 2;
            ++in;
            --inLeft;
        }
        out.truncate(static_cast<qsizetype>((dst - reinterpret_cast<char*>(out.data())) / 2));
        return out;
    }

private:
    iconv_t cd_;
};

// Whole numbers of the header: an optional sign and decimal digits, leading blanks
// allowed, nothing after the digits.
std::optional<int> parseWhole(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const ushort c = text[i].unicode();
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

[[noreturn]] void notConverted(const QString& text, const char* what)
{
    throw ImportError(QStringLiteral("'%1' is not a valid %2").arg(text, QString::fromLatin1(what)));
}

double decimal(const QString& text, const char* what)
{
    const auto value = numtext::parse(text);
    if (!value) notConverted(text, what);
    return *value;
}

// Names lose the ASCII blanks and control characters at both ends; a full-width
// blank is part of the name.
QString trimAsciiBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= ' ') ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ') --end;
    return text.mid(begin, end - begin);
}

}  // namespace

DailyCloseFile DailyCloseFile::fromBytes(const QByteArray& big5)
{
    DailyCloseFile file;
    Big5Decoder decoder;
    qsizetype start = 0;
    while (start < big5.size()) {
        qsizetype end = big5.indexOf('\n', start);
        const qsizetype next = end < 0 ? big5.size() : end + 1;
        if (end < 0) end = big5.size();
        qsizetype stop = end;
        if (stop > start && big5[stop - 1] == '\r') --stop;
        file.lines_.append(decoder.decode(big5.constData() + start, stop - start));
        start = next;
    }
    return file;
}

DailyCloseFile DailyCloseFile::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("Cannot read the day file \"%1\": %2").arg(path, f.errorString()));
    return fromBytes(f.readAll());
}

QString DailyCloseFile::field(const QString& line, QChar open, QChar close)
{
    qsizetype begin = 0;
    if (!open.isNull()) {
        const qsizetype at = line.indexOf(open);
        if (at >= 0) begin = at + 1;
    }
    if (close.isNull()) return line.mid(begin);
    const qsizetype end = line.indexOf(close);
    if (end < begin) return QString();
    return line.mid(begin, end - begin);
}

DailyCloseFile::Header DailyCloseFile::parseHeader(const QString& line)
{
    Header h;
    const QString date = field(line, QChar(), QLatin1Char('#'));
    h.Date = datetext::format(datetext::parseCompactOrSlash(date));
    if (h.Date.isEmpty()) notConverted(date, "date");
    const QString week = field(line, QLatin1Char('#'), QLatin1Char('$'));
    const auto w = parseWhole(week);
    if (!w) notConverted(week, "week number");
    const QString month = field(line, QLatin1Char('$'), QChar());
    const auto m = parseWhole(month);
    if (!m) notConverted(month, "month number");
    h.Week = *w;
    h.Month = *m;
    return h;
}

StkInfo::tStkData DailyCloseFile::parseStockLine(const QString& line, const Header& header, bool readName)
{
    StkInfo::tStkData d;
    d.Code = field(line, QChar(), QLatin1Char('#'));
    d.Date = header.Date;
    d.Week = header.Week;
    d.Month = header.Month;
    d.Open = decimal(field(line, QLatin1Char('#'), QLatin1Char('%')), "open price");
    d.Close = decimal(field(line, QLatin1Char('%'), QLatin1Char('^')), "close price");
    d.High = decimal(field(line, QLatin1Char('^'), QLatin1Char('&')), "high price");
    d.Low = decimal(field(line, QLatin1Char('&'), QLatin1Char(',')), "low price");
    const QString volume = field(line, QLatin1Char(','), QLatin1Char('*'));
    // The fraction is dropped toward zero; a volume beyond 64 bits cannot be stored.
    const double v = std::trunc(decimal(volume, "volume"));
    if (!(std::fabs(v) < 9.2e18)) notConverted(volume, "volume");
    d.Volume = static_cast<qint64>(v);
    if (readName) {
        d.Name = trimAsciiBlanks(field(line, QLatin1Char('*'), QLatin1Char('!')));
        if (d.Name.isEmpty()) d.Name = QStringLiteral("新股");
    }
    return d;
}
