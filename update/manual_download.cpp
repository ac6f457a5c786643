#include "update/manual_download.h"

#include "platform/date_text.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "platform/message_quote.h"
#include "platform/text_grid.h"
#include "update/data_server_protocol.h"
#include "update/data_server_settings.h"
#include "update/ftp_setup.h"

#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>

namespace manualdownload {

namespace {

const QString kListed = QStringLiteral("站台連接完成,請選擇欲下載檔案,再按下載...");
const QString kDownloadEnd = QStringLiteral("Status: File Download Complete.");

QString failedText(const QString& name, const QString& why) { return name + QStringLiteral(" 下載失敗:") + why; }

void skipped(StepEvents& events, const QString& name) { events.log(name + QStringLiteral(" 不符合資料格式,略過...")); }

void keepDayFile(StepEvents& events, QStringList& names, const QString& name)
{
    if (dataserver::isDayFileName(name))
        names.append(name);
    else
        skipped(events, name);
}

// How an FTP request of a step ended.
enum class [[nodiscard]] Request{Done, Cancelled, Stopped};

// A failed FTP request: the window closing stops the step, 取消下載 abandons the
// request alone, any other failure ends the step in the error box.
Request ftpRequest(const FtpClient& ftp, bool ok, const StepEvents& events)
{
    if (ok) return Request::Done;
    if (events.stopRequested()) return Request::Stopped;
    if (ftp.lastFailure() == FtpClient::Failure::Abandoned) return Request::Cancelled;
    throw std::runtime_error(ftp.lastError().toStdString());
}

// The month listing offers no cancel: a request of it abandoned without a close
// fails it like any other failure.
bool ftpStopped(const FtpClient& ftp, bool ok, const StepEvents& events)
{
    const Request request = ftpRequest(ftp, ok, events);
    if (request == Request::Cancelled) throw std::runtime_error(ftp.lastError().toStdString());
    return request == Request::Stopped;
}

Listing listOverHttp(autoupdate::Site site, const QString& month, const DataServerSettings& settings, HttpClient& http,
                     StepEvents& events)
{
    Listing listing;
    listing.host = settings.hostOfSite(static_cast<int>(site));
    events.status(QStringLiteral("站台連接中..."));
    bool ok = false;
    const int number = month.toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("年月%1不是整數,無法連接站台!").arg(messagetext::quote(month)).toStdString());
    const HttpAnswer answer = http.get(dataserver::monthPageUrl(listing.host, QString::number(number)));
    if (answer.abandoned && events.stopRequested()) {
        listing.outcome = Outcome::Stopped;
        return listing;
    }
    // Nothing could be listed, or what came lists nothing: no success text.
    const QString fault = answer.ok ? dataserver::listingFault(answer.body, dataserver::isDayFileName) : answer.error;
    if (!fault.isEmpty()) {
        events.status(QStringLiteral("站台連接失敗! ") + fault);
        return listing;
    }
    for (const QString& name : dataserver::hashList(answer.body)) keepDayFile(events, listing.names, name);
    events.status(kListed);
    return listing;
}

Listing listOverFtp(const QString& month, const DataServerSettings& settings, FtpClient& ftp, StepEvents& events)
{
    Listing listing;
    events.status(QStringLiteral("站台連接中..."));
    listing.host = settings.hostOfSite(static_cast<int>(autoupdate::Site::FtpMain));
    setUpFtpClient(ftp, settings);
    ftp.close();
    // Folder lines are no day files; the listing keeps the files alone.
    QStringList lines;
    const QMetaObject::Connection listed = QObject::connect(&ftp, &FtpClient::listLine, [&](const QString& line) {
        lines.append(line);
        const dataserver::ListingEntry entry = dataserver::readListingLine(line);
        if (!entry.folder) keepDayFile(events, listing.names, entry.name);
    });
    const auto disconnect = qScopeGuard([&listed] { QObject::disconnect(listed); });
    if (ftpStopped(ftp, ftp.connectToServer(), events) ||
        ftpStopped(ftp, ftp.changeDir(dataserver::kFtpRoot + QLatin1Char('/') + month), events) ||
        ftpStopped(ftp, ftp.list(), events)) {
        listing.outcome = Outcome::Stopped;
        return listing;
    }
    // What lists no day file at all is no listing, as over HTTP.
    if (const QString fault = dataserver::monthFolderFault(lines); !fault.isEmpty()) {
        listing.names.clear();
        events.status(QStringLiteral("站台連接失敗! ") + fault);
        return listing;
    }
    events.status(kListed);
    return listing;
}

struct Row {
    bool ticked = false;
    QString name;
};

Row rowOf(const TextGrid& grid, int row)
{
    return {grid.cell(1, row).trimmed() == QLatin1String("1"), grid.cell(2, row).trimmed()};
}

Download downloadOverHttp(const QString& host, const TextGrid& grid, int rows, HttpClient& http, StepEvents& events)
{
    Download download;
    for (int r = 1; r <= rows; ++r) {
        const Row row = rowOf(grid, r);
        if (!row.ticked) continue;
        if (!dataserver::isDayFileName(row.name)) {
            skipped(events, row.name);
            continue;
        }
        events.transferStarting();
        const HttpAnswer answer = http.get(dataserver::dayFileUrl(host, row.name.left(6), row.name));
        if (answer.abandoned && events.stopRequested()) return {Outcome::Stopped, download.cancelled, download.failed};
        QString fault = answer.ok ? dataserver::dayFileFault(row.name, answer.body) : answer.error;
        // A day file that cannot be written whole is a failed download like any other.
        if (fault.isEmpty()) fault = dataserver::writeDayFile(row.name, answer.body);
        if (fault.isEmpty()) {
            events.log(row.name + QStringLiteral(" 已下載..."));
        } else if (answer.abandoned) {
            download.cancelled.append(row.name);
        } else {
            const QString said = failedText(row.name, fault);
            events.log(said);
            download.failed.append(said);
        }
    }
    events.status(kDownloadEnd);
    return download;
}

// Moves the server into the month folder of the first row and lists it: the lines
// are not read here, but the client holds each file to the length they give. A request cancelled by 取消下載 is left,
// as a cancelled transfer is: the run goes on with the files from the folder the client is in.
Request enterMonthFolder(const QString& month, FtpClient& ftp, const StepEvents& events)
{
    const Request changed = ftpRequest(ftp, ftp.changeDir(dataserver::ftpMonthFolder(month)), events);
    if (changed != Request::Done) return changed;
    return ftpRequest(ftp, ftp.list(), events);
}

Download downloadOverFtp(const TextGrid& grid, int rows, FtpClient& ftp, StepEvents& events)
{
    Download download;
    for (int r = 1; r <= rows; ++r) {
        const Row row = rowOf(grid, r);
        const bool valid = dataserver::isDayFileName(row.name);
        if (r == 1 && valid && enterMonthFolder(row.name.left(6), ftp, events) == Request::Stopped)
            return {Outcome::Stopped, download.cancelled, download.failed};
        if (!row.ticked) continue;
        if (!valid) {
            skipped(events, row.name);
            continue;
        }
        events.transferStarting();
        const bool ok = ftp.download(row.name, dataserver::dayFilePath(row.name), dataserver::dayFileCheck(row.name));
        if (!ok && !events.stopRequested() && ftp.lastFailure() != FtpClient::Failure::Abandoned) {
            // One refused file is no reason to leave the other ticked ones unasked.
            const QString said = failedText(row.name, ftp.lastError());
            events.log(said);
            download.failed.append(said);
            continue;
        }
        const Request fetched = ftpRequest(ftp, ok, events);
        if (fetched == Request::Stopped) return {Outcome::Stopped, download.cancelled, download.failed};
        if (fetched == Request::Cancelled) {
            download.cancelled.append(row.name);
            continue;
        }
        events.log(row.name + QStringLiteral(" 已下載..."));
    }
    events.status(kDownloadEnd);
    return download;
}

}  // namespace

QString yearFault(const QString& year)
{
    if (year.isEmpty()) return QStringLiteral("沒有選擇年份:請先選擇或輸入年份(西元四位數字),再連接站台!");
    const QString digits = datetext::foldFullWidth(year);
    const bool fourDigits =
        digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (fourDigits) return {};
    return QStringLiteral("年份%1不是西元四位數字的年份:請選擇或輸入年份,再連接站台!").arg(messagetext::quote(year));
}

Listing listMonth(autoupdate::Site site, const QString& month, const DataServerSettings& settings, HttpClient& http,
                  FtpClient& ftp, StepEvents& events)
{
    if (site == autoupdate::Site::FtpMain) return listOverFtp(month, settings, ftp, events);
    return listOverHttp(site, month, settings, http, events);
}

Download downloadTicked(autoupdate::Site site, const QString& host, const TextGrid& grid, int rows, HttpClient& http,
                        FtpClient& ftp, StepEvents& events)
{
    if (site == autoupdate::Site::FtpMain) return downloadOverFtp(grid, rows, ftp, events);
    return downloadOverHttp(host, grid, rows, http, events);
}

}  // namespace manualdownload
