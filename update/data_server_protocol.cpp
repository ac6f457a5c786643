#include "update/data_server_protocol.h"

#include "platform/file_failure.h"
#include "platform/message_quote.h"
#include "update/daily_close_file.h"
#include "update/import_error.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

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
    const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0) entry.name = line.mid(blank + 1).trimmed();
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

QString dayFileFault(const QByteArray& body)
{
    if (body.trimmed().isEmpty()) return QStringLiteral("資料伺服器傳來的檔案是空的,沒有任何日資料");
    QString first = QString::fromLatin1(body.left(body.indexOf('\n'))).trimmed();
    try {
        const DailyCloseFile file = DailyCloseFile::fromBytes(body);
        first = file.line(0);
        DailyCloseFile::parseHeader(first);
    } catch (const ImportError&) {
        return QStringLiteral("資料伺服器傳來的不是日資料檔:第一行%1不是「日期#週別$月別」的表頭")
            .arg(messagetext::quote(first));
    }
    return {};
}

QString listingFault(const QByteArray& body, bool (*isEntry)(const QString&))
{
    if (body.trimmed().isEmpty()) return {};
    const QStringList entries = hashList(body);
    if (std::any_of(entries.begin(), entries.end(), isEntry)) return {};
    return QStringLiteral("資料伺服器傳來的不是清單,其中沒有任何一項可用的資料:%1")
        .arg(messagetext::quote(QString::fromLatin1(body.trimmed())));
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

void writeDayFile(const QString& name, const QByteArray& body)
{
    QByteArrayList lines = body.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // a final break ends the last line
    QSaveFile file(dayFilePath(name));
    bool ok = file.open(QIODevice::WriteOnly);
    for (QByteArray line : lines) {
        if (!ok) break;
        if (line.endsWith('\r')) line.chop(1);
        ok = file.write(line + "\r\n") == line.size() + 2;
    }
    if (!ok || !file.commit())
        throw std::runtime_error(QStringLiteral("無法寫入日資料檔 %1:%2")
                                     .arg(dayFilePath(name), fileFailureText(file.error()))
                                     .toStdString());
}

}  // namespace dataserver
