/*
 * Reads one Big5 day file into memory and turns its lines into headers and stock records.
 * fromBytes keeps the raw bytes and records each line as a start and a length, so lineBytes hands
 * out views into that buffer and line decodes one line on demand through a per-thread iconv
 * converter. parseHeader and parseStockLine work on decoded text through field's delimiter rule,
 * while parseStockBytes reads a line whose start is plain ASCII straight from its bytes and
 * returns false to send any other line down the text path. A field that does not convert becomes
 * an ImportError of the Input fault that names the field.
 */
#include "update/daily_close_file.h"

#include "platform/date_text.h"
#include "platform/file_failure.h"
#include "platform/message_quote.h"
#include "platform/number_text.h"
#include "update/import_error.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// CP950 to UTF-16 through iconv; an invalid byte becomes U+FFFD and decoding
// goes on with the next byte.
class Big5Decoder {
public:
    Big5Decoder() : cd_(iconv_open("UTF-16LE", "CP950"))
    {
        // iconv_open reports a failure with the handle (iconv_t)-1; no other test exists.
        // No day file could be read then, whatever it held: the fault is the system's.
        if (cd_ == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
            throw std::runtime_error(QStringLiteral("系統缺少 Big5 (CP950) 的文字轉換,無法讀取日資料檔").toStdString());
    }
    ~Big5Decoder() { iconv_close(cd_); }
    Big5Decoder(const Big5Decoder&) = delete;
    Big5Decoder& operator=(const Big5Decoder&) = delete;

    QString decode(const char* data, qsizetype size)
    {
        bool ascii = true;
        for (qsizetype i = 0; i < size && ascii; ++i) ascii = static_cast<unsigned char>(data[i]) < 0x80;
        // Bytes below 0x80 mean the same in CP950 and Latin-1, so an all-ASCII run skips iconv; an
        // empty input also returns here, as an empty string.
        if (ascii) return QString::fromLatin1(data, size);

        QString out(size, Qt::Uninitialized);  // never more UTF-16 units than bytes
        char* in = const_cast<char*>(data);
        std::size_t inLeft = static_cast<std::size_t>(size);
        char* dst = reinterpret_cast<char*>(out.data());
        // The output room is counted in bytes, two per UTF-16 unit, which is size units in all.
        std::size_t outLeft = static_cast<std::size_t>(size) * 2;
        // Resets the converter's shift state, so a broken character left at the end of one call
        // cannot affect the next.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            // Any return other than -1 means all the input was converted. Any error other than a
            // bad or cut-short character, such as running out of output room, stops the loop and
            // keeps what was already written.
            if (iconv(cd_, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno != EILSEQ && errno != EINVAL) break;
            // A broken or truncated character: mark it and go on after its first byte.
            const char16_t replacement = 0xFFFD;
            std::memcpy(dst, &replacement, 2);
            dst += 2;
            outLeft -= 2;
            // Skipping one byte rather than a whole character lets a byte after a bad lead byte
            // start again, so an ASCII letter there survives as its own character after the
            // U+FFFD.
            ++in;
            --inLeft;
        }
        // Shrinks the string to the units actually written, which is the bytes advanced past
        // out.data() halved.
        out.truncate(static_cast<qsizetype>((dst - reinterpret_cast<char*>(out.data())) / 2));
        return out;
    }

private:
    // Open for the decoder's whole life. Copying is deleted so that only one destructor closes it.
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
    // A sign or blanks with no digit after them is no number. Examples: " -12" gives -12, while
    // "+", "" and "12 " give nullopt, because a blank after the digits counts as a non-digit.
    if (i == text.size()) return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const ushort c = text[i].unicode();
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit accumulator never overflows. The limit is
        // INT_MAX for either sign, so -2147483648 is refused.
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

// Builds the message as field name, quoted text and reason. Because it is noreturn, a caller may
// dereference the optional right after calling it on the empty case.
[[noreturn]] void notConverted(const QString& text, const QString& what, const QString& why)
{
    throw ImportError(what + messagetext::quote(text) + why, ImportFault::Input);
}

double decimal(const QString& text, const QString& what)
{
    const auto value = numtext::parse(text);
    if (!value) notConverted(text, what, QStringLiteral("不是數字"));
    return *value;
}

// The fraction is dropped toward zero; a volume beyond 64 bits cannot be stored.
std::optional<qint64> wholeVolume(double value)
{
    const double v = std::trunc(value);
    // The negated test also refuses NaN and infinities, whose comparisons are false. 9.2e18 stays
    // below the largest qint64 (about 9.22e18), so the cast is defined. Examples: 1500.7 gives
    // 1500 and -0.5 gives 0.
    if (!(std::fabs(v) < 9.2e18)) return std::nullopt;
    return static_cast<qint64>(v);
}

Big5Decoder& decoder()
{
    // One per thread: importers may run side by side on one database.
    thread_local Big5Decoder big5;
    // The thread_local is built on a thread's first call. If its constructor throws, that call
    // fails and the next one tries again.
    return big5;
}

// Names lose the ASCII blanks and control characters at both ends; a full-width
// blank is part of the name.
QString trimAsciiBlanks(const QString& text)
{
    // Every code unit at or below U+0020 counts as a blank, so tab and CR are trimmed too; U+3000
    // lies above it and stays.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= ' ') ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ') --end;
    return text.mid(begin, end - begin);
}

}  // namespace

DailyCloseFile DailyCloseFile::fromBytes(const QByteArray& big5)
{
    // The mark is tested on the raw bytes before any splitting, so such a file yields no lines at
    // all.
    if (big5.startsWith("\xEF\xBB\xBF"))
        throw ImportError(QStringLiteral("檔案開頭是 UTF-8 的位元組順序記號,不是 Big5 的日資料檔,整個檔案不轉檔"),
                          ImportFault::Input);
    DailyCloseFile file;
    // The bytes are kept in the object because lines_ holds only offsets into them.
    file.bytes_ = big5;
    const char* data = file.bytes_.constData();
    const qsizetype size = file.bytes_.size();
    qsizetype start = 0;
    // Example: "a\r\nb\n" gives the lines (0,1) and (3,1), and start then equals size, so no empty
    // line follows. An empty array gives no line, and an empty line between two breaks is kept
    // with length 0.
    while (start < size) {
        const void* lf = std::memchr(data + start, '\n', static_cast<std::size_t>(size - start));
        const qsizetype end = lf ? static_cast<const char*>(lf) - data : size;
        qsizetype stop = end;
        // Only a single CR directly before the break is dropped, and the same holds for a CR that
        // ends a last line with no LF.
        if (stop > start && data[stop - 1] == '\r') --stop;
        file.lines_.emplace_back(start, stop - start);
        start = end + 1;
    }
    return file;
}

DailyCloseFile DailyCloseFile::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("無法讀取日資料檔 \"%1\":%2").arg(path, fileFailureText(f.error())),
                          ImportFault::Input, path);
    // The size is checked before readAll, so a file over the limit is never loaded.
    if (f.size() > kMaxBytes)
        throw ImportError(QStringLiteral("日資料檔 \"%1\" 有 %2 位元組,超過上限 %3 位元組,不轉檔")
                              .arg(path)
                              .arg(f.size())
                              .arg(kMaxBytes),
                          ImportFault::Input, path);
    try {
        return fromBytes(f.readAll());
    } catch (const ImportError& e) {
        // The path goes before the message, and the fault kind of the caught error is kept.
        throw ImportError(QStringLiteral("\"%1\":%2").arg(path, e.message()), e.fault(), path);
    }
}

std::string_view DailyCloseFile::lineBytes(qsizetype i) const
{
    // The index is not checked, so it must lie in 0 to lineCount()-1. The view points into bytes_
    // and lives no longer than it.
    const auto [start, length] = lines_[static_cast<std::size_t>(i)];
    return {bytes_.constData() + start, static_cast<std::size_t>(length)};
}

QString DailyCloseFile::line(qsizetype i) const { return decode(lineBytes(i)); }

QStringList DailyCloseFile::lines() const
{
    QStringList out;
    out.reserve(lineCount());
    for (qsizetype i = 0; i < lineCount(); ++i) out << line(i);
    return out;
}

QString DailyCloseFile::decode(std::string_view big5)
{
    return decoder().decode(big5.data(), static_cast<qsizetype>(big5.size()));
}

QString DailyCloseFile::field(const QString& line, QChar open, QChar close)
{
    qsizetype begin = 0;
    if (!open.isNull()) {
        const qsizetype at = line.indexOf(open);
        if (at >= 0) begin = at + 1;
    }
    if (close.isNull()) return line.mid(begin);
    // close is searched from the line's start, not from after open, so a close before open gives
    // empty. Example: for "20240102#1$3", (null,'#') gives "20240102", ('#','$') gives "1" and
    // ('$',null) gives "3".
    const qsizetype end = line.indexOf(close);
    if (end < begin) return QString();
    return line.mid(begin, end - begin);
}

QString DailyCloseFile::noIndexText()
{
    return QStringLiteral("沒有加權指數(代號 %1)這一天的價格,而自動更新以加權指數的日子記下資料庫已有哪些日子")
        .arg(kIndexCode);
}

DailyCloseFile::Header DailyCloseFile::parseHeader(const QString& line)
{
    Header h;
    // Without "#" or "$" the line lacks a field's end: it is no header.
    if (!line.contains(QLatin1Char('#')) || !line.contains(QLatin1Char('$')))
        throw ImportError(QStringLiteral("表頭") + messagetext::quote(line) +
                              QStringLiteral("不是「日期#週別$月別」的形式"),
                          ImportFault::Input);
    const QString date = field(line, QChar(), QLatin1Char('#'));
    const QDate day = datetext::parseCompactOrSlash(date);
    if (!day.isValid()) notConverted(date, QStringLiteral("日期"), QStringLiteral("不是日期"));
    // A valid date outside the years 1900 to 9999 is still refused.
    if (day.year() < 1900 || day.year() > 9999)
        notConverted(date, QStringLiteral("日期"), QStringLiteral("的年份不在 1900 到 9999 之間"));
    h.Date = datetext::format(day);
    const QString week = field(line, QLatin1Char('#'), QLatin1Char('$'));
    const auto w = parseWhole(week);
    if (!w) notConverted(week, QStringLiteral("週別"), QStringLiteral("不是整數"));
    const QString month = field(line, QLatin1Char('$'), QChar());
    const auto m = parseWhole(month);
    if (!m) notConverted(month, QStringLiteral("月別"), QStringLiteral("不是整數"));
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
    // Each field runs from the first occurrence of its opening delimiter to the first occurrence
    // of its closing one in the decoded line, so the delimiters must appear in this order.
    d.Open = decimal(field(line, QLatin1Char('#'), QLatin1Char('%')), QStringLiteral("開盤價"));
    d.Close = decimal(field(line, QLatin1Char('%'), QLatin1Char('^')), QStringLiteral("收盤價"));
    d.High = decimal(field(line, QLatin1Char('^'), QLatin1Char('&')), QStringLiteral("最高價"));
    d.Low = decimal(field(line, QLatin1Char('&'), QLatin1Char(',')), QStringLiteral("最低價"));
    const QString volume = field(line, QLatin1Char(','), QLatin1Char('*'));
    // The volume is read as a decimal and then truncated, so "1500.7" stores 1500.
    const auto v = wholeVolume(decimal(volume, QStringLiteral("總量")));
    if (!v) notConverted(volume, QStringLiteral("總量"), QStringLiteral("超出可存的範圍"));
    d.Volume = *v;
    if (readName) {
        d.Name = trimAsciiBlanks(field(line, QLatin1Char('*'), QLatin1Char('!')));
        // An empty or all-blank name becomes the new-security name.
        if (d.Name.isEmpty()) d.Name = QStringLiteral("新股");
    }
    return d;
}

bool DailyCloseFile::parseStockBytes(std::string_view line, RawStockLine& out)
{
    const std::size_t star = line.find('*');
    if (star == std::string_view::npos) return false;
    const std::string_view head = line.substr(0, star);
    for (const char c : head)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    // In an ASCII start, the first byte of a delimiter is its first character.
    const std::size_t hash = head.find('#');
    const std::size_t percent = head.find('%');
    const std::size_t caret = head.find('^');
    const std::size_t amp = head.find('&');
    const std::size_t comma = head.find(',');
    if (hash == std::string_view::npos || percent == std::string_view::npos || caret == std::string_view::npos ||
        amp == std::string_view::npos || comma == std::string_view::npos)
        return false;
    // The text after `open` up to `close`, or nothing when `close` comes first.
    const auto between = [head](std::size_t open, std::size_t close) {
        // open and close are delimiter positions; a close that does not come after open yields an
        // empty view.
        return close > open ? head.substr(open + 1, close - open - 1) : std::string_view();
    };
    const auto number = [](std::string_view text, double& value) {
        const auto parsed = numtext::parseUtf8(text);
        if (parsed) value = *parsed;
        return parsed.has_value();
    };
    double volume = 0;
    // The numbers are written into out one by one, so after a false return it may already hold
    // some of them. Only a true return makes every field complete.
    if (!number(between(hash, percent), out.open) || !number(between(percent, caret), out.close) ||
        !number(between(caret, amp), out.high) || !number(between(amp, comma), out.low) ||
        !number(line.substr(comma + 1, star - comma - 1), volume))
        return false;
    const auto whole = wholeVolume(volume);
    if (!whole) return false;
    out.volume = *whole;
    out.code = head.substr(0, hash);

    // "!" is never a Big5 trail byte, so its first byte is its first character.
    const std::size_t bang = line.find('!');
    std::string_view name;
    // A "!" before the "*", or no "!" at all, leaves the name empty.
    if (bang != std::string_view::npos && bang > star) name = line.substr(star + 1, bang - star - 1);
    // Bytes at or below 0x20 are trimmed from both ends of the name's bytes only.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    out.name = name;
    return true;
}
