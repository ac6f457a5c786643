#include "update/auto_update.h"

#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "update/daily_close_file.h"
#include "update/data_server_protocol.h"
#include "update/data_server_settings.h"
#include "update/day_file_importer.h"
#include "update/ftp_setup.h"
#include "update/import_error.h"
#include "update/stored_dates.h"
#include "update/update_plan.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace autoupdate {

namespace {

const QString kImportWarning = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");

int dateOfName(const QString& name) { return name.left(8).toInt(); }

QString fileNameOf(const QString& entry) { return entry.mid(entry.lastIndexOf(QLatin1Char('/')) + 1); }

class Run {
public:
    Run(Database& db, RunEvents& events) : db_(db), events_(events) {}

    void readStoredDays()
    {
        lastStoredDate_ = storeddates::LastDbDate(db_, DailyCloseFile::kIndexCode, storeddates::DateForm::Day).toInt();
    }
    void downloadOverHttp(HttpClient& http, const QString& host);
    void downloadOverFtp(FtpClient& ftp);
    void storeNewFiles(ImportObserver& view);
    bool stopped() const { return stopped_; }
    RunResult result() const
    {
        if (stopped_) return {Outcome::Stopped, untidied_};
        return {incomplete_ ? Outcome::Incomplete : Outcome::Complete, untidied_};
    }

private:
    // The listings of the month from which the database may lack days.
    void readMonthOfLastDay()
    {
        storedDates_ = storeddates::ListDbDatesOfMonth(db_, DailyCloseFile::kIndexCode);
        lastStoredMonth_ =
            storeddates::LastDbDate(db_, DailyCloseFile::kIndexCode, storeddates::DateForm::YearMonth).toInt();
    }
    // The answer's body when `fault` finds nothing wrong with it; nothing after a
    // failure, which is told as `what` failed, or after a transfer abandoned for a stop.
    std::optional<QByteArray> get(HttpClient& http, const QString& url,
                                  const std::function<QString(const QByteArray&)>& fault, const QString& what);
    // Whether the run goes on after an FTP step: a failed step stops it when a stop
    // was asked for and throws otherwise.
    bool ftpStep(FtpClient& ftp, bool ok);
    void skipped(const QString& entry) { events_.log(entry + QStringLiteral(" 不符合資料格式,略過...")); }
    // What the next run does about the day file that did not store, and what the user can do.
    QString nextRunText(const QString& name, ImportFault fault) const;
    // Nothing from `date` on is stored: a day stored after a missing one would put it
    // behind the newest stored day, where no later run looks for it.
    void failedFrom(int date)
    {
        incomplete_ = true;
        if (firstFailedDate_ == 0 || date < firstFailedDate_) firstFailedDate_ = date;
    }
    QStringList keptMonths(const QStringList& entries)
    {
        QStringList bad;
        QStringList months = updateplan::keptMonths(entries, lastStoredMonth_, &bad);
        for (const QString& entry : bad) skipped(entry);
        return months;
    }

    Database& db_;
    RunEvents& events_;
    int lastStoredDate_ = 0;
    int lastStoredMonth_ = 0;
    QStringList storedDates_;
    bool incomplete_ = false;
    int firstFailedDate_ = 0;
    bool stopped_ = false;
    // The day files the server's listings offer, and whether every listing was read.
    QSet<QString> offered_;
    bool listingsRead_ = false;
    QString untidied_;
};

std::optional<QByteArray> Run::get(HttpClient& http, const QString& url,
                                   const std::function<QString(const QByteArray&)>& fault, const QString& what)
{
    HttpAnswer answer = http.get(url);
    if (answer.abandoned && events_.stopRequested()) {
        stopped_ = true;
        return std::nullopt;
    }
    if (answer.ok) {
        const QString why = fault(answer.body);
        if (why.isEmpty()) return answer.body;
        answer.ok = false;
        answer.refused = true;
        answer.body.clear();
        answer.error = why;
    }
    incomplete_ = true;
    const QString said = what + QLatin1Char(':') + answer.error;
    events_.requestFailed(answer, said);
    events_.log(said);
    return std::nullopt;
}

void Run::downloadOverHttp(HttpClient& http, const QString& host)
{
    readMonthOfLastDay();
    const auto monthsFault = [](const QByteArray& body) { return dataserver::listingFault(body, dataserver::isMonth); };
    const std::optional<QByteArray> monthsPage =
        get(http, dataserver::monthsPageUrl(host), monthsFault, QStringLiteral("月份清單無法取得"));
    if (stopped_) return;
    listingsRead_ = monthsPage.has_value();
    const QStringList months = keptMonths(dataserver::hashList(monthsPage.value_or(QByteArray())));

    const auto monthFault = [](const QByteArray& body) {
        return dataserver::listingFault(body, dataserver::isDayFileName);
    };
    QStringList missing;  // "yyyymm/yyyymmdd.txt"
    for (const QString& month : months) {
        const std::optional<QByteArray> monthPage =
            get(http, dataserver::monthPageUrl(host, month), monthFault, month + QStringLiteral(" 檔案清單無法取得"));
        if (stopped_) return;
        if (!monthPage) {
            failedFrom(month.toInt() * 100 + 1);  // any day of the month may be missing
            listingsRead_ = false;
        }
        for (const QString& name : dataserver::hashList(monthPage.value_or(QByteArray()))) {
            if (!dataserver::isDayFileName(name)) {
                skipped(name);
                continue;
            }
            offered_.insert(name);
            if (!updateplan::IsDateInDb(name, storedDates_)) missing.append(month + QLatin1Char('/') + name);
        }
    }

    for (const QString& entry : missing) {
        const QString name = fileNameOf(entry);
        const std::optional<QByteArray> body = get(http, dataserver::dayFileUrl(host, entry.left(6), name),
                                                   dataserver::dayFileCheck(name), name + QStringLiteral("下載失敗"));
        if (stopped_) return;
        if (!body) {
            failedFrom(dateOfName(name));
            continue;
        }
        // A day file that cannot be written whole ends the run: the next could not be either.
        if (const QString unwritten = dataserver::writeDayFile(name, *body); !unwritten.isEmpty()) {
            const QString said = name + QStringLiteral("下載失敗:") + unwritten;
            events_.log(said);
            throw std::runtime_error(said.toStdString());
        }
        events_.log(name + QStringLiteral("下載完成..."));
    }
    events_.status(QStringLiteral("Status: File Download Complete."));
}

bool Run::ftpStep(FtpClient& ftp, bool ok)
{
    if (ok) return true;
    if (!events_.stopRequested()) throw std::runtime_error(ftp.lastError().toStdString());
    stopped_ = true;
    return false;
}

void Run::downloadOverFtp(FtpClient& ftp)
{
    readMonthOfLastDay();
    ftp.close();
    if (!ftpStep(ftp, ftp.connectToServer()) || !ftpStep(ftp, ftp.changeDir(dataserver::kFtpRoot))) return;

    // What a listing line adds: the root lists the months as folders; the first
    // month's folder the files the database lacks, a later month's every file.
    enum class Listing { Months, FirstMonth, LaterMonth };
    Listing listing = Listing::Months;
    QStringList folders;
    QStringList monthLines;  // of the month folder listed last
    QStringList queue;       // month folders, each followed by its files
    const QMetaObject::Connection lines = QObject::connect(&ftp, &FtpClient::listLine, [&](const QString& line) {
        const dataserver::ListingEntry entry = dataserver::readListingLine(line);
        if (listing == Listing::Months) {
            if (entry.folder) folders.append(entry.name);
            return;
        }
        monthLines.append(line);
        if (entry.folder) return;
        if (!dataserver::isDayFileName(entry.name)) {
            skipped(entry.name);
            return;
        }
        offered_.insert(entry.name);
        if (listing == Listing::LaterMonth || !updateplan::IsDateInDb(entry.name, storedDates_))
            queue.append(entry.name);
    });
    const auto disconnect = qScopeGuard([&lines] { QObject::disconnect(lines); });

    if (!ftpStep(ftp, ftp.list())) return;
    const QStringList months = keptMonths(folders);
    for (qsizetype i = 0; i < months.size(); ++i) {
        const QString folder = dataserver::ftpMonthFolder(months[i]);
        queue.append(folder);
        if (!ftpStep(ftp, ftp.changeDir(folder))) return;
        listing = i == 0 ? Listing::FirstMonth : Listing::LaterMonth;
        monthLines.clear();
        if (!ftpStep(ftp, ftp.list())) return;
        if (const QString fault = dataserver::monthFolderFault(monthLines); !fault.isEmpty()) {
            const QString said = months[i] + QStringLiteral(" 檔案清單無法取得:") + fault;
            events_.log(said);
            throw std::runtime_error(said.toStdString());
        }
    }
    listingsRead_ = true;

    for (const QString& entry : queue) {
        const bool folder = entry.startsWith(QLatin1Char('/'));
        const bool ok = folder ? ftp.changeDir(entry)
                               : ftp.download(entry, dataserver::dayFilePath(entry), dataserver::dayFileCheck(entry));
        if (!ok && !folder && !events_.stopRequested()) {
            const QString said = entry + QStringLiteral("下載失敗:") + ftp.lastError();
            events_.log(said);
            throw std::runtime_error(said.toStdString());
        }
        if (!ftpStep(ftp, ok)) return;
        events_.log(entry + QStringLiteral("下載完成..."));
    }
    events_.status(QStringLiteral("Status: File Download Complete."));
}

void Run::storeNewFiles(ImportObserver& view)
{
    try {
        const QStringList files =
            updateplan::newDayFiles(dataserver::kDayFileFolder, lastStoredDate_, firstFailedDate_);
        DayFileImporter::Options options;
        options.wholeDays = true;
        DayFileImporter importer(db_, &view, options);
        for (const QString& file : files) {
            importer.importFile(dataserver::dayFilePath(file));
            if (events_.stopRequested()) break;
        }
        untidied_ = importer.finish();
        if (!untidied_.isEmpty()) events_.log(untidied_);
    } catch (const ImportError& e) {
        if (e.file().isEmpty()) {
            events_.log(QStringLiteral("轉檔失敗,作業中止!"));
            events_.status(QStringLiteral("轉檔失敗,作業中止!"));
            throw;
        }
        // Nothing of that day is stored, so the newest stored day stays before it and
        // the next run looks for it again.
        const QString name = QFileInfo(e.file()).fileName();
        const QString next = nextRunText(name, e.fault());
        const QString stopped = name + QStringLiteral(" 轉檔失敗,作業中止!");
        events_.log(name + QStringLiteral(" 這一天的資料未存入,") + next);
        events_.log(stopped);
        events_.status(stopped);
        throw ImportError(e.message() + QLatin1Char('\n') + next, e.fault(), e.file());
    } catch (const std::exception&) {
        // The box says why; the status must not go on warning of an import under way.
        events_.status(QStringLiteral("轉檔失敗,作業中止!"));
        throw;
    }
}

QString Run::nextRunText(const QString& name, ImportFault fault) const
{
    // A download of the day replaces the file in the folder.
    if (offered_.contains(name)) return QStringLiteral("下次自動更新時會重新下載並轉檔這一天及其後的檔案。");
    const QString path = QDir::toNativeSeparators(QFileInfo(dataserver::dayFilePath(name)).absoluteFilePath());
    switch (fault) {
    case ImportFault::Database: return QStringLiteral("下次自動更新時會再轉檔 %1 及其後的檔案。").arg(path);
    case ImportFault::Input: break;
    }
    // Nothing replaces the file: every later run meets it again and stops there.
    if (!listingsRead_)
        return QStringLiteral("這次沒能讀到資料站台的檔案清單,不知道站台是否提供這一天的檔案。"
                              "下次自動更新若仍停在這個檔案,請刪除 %1,或換成完好的日資料檔,其後的檔案才會轉檔。")
            .arg(path);
    return QStringLiteral("資料站台沒有提供這一天的檔案,自動更新無法重新下載它。請刪除 %1,或換成完好的日資料檔;"
                          "在那之前,每次自動更新都會停在這個檔案,其後的檔案都不會轉檔。")
        .arg(path);
}

}  // namespace

RunResult runUpdate(Site site, const DataServerSettings& settings, Database& db, HttpClient& http, FtpClient& ftp,
                    ImportObserver& view, RunEvents& events)
{
    const QString host = settings.hostOfSite(static_cast<int>(site));
    Run run(db, events);
    run.readStoredDays();
    events.started();
    events.status(QStringLiteral("檔案下載中..."));
    try {
        if (site == Site::FtpMain) {
            setUpFtpClient(ftp, settings);
            run.downloadOverFtp(ftp);
        } else {
            run.downloadOverHttp(http, host);
        }
    } catch (const std::exception&) {
        // The box says why; the status must not go on saying that files are coming.
        events.status(QStringLiteral("檔案下載失敗,作業中止!"));
        throw;
    }
    if (run.stopped()) return run.result();
    events.status(QStringLiteral("檔案下載完成..."));
    events.status(kImportWarning);
    events.log(kImportWarning);
    run.storeNewFiles(view);
    return run.result();
}

}  // namespace autoupdate
