#include "update/data_server_protocol.h"

#include "platform/date_text.h"
#include "platform/ftp_client.h"
#include "platform/message_quote.h"
#include "platform/whole_file.h"
#include "update/daily_close_file.h"
#include "update/day_file_rules.h"
#include "update/import_error.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace dataserver {

QStringList hashList(const QByteArray& body)
{
    const QString text = QString::fromLatin1(body).trimmed();
    QStringList entries = text.split(QLatin1Char('#'));
    entries.removeLast();  // what follows the last "#" (all of it when there is none)
    return entries;
}

ListingEntry readListingLine(const QString& line)
{
    ListingEntry entry;
    entry.name = FtpClient::listedName(line);
    entry.folder = line.contains(QLatin1String("<DIR>")) || line.startsWith(QLatin1Char('d'));
    return entry;
}

bool isMonth(const QString& text)
{
    // Anchored at the text's very end: "$" would also pass a line break after it.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}(0[1-9]|1[0-2])")));
    return form.match(text).hasMatch();
}

bool isDayFileName(const QString& name)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}(0[1-9]|1[0-2])[0-9]{2}\\.txt")));
    return form.match(name).hasMatch();
}

namespace {

// What makes a day file no whole day for the update, its lines read as the import
// reads them: a line that does not convert, its code included, or the rules of its
// lines together. The update's import refuses such a file whole; a download that
// kept it would leave a day that the manual conversion stores only in part.
QString dayContentFault(const DailyCloseFile& file, const DailyCloseFile::Header& header)
{
    DayFileRules rules;
    rules.startFile();
    for (qsizetype i = 1; i < file.lineCount(); ++i) {
        const int line = static_cast<int>(i);
        DayFileRules::Named named;
        StkInfo::tStkData d;
        try {
            d = DailyCloseFile::parseStockLine(file.line(i), header, false);
            const QByteArray code = d.Code.toUtf8();
            named = rules.named(std::string_view(code.constData(), static_cast<std::size_t>(code.size())), line);
        } catch (const ImportError& e) {
            return QStringLiteral("第 %1 行:").arg(line + 1) + e.message();
        }
        if (!named.repeated.isEmpty()) return named.repeated;
        rules.traded(named.security, d.Open, d.Close, d.High, d.Low);
    }
    return rules.missingIndex();
}

}  // namespace

QString dayFileFault(const QString& name, const QByteArray& body)
{
    if (body.trimmed().isEmpty()) return QStringLiteral("資料伺服器傳來的檔案是空的,沒有任何日資料");
    QString first = QString::fromLatin1(body.left(body.indexOf('\n'))).trimmed();
    DailyCloseFile file;
    DailyCloseFile::Header header;
    try {
        file = DailyCloseFile::fromBytes(body);
        first = file.line(0);
        header = DailyCloseFile::parseHeader(first);
    } catch (const ImportError&) {
        return QStringLiteral("資料伺服器傳來的不是日資料檔:第一行%1不是「日期#週別$月別」的表頭")
            .arg(messagetext::quote(first));
    }
    // A day the server lists is a trading day: its file holds at least one security.
    bool security = false;
    for (qsizetype i = 1; i < file.lineCount() && !security; ++i) security = !file.line(i).trimmed().isEmpty();
    if (!security)
        return QStringLiteral("資料伺服器傳來的日資料檔只有表頭%1,沒有任何一檔證券的資料")
            .arg(messagetext::quote(first));
    // Stored under another day, the asked day would stay missing behind it.
    const QString named = datetext::format(QDate::fromString(name.left(8), QStringLiteral("yyyyMMdd")));
    if (header.Date != named)
        return QStringLiteral("資料伺服器傳來的是 %1 的日資料檔,不是檔名 %2 的 %3,已放棄")
            .arg(header.Date, name, named);
    const QString content = dayContentFault(file, header);
    return content.isEmpty() ? content : QStringLiteral("資料伺服器傳來的日資料檔") + content;
}

std::function<QString(const QByteArray&)> dayFileCheck(const QString& name)
{
    return [name](const QByteArray& body) { return dayFileFault(name, body); };
}

namespace {

QString noListingText(const QString& what)
{
    return QStringLiteral("資料伺服器傳來的不是清單,其中沒有任何一項可用的資料:%1").arg(messagetext::quote(what));
}

}  // namespace

QString listingFault(const QByteArray& body, bool (*isEntry)(const QString&))
{
    if (body.trimmed().isEmpty()) return {};
    const QStringList entries = hashList(body);
    if (std::any_of(entries.begin(), entries.end(), isEntry)) return {};
    return noListingText(QString::fromLatin1(body.trimmed()));
}

QString monthFolderFault(const QStringList& lines)
{
    QStringList named;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        const ListingEntry entry = readListingLine(line);
        if (!entry.folder && isDayFileName(entry.name)) return {};
        named.append(line.trimmed());
    }
    if (named.isEmpty()) return {};
    return noListingText(named.join(QLatin1Char(' ')));
}

QString monthsPageUrl(const QString& host)
{
    return QStringLiteral("http://") + host + QStringLiteral("/quorvia/stkyymm.asp");
}

QString monthPageUrl(const QString& host, const QString& month)
{
    return QStringLiteral("http://") + host + QStringLiteral("/quorvia/stkyymmdd.asp?gyymm=") + month;
}

QString dayFileUrl(const QString& host, const QString& month, const QString& name)
{
    return QStringLiteral("http://") + host + QStringLiteral("/stkdata1/") + month + QLatin1Char('/') + name;
}

QString ftpMonthFolder(const QString& month) { return kFtpRoot + QLatin1Char('/') + month; }

QString dayFilePath(const QString& name) { return kDayFileFolder + QLatin1Char('/') + name; }

QString writeDayFile(const QString& name, const QByteArray& body)
{
    QByteArrayList lines = body.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // a final break ends the last line
    QByteArray text;
    text.reserve(body.size() + lines.size());
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        text += line + "\r\n";
    }
    return writeWholeFile(dayFilePath(name), text);
}

}  // namespace dataserver
