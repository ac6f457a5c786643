/*
 * Drives autoupdate::runUpdate without the window, against the served-days fixture's servers,
 * after storing three index days with 2024-01-04 missing among them. RecordedEvents turns each
 * callback into one line, so a whole run compares as one list. Each RunCase names a site, the
 * server rules, the server the site must reach, the day files requested, the outcome, the index
 * days afterwards and the event lines. The parameterized test checks all of these, plus that no
 * other server was asked. Two further tests cover an empty index table and a stop asked for
 * mid-transfer.
 */
#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "store/fm_fn_db.h"
#include "tests/update/served_days_fixture.h"
#include "update/auto_update.h"
#include "update/data_server_settings.h"
#include "update/import_observer.h"

#include <QDir>
#include <QRegularExpression>
#include <QTimer>
#include <ostream>
#include <stdexcept>

namespace {

// Ends the download phase as both a status and a log line, in the failed cases as well.
const QString kImportWarning = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");
// kStoredAfter lacks 2024-01-04 although every site fetches it, because it is older than the
// newest stored day 2024-01-05.
const QStringList kStoredBefore{"2024-01-02", "2024-01-03", "2024-01-05"};
const QStringList kStoredAfter{"2024-01-02", "2024-01-03", "2024-01-05", "2024-01-08", "2024-02-01", "2024-02-02"};

// Everything a run tells, in order, one line each.
class RecordedEvents : public autoupdate::RunEvents {
public:
    void started() override { lines << QStringLiteral("started"); }
    void log(const QString& line) override { lines << QStringLiteral("log ") + line; }
    void status(const QString& text) override { lines << QStringLiteral("status ") + text; }
    // Only the status code is recorded, so the expected lines match on the code alone.
    void requestFailed(const HttpAnswer& answer, const QString&) override
    {
        lines << QStringLiteral("failed %1").arg(answer.status);
    }
    // Polled by the run. The stop test sets stop from a timer, together with abandoning the HTTP
    // transfer.
    bool stopRequested() const override { return stop; }

    QStringList lines;
    bool stop = false;
};

struct RunCase {
    const char* name;
    autoupdate::Site site;
    const char* rules;    // what the data server does otherwise
    const char* server;   // the server the site reaches
    QStringList fetched;  // its day-file requests
    autoupdate::Outcome outcome;
    QStringList stored;  // the index days after the run
    QStringList events;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const QStringList kAllFetched{"20240104.txt", "20240108.txt", "20240201.txt", "20240202.txt"};

QStringList downloadsDone(const QStringList& names)
{
    QStringList lines;
    for (const QString& name : names) lines << QStringLiteral("log ") + name + QStringLiteral("下載完成...");
    return lines;
}

QStringList downloadEnd()
{
    return {QStringLiteral("status Status: File Download Complete."), QStringLiteral("status 檔案下載完成..."),
            QStringLiteral("status ") + kImportWarning, QStringLiteral("log ") + kImportWarning};
}

// The FTP case also logs its month folders, which the fetched list filters out. When 20240108
// fails, 0201 and 0202 are still fetched, but the outcome is Incomplete and kStoredBefore shows
// that nothing past the gap is stored.
const RunCase kRuns[] = {
    {"FirstSiteFetchesTheMissingDaysOverHttp", autoupdate::Site::HttpMain, "{}", "http1", kAllFetched,
     autoupdate::Outcome::Complete, kStoredAfter,
     QStringList{"started", "status 檔案下載中..."} + downloadsDone(kAllFetched) + downloadEnd()},
    {"SecondSiteAsksTheSecondHost", autoupdate::Site::HttpSecond, "{}", "http2", kAllFetched,
     autoupdate::Outcome::Complete, kStoredAfter,
     QStringList{"started", "status 檔案下載中..."} + downloadsDone(kAllFetched) + downloadEnd()},
    {"ThirdSiteWalksTheMonthFoldersOverFtp", autoupdate::Site::FtpMain, "{}", "ftp", kAllFetched,
     autoupdate::Outcome::Complete, kStoredAfter,
     QStringList{"started", "status 檔案下載中..."} +
         downloadsDone(
             {"/stkdata/202401", "20240104.txt", "20240108.txt", "/stkdata/202402", "20240201.txt", "20240202.txt"}) +
         downloadEnd()},
    {"AFailedDayFileLeavesItsDayAndTheLaterOnesUnstored", autoupdate::Site::HttpMain,
     R"({"status": {"/stkdata1/202401/20240108.txt": 500}})", "http1", kAllFetched, autoupdate::Outcome::Incomplete,
     kStoredBefore,
     QStringList{"started", "status 檔案下載中...", "log 20240104.txt下載完成...", "failed 500",
                 "log 20240108.txt下載失敗:資料伺服器回應錯誤(HTTP 狀態碼 500)", "log 20240201.txt下載完成...",
                 "log 20240202.txt下載完成..."} +
         downloadEnd()},
    {"AFailedMonthsPageFetchesNothing",
     autoupdate::Site::HttpMain,
     R"({"status": {"/quorvia/stkyymm.asp": 404}})",
     "http1",
     {},
     autoupdate::Outcome::Incomplete,
     kStoredBefore,
     QStringList{"started", "status 檔案下載中...", "failed 404",
                 "log 月份清單無法取得:資料伺服器回應錯誤(HTTP 狀態碼 404)"} +
         downloadEnd()},
};

class UpdateRun : public ServedDaysTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override
    {
        ServedDaysTest::SetUp();
        if (HasFatalFailure()) return;
        storeIndexDays(db, {"2024-01-02", "2024-01-03", "2024-01-05"});
    }
    autoupdate::Outcome run(autoupdate::Site site)
    {
        ImportObserver quiet;
        const autoupdate::RunResult result =
            autoupdate::runUpdate(site, DataServerSettings::load(), db, http, ftp, quiet, events);
        EXPECT_EQ(result.untidied, QString());  // the database file is tidied
        return result.outcome;
    }

    Database db{QString::fromLatin1(kDatabaseFile)};
    HttpClient http;
    FtpClient ftp;
    RecordedEvents events;
};

TEST_P(UpdateRun, FetchesWhatTheDatabaseLacksAndStoresTheNewerDays)
{
    const RunCase& c = GetParam();
    server.setRules(c.rules);
    EXPECT_EQ(run(c.site), c.outcome);
    QStringList fetched;
    // Only requests ending in eight digits and .txt count, so month pages and FTP folder commands
    // drop out. The static pattern is compiled once for every case.
    static const QRegularExpression dayFile(QStringLiteral("(\\d{8}\\.txt)$"));
    for (const QString& request : server.requests(QString::fromLatin1(c.server))) {
        const QRegularExpressionMatch m = dayFile.match(request);
        if (m.hasMatch()) fetched << m.captured(1);
    }
    EXPECT_EQ(fetched, c.fetched);
    // Every server but the case's own must have had no request, which shows each site reaches only
    // its host.
    for (const char* other : {"http1", "http2", "ftp"}) {
        if (QString::fromLatin1(other) != QString::fromLatin1(c.server)) {
            EXPECT_TRUE(server.requests(QString::fromLatin1(other)).isEmpty()) << other;
        }
    }
    EXPECT_EQ(indexDays(db), c.stored);
    EXPECT_EQ(events.lines, c.events);
}

INSTANTIATE_TEST_SUITE_P(Sites, UpdateRun, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateRun, AnIndexWithoutADayEndsTheRunBeforeItStarts)
{
    // With no index day the run has nowhere to begin, so it throws before started() and before any
    // request.
    db.exec(QStringLiteral("delete from \"1000\""));
    EXPECT_THROW(static_cast<void>(run(autoupdate::Site::HttpMain)), std::runtime_error);
    EXPECT_TRUE(events.lines.isEmpty());
    EXPECT_TRUE(server.requests(QStringLiteral("http1")).isEmpty());
}

TEST_F(UpdateRun, AStopAskedForDuringATransferEndsTheRunThere)
{
    // The slow rule holds back 20240108, so the timer fires during its transfer, after 20240104
    // has finished.
    server.setRules(R"({"slow": ["/stkdata1/202401/20240108.txt"]})");
    // The timer fires while run() is under way, which shows the run keeps the event loop going as
    // it waits.
    QTimer::singleShot(400, [this] {
        events.stop = true;
        http.abandon();
    });
    EXPECT_EQ(run(autoupdate::Site::HttpMain), autoupdate::Outcome::Stopped);
    EXPECT_EQ(events.lines, QStringList({"started", "status 檔案下載中...", "log 20240104.txt下載完成..."}));
    // Doc3 holds only the finished day file, so the abandoned 20240108 left no partial file, and
    // the index reads as before.
    EXPECT_EQ(QDir(QStringLiteral("Doc3")).entryList(QDir::Files), QStringList({"20240104.txt"}));
    EXPECT_EQ(indexDays(db), kStoredBefore);
}

}  // namespace
