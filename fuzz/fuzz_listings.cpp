// The data server's listings, an HTTP listing page and the lines of an FTP folder
// listing, fed any bytes: they are read without a fault; a page is refused as no
// listing exactly when it holds text and no entry of the kind it lists; and only a
// month "yyyymm" or a day file "yyyymmdd.txt" of ASCII digits, nothing around
// them, passes for one, since only those become part of a URL or a file name. A
// length an FTP line gives, which a download is held to, is the line's size word.

#include "fuzz/fuzz_input.h"
#include "platform/ftp_client.h"
#include "update/data_server_protocol.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

bool asciiDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void checkName(const QString& name)
{
    if (dataserver::isMonth(name)) {
        FUZZ_EXPECT(name.size() == 6 && asciiDigits(name), name);
        const int month = name.mid(4).toInt();
        FUZZ_EXPECT(month >= 1 && month <= 12, name);
    }
    if (dataserver::isDayFileName(name)) {
        FUZZ_EXPECT(name.size() == 12 && asciiDigits(name.left(8)) && name.endsWith(QLatin1String(".txt")), name);
        FUZZ_EXPECT(dataserver::isMonth(name.left(6)), name);
    }
}

void checkPage(const QByteArray& body)
{
    const QStringList entries = dataserver::hashList(body);
    for (const QString& entry : entries) {
        FUZZ_EXPECT(!entry.contains(QLatin1Char('#')), entry);
        checkName(entry);
    }
    const bool blank = body.trimmed().isEmpty();
    for (bool (*isEntry)(const QString&) : {&dataserver::isMonth, &dataserver::isDayFileName}) {
        const bool listed = std::any_of(entries.begin(), entries.end(), isEntry);
        const QString fault = dataserver::listingFault(body, isEntry);
        FUZZ_EXPECT(fault.isEmpty() == (blank || listed), fault);
    }
}

// The size word of a listing line, when it has one: before the date of a Unix
// file's line ("-rw-r--r-- 1 owner [group] <size> Jan 03 10:00|2002 <name>", the
// name one word), or after the date and time of a "<DIR>"-style line.
QString sizeWord(const QString& line)
{
    static const QRegularExpression unixFile(QStringLiteral(
        "^-[^ ]*(?: [^ ]+)* ([^ ]+) ([^ ]*[^ 0-9][^ ]*) [0-9]{1,2} (?:[0-9]{1,2}:[0-9]{2}|[0-9]{4}) [^ ]+$"));
    static const QRegularExpression dos(
        QStringLiteral("^[0-9]{2}-[0-9]{2}-(?:[0-9]{2}|[0-9]{4}) [0-9]{1,2}:[0-9]{2}(?:AM|PM)? ([^ ]+) [^ ]+$"));
    const QString words = line.simplified();
    for (const QRegularExpression* form : {&unixFile, &dos})
        if (const QRegularExpressionMatch m = form->match(words); m.hasMatch()) return m.captured(1);
    return {};
}

// The number a size word writes, as its decimal digits without leading zeros;
// empty for a word that is no number or one past qint64.
QString lengthWritten(const QString& word)
{
    if (word.isEmpty() || !asciiDigits(word)) return {};
    qsizetype zeros = 0;
    while (zeros < word.size() - 1 && word[zeros] == u'0') ++zeros;
    const QString digits = word.mid(zeros);
    const QString most = QString::number(std::numeric_limits<qint64>::max());
    if (digits.size() > most.size() || (digits.size() == most.size() && digits > most)) return {};
    return digits;
}

// The lines as the FTP client hands them on: split at LF, a CR before it dropped.
void checkFtpListing(const QByteArray& body)
{
    for (QByteArray line : body.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const QString text = QString::fromLocal8Bit(line);
        const dataserver::ListingEntry entry = dataserver::readListingLine(text);
        FUZZ_EXPECT(!entry.name.contains(QLatin1Char(' ')), entry.name);
        FUZZ_EXPECT(entry.folder == (text.contains(QLatin1String("<DIR>")) || text.startsWith(QLatin1Char('d'))), text);
        checkName(entry.name);
        // A length held against a download is the line's size word, read exactly, or none.
        const std::optional<qint64> length = FtpClient::listedLength(text);
        const QString written = lengthWritten(sizeWord(text));
        FUZZ_EXPECT(length.has_value() == !written.isEmpty(), text);
        if (length)
            FUZZ_EXPECT(QString::number(*length) == written,
                        text + QStringLiteral(" gave ") + QString::number(*length));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkPage(body);
    checkFtpListing(body);
    return 0;
}
