/*
 * Tests the manual download steps against the servers of ServedDaysTest, which record each request
 * by server name. listMonth asks one of three sites for a month's day-file names. downloadTicked
 * fetches the files ticked in a TextGrid into Doc3. RecordedEvents turns every status, log line
 * and transfer start into one line, in order, and its stop flag answers stopRequested. The tests
 * check the requests each server saw, the files written and those lines. Stop tests set the flag
 * and call abandon on the clients from a timer. A stop gives Outcome::Stopped. An abandon alone
 * skips only the current file and reports it in cancelled.
 */
#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "platform/text_grid.h"
#include "tests/update/served_days_fixture.h"
#include "update/data_server_settings.h"
#include "update/manual_download.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <ostream>
#include <stdexcept>

namespace {

using autoupdate::Site;
using manualdownload::Outcome;

// The status shown once a month listing succeeds.
const QString kListed = QStringLiteral("站台連接完成,請選擇欲下載檔案,再按下載...");
// The names the served month 202401 lists, in the order listMonth returns them.
const QStringList kJanuary{"20240102.txt", "20240103.txt", "20240104.txt", "20240105.txt", "20240108.txt"};

// Everything a step tells, in order, one line each; a stop is asked for by setting `stop`.
class RecordedEvents : public manualdownload::StepEvents {
public:
    void status(const QString& text) override { lines << QStringLiteral("status ") + text; }
    void log(const QString& line) override { lines << QStringLiteral("log ") + line; }
    void transferStarting() override { lines << QStringLiteral("transfer"); }
    // Tests set the flag from a timer while a step is running.
    bool stopRequested() const override { return stop; }

    QStringList lines;
    bool stop = false;
};

struct SiteCase {
    const char* name;
    Site site;
    const char* server;  // the server the site reaches
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const SiteCase& c, std::ostream* os) { *os << c.name; }

// Each site must reach only the server named beside it.
const SiteCase kSites[] = {
    {"FirstSiteOverHttp", Site::HttpMain, "http1"},
    {"SecondSiteOverHttp", Site::HttpSecond, "http2"},
    {"ThirdSiteOverFtp", Site::FtpMain, "ftp"},
};

class ManualSteps : public ServedDaysTest {
protected:
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // A missing file reads as "<missing>", so a comparison fails with a readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Files only, sorted by name, so tests compare ordered lists.
    static QStringList dayFolder() { return QDir(QStringLiteral("Doc3")).entryList(QDir::Files, QDir::Name); }
    manualdownload::Listing list(Site site, const QString& month)
    {
        // Loads the settings anew on each call, the same way the host check in the tests does.
        return manualdownload::listMonth(site, month, DataServerSettings::load(), http, ftp, events);
    }
    // The listed names in a grid as the window holds them, the given rows ticked.
    void fillGrid(const QStringList& names, std::initializer_list<int> ticked)
    {
        // One grid row per name. Names go in column 2 and ticks in column 1, both counted from 1,
        // so ticked {2, 5} on kJanuary picks 20240103 and 20240108.
        grid.setMaxRows(static_cast<int>(names.size()));
        for (int row = 1; row <= names.size(); ++row) grid.setCell(2, row, names[row - 1]);
        for (int row : ticked) grid.setCheckCell(1, row, true);
    }
    Outcome download(Site site, const QString& host)
    {
        // Passes every grid row to the download and keeps the names it left out after a cancel.
        const manualdownload::Download done =
            manualdownload::downloadTicked(site, host, grid, grid.maxRows(), http, ftp, events);
        cancelled = done.cancelled;
        return done.outcome;
    }
    // The day files one server was asked for, in order.
    QStringList fetched(const QString& which) const
    {
        QStringList names;
        // Keeps only the trailing eight-digit .txt name, so HTTP paths and FTP RETR commands
        // reduce to file names and LIST requests drop out.
        static const QRegularExpression dayFile(QStringLiteral("(\\d{8}\\.txt)$"));
        for (const QString& request : server.requests(which)) {
            const QRegularExpressionMatch m = dayFile.match(request);
            if (m.hasMatch()) names << m.captured(1);
        }
        return names;
    }

    HttpClient http;
    FtpClient ftp;
    RecordedEvents events;
    // Two columns and no rows until fillGrid sizes it.
    TextGrid grid{2, 0};
    QStringList cancelled;  // the files the last download left out after a cancel
};

class ManualSite : public ManualSteps, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(ManualSite, ListsTheMonthThenFetchesTheTickedFilesAlone)
{
    const SiteCase& c = GetParam();
    const manualdownload::Listing listing = list(c.site, QStringLiteral("202401"));
    EXPECT_EQ(listing.outcome, Outcome::Done);
    EXPECT_EQ(listing.names, kJanuary);
    EXPECT_EQ(events.lines, QStringList({"status 站台連接中...", "status " + kListed}));
    // The listing reports the host that the settings give for the site's index.
    EXPECT_EQ(listing.host, DataServerSettings::load().hostOfSite(static_cast<int>(c.site)));

    events.lines.clear();
    fillGrid(listing.names, {2, 5});
    EXPECT_EQ(download(c.site, listing.host), Outcome::Done);
    EXPECT_EQ(fetched(QString::fromLatin1(c.server)), QStringList({"20240103.txt", "20240108.txt"}));
    // Neither of the other two servers may have been asked anything.
    for (const char* other : {"http1", "http2", "ftp"}) {
        if (QString::fromLatin1(other) != QString::fromLatin1(c.server)) {
            EXPECT_TRUE(server.requests(QString::fromLatin1(other)).isEmpty()) << other;
        }
    }
    EXPECT_EQ(dayFolder(), QStringList({"20240103.txt", "20240108.txt"}));
    EXPECT_EQ(readFile("Doc3/20240108.txt"), files["20240108.txt"]);
    EXPECT_EQ(events.lines, QStringList({"transfer", "log 20240103.txt 已下載...", "transfer",
                                         "log 20240108.txt 已下載...", "status Status: File Download Complete."}));
}

INSTANTIATE_TEST_SUITE_P(Sites, ManualSite, ::testing::ValuesIn(kSites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManualSteps, AFailedHttpListingListsNothingAndSaysSo)
{
    // The listing URL answers 500. The step still ends Done, with no names and a failure status.
    server.setRules(R"({"status": {"/quorvia/stkyymmdd.asp?gyymm=202401": 500}})");
    const manualdownload::Listing listing = list(Site::HttpMain, QStringLiteral("202401"));
    EXPECT_EQ(listing.outcome, Outcome::Done);
    EXPECT_TRUE(listing.names.isEmpty());
    ASSERT_EQ(events.lines.size(), 2);
    EXPECT_TRUE(events.lines[1].startsWith(QStringLiteral("status 站台連接失敗! "))) << events.lines[1].toStdString();
}

TEST_F(ManualSteps, AMonthThatIsNoNumberStopsAnHttpListingBeforeItsRequest)
{
    // The month 20x401 is not a number, so the step throws before any request reaches the server.
    EXPECT_THROW(list(Site::HttpMain, QStringLiteral("20x401")), std::runtime_error);
    EXPECT_TRUE(server.requests(QStringLiteral("http1")).isEmpty());
}

TEST_F(ManualSteps, NamesThatAreNoDayFileAreLoggedAndLeftOut)
{
    // The served listing separates names with '#'. A path outside the folder and a seven-digit
    // name are each logged and left out, in listing order.
    server.setRules(R"({"pages": {"/quorvia/stkyymmdd.asp?gyymm=202402": "20240201.txt#..\\evil.txt#2024021.txt#"}})");
    const manualdownload::Listing listing = list(Site::HttpMain, QStringLiteral("202402"));
    EXPECT_EQ(listing.names, QStringList({"20240201.txt"}));
    EXPECT_EQ(events.lines, QStringList({"status 站台連接中...", "log ..\\evil.txt 不符合資料格式,略過...",
                                         "log 2024021.txt 不符合資料格式,略過...", "status " + kListed}));
}

TEST_F(ManualSteps, AFailedHttpFileIsLoggedAndTheRestFetched)
{
    // 20240103 answers 404. Its failure is logged with the status and 20240104 is still fetched.
    server.setRules(R"({"status": {"/stkdata1/202401/20240103.txt": 404}})");
    fillGrid(kJanuary, {2, 3});
    EXPECT_EQ(download(Site::HttpMain, DataServerSettings::load().MainHost), Outcome::Done);
    EXPECT_EQ(dayFolder(), QStringList({"20240104.txt"}));
    EXPECT_EQ(events.lines,
              QStringList({"transfer", "log 20240103.txt 下載失敗:資料伺服器回應錯誤(HTTP 狀態碼 404)", "transfer",
                           "log 20240104.txt 已下載...", "status Status: File Download Complete."}));
}

TEST_F(ManualSteps, AnFtpMonthThatDoesNotExistEndsTheListing)
{
    // 209901 has no month folder on the FTP server, and the listing throws.
    EXPECT_THROW(list(Site::FtpMain, QStringLiteral("209901")), std::runtime_error);
}

// A transfer abandoned while the window closes stops the step: nothing more is
// fetched or said, and no partial file is left.
struct StopCase {
    const char* name;
    Site site;
    const char* rules;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Keeps the transfer of 20240103 running long enough for the 400 ms timer to fire during it.
const StopCase kStops[] = {
    {"OverHttp", Site::HttpMain, R"({"slow": ["/stkdata1/202401/20240103.txt"]})"},
    {"OverFtp", Site::FtpMain, R"({"ftp_trickle": ["20240103.txt"]})"},
};

class StoppedDownload : public ManualSteps, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedDownload, StopsAtTheAbandonedTransfer)
{
    const StopCase& c = GetParam();
    const manualdownload::Listing listing = list(c.site, QStringLiteral("202401"));
    ASSERT_EQ(listing.names, kJanuary);
    server.setRules(c.rules);
    events.lines.clear();
    fillGrid(listing.names, {2, 3});
    // Only one client is busy, so abandoning both reaches whichever transfer is running.
    QTimer::singleShot(400, [this] {
        events.stop = true;
        http.abandon();
        ftp.abandon();
    });
    EXPECT_EQ(download(c.site, listing.host), Outcome::Stopped);
    // Only the first transfer start is recorded: no log for the abandoned file and no completion
    // status.
    EXPECT_EQ(events.lines, QStringList({"transfer"}));
    EXPECT_TRUE(dayFolder().isEmpty());
    // After the stop, 20240104 is never requested.
    EXPECT_FALSE(fetched(QString::fromLatin1(c.site == Site::FtpMain ? "ftp" : "http1")).contains("20240104.txt"));
}

TEST_P(StoppedDownload, AnAbandonedTransferWithoutAStopSkipsItsFileAlone)
{
    const StopCase& c = GetParam();
    const manualdownload::Listing listing = list(c.site, QStringLiteral("202401"));
    server.setRules(c.rules);
    events.lines.clear();
    fillGrid(listing.names, {2, 3});
    // An abandon without a stop. The running file is skipped with no log line, and the next ticked
    // file is fetched.
    QTimer::singleShot(400, [this] {
        http.abandon();
        ftp.abandon();
    });
    EXPECT_EQ(download(c.site, listing.host), Outcome::Done);
    EXPECT_EQ(dayFolder(), QStringList({"20240104.txt"}));
    EXPECT_EQ(cancelled, QStringList({"20240103.txt"}));
    EXPECT_EQ(events.lines, QStringList({"transfer", "transfer", "log 20240104.txt 已下載...",
                                         "status Status: File Download Complete."}));
}

// 取消下載 while the download lists the first row's month folder abandons that
// listing alone: the run goes on as after a cancelled transfer and fetches the
// ticked files.
TEST_F(ManualSteps, ACancelledListingOfTheFtpDownloadIsSkippedAndTheFilesFetched)
{
    const manualdownload::Listing listing = list(Site::FtpMain, QStringLiteral("202401"));
    ASSERT_EQ(listing.names, kJanuary);
    // The FTP server never answers the download's LIST of the month folder.
    server.setRules(R"({"ftp_silent": ["LIST /stkdata/202401"]})");
    events.lines.clear();
    fillGrid(listing.names, {2, 3});
    // The second LIST is the download's own, since the first came from list() above, and that is
    // the one abandoned.
    server.whenRequested(QStringLiteral("ftp"), QStringLiteral("LIST"), 2, [this] { ftp.abandon(); });
    EXPECT_EQ(download(Site::FtpMain, listing.host), Outcome::Done);
    EXPECT_EQ(dayFolder(), QStringList({"20240103.txt", "20240104.txt"}));
    EXPECT_TRUE(cancelled.isEmpty());  // a listing is no file left out
    EXPECT_EQ(readFile("Doc3/20240104.txt"), files["20240104.txt"]);
    EXPECT_EQ(events.lines, QStringList({"transfer", "log 20240103.txt 已下載...", "transfer",
                                         "log 20240104.txt 已下載...", "status Status: File Download Complete."}));
    // Both LISTs were sent, and each ticked file was retrieved once.
    EXPECT_EQ(server.requests("ftp").filter(QRegularExpression("^(LIST|RETR)")),
              QStringList({"LIST", "LIST", "RETR 20240103.txt", "RETR 20240104.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Sites, StoppedDownload, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManualSteps, AStopDuringAListingListsNothing)
{
    // The listing page trickles in, so the timer stops it partway.
    server.setRules(R"({"trickle": ["/quorvia/stkyymmdd.asp?gyymm=202401"]})");
    QTimer::singleShot(400, [this] {
        events.stop = true;
        http.abandon();
    });
    const manualdownload::Listing listing = list(Site::HttpMain, QStringLiteral("202401"));
    EXPECT_EQ(listing.outcome, Outcome::Stopped);
    EXPECT_TRUE(listing.names.isEmpty());
    // Only the connecting status: no listed or failure status follows a stop.
    EXPECT_EQ(events.lines, QStringList({"status 站台連接中..."}));
}

}  // namespace
