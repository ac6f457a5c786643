#include "platform/grid_view.h"
#include "state/tfmstk998.h"
#include "tests/support/screenshots.h"
#include "tests/update/chinese_text.h"
#include "tests/update/download_fixture.h"
#include "tests/update/file_size_limit.h"
#include "tests/update/hostile_answers.h"
#include "update/tfmstk305.h"
#include "update/tfmstk306.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <functional>

namespace {

const QString kListed = QStringLiteral("站台連接完成,請選擇欲下載檔案,再按下載...");

class ManualDownload : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        if (HasFatalFailure()) return;
        window = open<Tfmstk305>("N38");
        ASSERT_NE(window, nullptr);
        recordStatus(window->StatusBar1, &statuses);
        choose("2024", "01");
    }
    void choose(const QString& year, const QString& month)
    {
        window->cmbYY->setEditText(year);
        window->cmbMM->setEditText(month);
    }
    QStringList names() const
    {
        QStringList out;
        for (int row = 1; row <= window->vaSpread2Grid.maxRows(); ++row) out << window->vaSpread2Grid.cell(2, row);
        return out;
    }
    void tick(int row) { window->vaSpread2Grid.setCheckCell(1, row, true); }
    QStringList memo1() const { return window->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts); }

    Tfmstk305* window = nullptr;
    QStringList statuses;
};

// The year list runs from the server's first year to this one, and the window
// opens on this year and month, whatever year it is.
TEST_F(ManualDownload, OpensNewAtItsSizeOnTodaysYearAndMonth)
{
    Tfmstk305* fresh = open<Tfmstk305>("N38");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(fresh->windowTitle(), "收盤價下載");
    EXPECT_EQ(frm000->mdiArea()->activeSubWindow()->size(), QSize(450, 400));
    EXPECT_EQ(fresh->lbTime->text(), today.toString("yyyy/MM/dd"));
    ASSERT_EQ(fresh->cmbYY->count(), today.year() - 2001);
    for (int i = 0; i < fresh->cmbYY->count(); ++i) EXPECT_EQ(fresh->cmbYY->itemText(i), QString::number(2002 + i));
    EXPECT_EQ(fresh->cmbYY->currentText(), QString::number(today.year()));
    EXPECT_EQ(fresh->cmbMM->currentText(), today.toString("MM"));
    EXPECT_EQ(fresh->cmbMM->itemText(11), "12");
    EXPECT_FALSE(fresh->btnCancel->isEnabled());
    frm000->setGeometry(0, 0, 1280, 1024);
    keepPicture(frm000, QStringLiteral("manual_download_opened"));
}

// A year box left empty or holding no year is refused in words before any site is
// asked, over HTTP and FTP alike; the earlier listing and its words stay as they were.
TEST_F(ManualDownload, AYearBoxWithoutAYearIsRefusedBeforeConnecting)
{
    window->Button1->click();
    ASSERT_EQ(names().size(), 5);
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {
        {"", "沒有選擇年份"},
        {"  ", "沒有選擇年份"},
        {"20x4", "年份「20x4」不是西元四位數字的年份"},
        {"24", "年份「24」不是西元四位數字的年份"},
        {"02024", "年份「02024」不是西元四位數字的年份"},
        {"２０２x", "年份「２０２x」不是西元四位數字的年份"},
    };
    for (const auto& c : cases) {
        for (QPushButton* site : {window->Button1, window->Button2, window->btnConnect}) {
            SCOPED_TRACE(std::string(c.typed) + " " + site->text().toStdString());
            server.clearRequests();
            boxes.clear();
            statuses.clear();
            choose(QString::fromUtf8(c.typed), "01");
            site->click();
            ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Warning);
            EXPECT_TRUE(boxes.shown()[0].text.startsWith(QString::fromUtf8(c.said))) << boxes.texts()[0].toStdString();
            EXPECT_TRUE(saidInChinese(boxes.texts()[0]));
            for (const char* s : {"http1", "http2", "ftp"}) EXPECT_TRUE(server.requests(s).isEmpty()) << s;
            EXPECT_TRUE(statuses.isEmpty()) << statuses.join('|').toStdString();
            EXPECT_EQ(names().size(), 5);
            EXPECT_EQ(window->StatusBar1->currentMessage(), kListed);
        }
    }
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().back(), QStringLiteral("manual_download_no_year"));

    // A year the list does not hold, typed by hand, is a year all the same; so is
    // one typed in full width, as its month.
    choose("2099", "01");
    boxes.clear();
    window->Button1->click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(server.requests("http1"), QStringList({"/quorvia/stkyymmdd.asp?gyymm=209901"}));
    for (QPushButton* site : {window->Button1, window->btnConnect}) {
        SCOPED_TRACE(site->text().toStdString());
        choose(QStringLiteral("２０２４"), QStringLiteral("０１"));
        site->click();
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(names(),
                  QStringList({"20240102.txt", "20240103.txt", "20240104.txt", "20240105.txt", "20240108.txt"}));
    }
}

TEST_F(ManualDownload, HttpListingAndDownloadOfTheTickedFiles)
{
    window->Button1->click();
    EXPECT_EQ(server.requests("http1"), QStringList({"/quorvia/stkyymmdd.asp?gyymm=202401"}));
    EXPECT_EQ(names(), QStringList({"20240102.txt", "20240103.txt", "20240104.txt", "20240105.txt", "20240108.txt"}));
    EXPECT_EQ(statuses, QStringList({"站台連接中...", kListed}));

    tick(2);
    tick(5);
    statuses.clear();
    window->btnHttp->click();
    EXPECT_EQ(server.requests("http1").mid(1),
              QStringList({"/stkdata1/202401/20240103.txt", "/stkdata1/202401/20240108.txt"}));
    EXPECT_EQ(dayFolder(), QStringList({"20240103.txt", "20240108.txt"}));
    EXPECT_EQ(readFile("Doc3/20240108.txt"), files["20240108.txt"]);
    EXPECT_EQ(memo1(), QStringList({"20240103.txt 已下載...", "20240108.txt 已下載..."}));
    EXPECT_EQ(statuses, QStringList({"檔案下載中...", "Status: File Download Complete.", "檔案下載完成..."}));
    EXPECT_EQ(boxes.texts(), QStringList({"下載完成!"}));
    EXPECT_TRUE(window->btnHttp->isEnabled());
    EXPECT_FALSE(window->btnCancel->isEnabled());
    keepPicture(window->parentWidget(), QStringLiteral("manual_download_fetched"));

    // Listing again from the second site switches the download to it and
    // leaves the downloaded files alone.
    choose("2024", "02");
    window->Button2->click();
    EXPECT_EQ(server.requests("http2"), QStringList({"/quorvia/stkyymmdd.asp?gyymm=202402"}));
    window->Button4->click();
    window->btnHttp->click();
    EXPECT_EQ(server.requests("http2").size(), 3);
    EXPECT_EQ(dayFolder(), QStringList({"20240103.txt", "20240108.txt", "20240201.txt", "20240202.txt"}));
}

TEST_F(ManualDownload, FtpListingAndDownload)
{
    window->btnConnect->click();
    EXPECT_EQ(names(), QStringList({"20240102.txt", "20240103.txt", "20240104.txt", "20240105.txt", "20240108.txt"}));
    EXPECT_EQ(statuses.first(), "站台連接中...");
    EXPECT_TRUE(statuses.contains("FTP Site Connected."));
    EXPECT_TRUE(statuses.contains("Change Directory Success."));
    EXPECT_EQ(statuses.last(), kListed);
    EXPECT_TRUE(window->btnConnect->isEnabled());

    window->Button4->click();
    window->Button6->click();
    tick(1);
    tick(4);
    window->btnHttp->click();
    EXPECT_EQ(server.requests("ftp").filter(QRegularExpression("^(LIST|RETR)")),
              QStringList({"LIST", "LIST", "RETR 20240102.txt", "RETR 20240105.txt"}));
    EXPECT_EQ(readFile("Doc3/20240105.txt"), files["20240105.txt"]);
    EXPECT_EQ(memo1(), QStringList({"20240102.txt 已下載...", "20240105.txt 已下載..."}));
    EXPECT_EQ(names().size(), 5);  // the second listing does not refill the grid
    EXPECT_EQ(boxes.texts(), QStringList({"下載完成!"}));
}

TEST_F(ManualDownload, FtpThroughTheProxy)
{
    fmstk998->ProxySettings = {QStringLiteral("2"), QStringLiteral("127.0.0.1"), QString::number(server.proxy)};
    window = open<Tfmstk305>("N38");
    choose("2024", "02");
    window->btnConnect->click();
    window->Button4->click();
    window->btnHttp->click();
    EXPECT_TRUE(server.requests("ftp").isEmpty());
    EXPECT_EQ(server.requests("proxy").filter("RETR"), QStringList({"RETR 20240201.txt", "RETR 20240202.txt"}));
    EXPECT_EQ(dayFolder(), QStringList({"20240201.txt", "20240202.txt"}));
}

TEST_F(ManualDownload, CancelAbandonsOnlyTheTransferInProgress)
{
    window->Button1->click();
    server.setRules(R"({"slow": ["/stkdata1/202401/20240103.txt"]})");
    tick(2);
    tick(3);
    bool cancelWasEnabled = false;
    bool downloadWasDisabled = false;
    QTimer::singleShot(400, [&] {
        cancelWasEnabled = window->btnCancel->isEnabled();
        downloadWasDisabled = !window->btnHttp->isEnabled() && !window->Button1->isEnabled();
        window->btnCancel->click();
        window->btnHttp->click();  // refused: the run is still going
    });
    window->btnHttp->click();
    EXPECT_TRUE(cancelWasEnabled);
    EXPECT_TRUE(downloadWasDisabled);
    EXPECT_EQ(dayFolder(), QStringList({"20240104.txt"}));  // no partial file of the abandoned one
    EXPECT_EQ(memo1(), QStringList({"20240104.txt 已下載..."}));
    // The closing box names the file the cancel left out.
    EXPECT_EQ(boxes.texts(), QStringList({"下載完成!\n已取消下載,未存入的檔案:20240103.txt"}));
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().back(), QStringLiteral("manual_download_cancelled_box"));
    EXPECT_EQ(server.requests("http1").filter("/stkdata1/").size(), 2);
    EXPECT_TRUE(window->btnHttp->isEnabled());
    EXPECT_FALSE(window->btnCancel->isEnabled());
}

// 取消下載 while the FTP download lists the month folder: that listing alone is
// abandoned, the run goes on as after a cancelled transfer, and no box speaks of it.
TEST_F(ManualDownload, CancelDuringTheFtpDownloadsListingAbandonsOnlyTheListing)
{
    window->btnConnect->click();
    ASSERT_EQ(names().size(), 5);
    server.setRules(R"({"ftp_silent": ["LIST /stkdata/202401"]})");
    tick(2);
    tick(3);
    bool cancelWasEnabled = false;
    server.whenRequested(QStringLiteral("ftp"), QStringLiteral("LIST"), 2, [&] {
        cancelWasEnabled = window->btnCancel->isEnabled();
        window->btnCancel->click();
    });
    statuses.clear();
    window->btnHttp->click();
    EXPECT_TRUE(cancelWasEnabled);
    EXPECT_EQ(boxes.texts(), QStringList({"下載完成!"}));
    EXPECT_EQ(memo1(), QStringList({"20240103.txt 已下載...", "20240104.txt 已下載..."}));
    EXPECT_EQ(dayFolder(), QStringList({"20240103.txt", "20240104.txt"}));
    EXPECT_EQ(server.requests("ftp").filter(QRegularExpression("^(LIST|RETR)")),
              QStringList({"LIST", "LIST", "RETR 20240103.txt", "RETR 20240104.txt"}));
    EXPECT_EQ(statuses.last(), "檔案下載完成...");
    EXPECT_TRUE(window->btnHttp->isEnabled());
    EXPECT_FALSE(window->btnCancel->isEnabled());
    frm000->setGeometry(0, 0, 1280, 1024);
    keepPicture(frm000, QStringLiteral("manual_download_cancelled_listing"));
}

// Every failure the window shows, in its boxes and its status bar, is said in Chinese.
TEST_F(ManualDownload, EveryFailureIsSaidInChinese)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<QString()> shown;
    };
    const auto lastError = [this] {
        const QStringList errors = boxes.texts(messages::Kind::Error);
        return errors.isEmpty() ? QStringLiteral("<no error box>") : errors.last();
    };
    const auto lastWarning = [this] {
        const QStringList warnings = boxes.texts(messages::Kind::Warning);
        return warnings.isEmpty() ? QStringLiteral("<no warning>") : warnings.last();
    };
    const auto listAndFetchAll = [this](QPushButton* site) {
        site->click();
        window->Button4->click();
        window->btnHttp->click();
    };
    const Case cases[] = {
        {"failed http listing",
         [&] {
             server.setRules(R"({"status": {"/quorvia/stkyymmdd.asp?gyymm=202401": 500}})");
             window->Button1->click();
         },
         [&] { return statuses.last(); }},
        {"ftp month missing",
         [&] {
             choose("2099", "01");
             window->btnConnect->click();
         },
         lastError},
        {"ftp login refused",
         [&] {
             QSettings ini(QStringLiteral("Quorvia.ini"), QSettings::IniFormat);
             ini.setValue(QStringLiteral("DataServer/FtpPassword"), QStringLiteral("wrongpwd"));
             ini.sync();
             window->btnConnect->click();
             server.writeSettings();
         },
         lastError},
        // Both roads go on past a file they cannot write: the warning lists every one.
        {"http day file folder missing",
         [&] {
             QDir(QStringLiteral("Doc3")).removeRecursively();
             listAndFetchAll(window->Button1);
             QDir().mkdir(QStringLiteral("Doc3"));
         },
         lastWarning},
        {"ftp day file folder missing",
         [&] {
             QDir(QStringLiteral("Doc3")).removeRecursively();
             listAndFetchAll(window->btnConnect);
             QDir().mkdir(QStringLiteral("Doc3"));
         },
         lastWarning},
    };
    for (const Case& c : cases) {
        boxes.clear();
        statuses.clear();
        server.setRules("{}");
        choose("2024", "01");
        c.run();
        const QString shown = c.shown();
        EXPECT_TRUE(saidInChinese(shown)) << c.name << ": " << shown.toStdString();
    }
}

TEST_F(ManualDownload, ClosingDuringADownloadStopsTheRunThenCloses)
{
    window->Button1->click();
    server.setRules(R"({"slow": ["/stkdata1/202401/20240103.txt"]})");
    tick(2);
    tick(3);
    QPointer<Tfmstk305> watched = window;
    QTimer::singleShot(400, [&] { window->parentWidget()->close(); });
    window->btnHttp->click();
    EXPECT_TRUE(dayFolder().isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ManualDownload, ServerFailuresAndBadInput)
{
    // A month that is no number stops the listing before its request.
    choose("2024", "x1");
    window->Button1->click();
    EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(server.requests("http1").isEmpty());
    EXPECT_TRUE(window->Button1->isEnabled());

    // A failed listing gives no rows and no success text.
    choose("2024", "01");
    server.setRules(R"({"status": {"/quorvia/stkyymmdd.asp?gyymm=202401": 500},
                        "pages": {"/quorvia/stkyymmdd.asp?gyymm=202402": "20240201.txt#..\\evil.txt#2024021.txt#"}})");
    statuses.clear();
    window->Button1->click();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(statuses.last().startsWith("站台連接失敗!"));

    // Names the server should not send are left out of the grid.
    choose("2024", "02");
    window->Button1->click();
    EXPECT_EQ(names(), QStringList({"20240201.txt"}));
    EXPECT_EQ(memo1().size(), 2);

    // A failed file is reported and writes nothing; the run goes on.
    server.setRules(R"({"status": {"/stkdata1/202402/20240201.txt": 404}})");
    window->Button4->click();
    boxes.clear();
    window->btnHttp->click();
    const QString failed = QStringLiteral("20240201.txt 下載失敗:資料伺服器回應錯誤(HTTP 狀態碼 404)");
    EXPECT_EQ(memo1(), QStringList({failed}));
    EXPECT_TRUE(dayFolder().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("下載未完成!\n") + failed}));

    // An FTP month folder that does not exist ends the listing in the error box.
    choose("2099", "01");
    boxes.clear();
    window->btnConnect->click();
    EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_EQ(statuses.last(), "Fialure!");
    EXPECT_TRUE(window->btnConnect->isEnabled());
}

TEST_F(ManualDownload, DownloadBeforeAnyListingOnlySaysSo)
{
    window->btnHttp->click();
    EXPECT_EQ(statuses, QStringList({"檔案下載中...", "檔案下載完成..."}));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// A day file announced as two lengths, its first 9 bytes and its whole: a failed
// download, of which nothing stays in the day-file folder.
TEST_F(ManualDownload, ADayFileAnnouncedAsTwoLengthsIsAFailedDownload)
{
    window->Button1->click();
    server.setRules(R"({"two_lengths": ["/stkdata1/202401/20240104.txt"]})");
    tick(2);
    tick(3);
    window->btnHttp->click();
    ASSERT_EQ(memo1().size(), 2);
    EXPECT_EQ(memo1()[0], "20240103.txt 已下載...");
    EXPECT_TRUE(memo1()[1].startsWith("20240104.txt 下載失敗:")) << memo1()[1].toStdString();
    EXPECT_TRUE(saidInChinese(memo1()[1])) << memo1()[1].toStdString();
    EXPECT_EQ(dayFolder(), QStringList({"20240103.txt"}));
    EXPECT_EQ(readFile("Doc3/20240103.txt"), files["20240103.txt"]);
}

// An answer that carries no day file is a failed download: the log and the box
// say why, no line says it was downloaded, and the day-file folder keeps the file
// it held before; the files before it are fetched.
class HostileDownload : public ManualDownload, public ::testing::WithParamInterface<HostileAnswer> {};

TEST_P(HostileDownload, IsAFailedDownloadSaidInWords)
{
    const HostileAnswer& a = GetParam();
    const QString day = QString::fromLatin1(kHostileDay);
    dir.write(QStringLiteral("Doc3/") + day, files[day]);  // an earlier good download
    (a.ftp ? window->btnConnect : window->Button1)->click();
    ASSERT_EQ(names().size(), 5);
    ASSERT_EQ(names()[4], day);
    if (a.served) server.addDayFile(day, QByteArray(a.served));
    server.setRules(a.rules);
    tick(4);
    tick(5);
    boxes.clear();
    window->btnHttp->click();

    const QString said = day + QStringLiteral(" 下載失敗:");
    ASSERT_EQ(memo1().size(), 2) << memo1().join('|').toStdString();
    EXPECT_EQ(memo1()[0], "20240105.txt 已下載...");
    EXPECT_TRUE(memo1()[1].startsWith(said)) << memo1()[1].toStdString();
    EXPECT_TRUE(memo1()[1].contains(QString::fromUtf8(a.words))) << memo1()[1].toStdString();
    EXPECT_TRUE(saidInChinese(memo1()[1])) << memo1()[1].toStdString();
    ASSERT_EQ(boxes.texts().size(), 1);
    const QString box = boxes.texts()[0];
    EXPECT_TRUE(box.contains(memo1()[1])) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("下載完成"))) << box.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Doc3/") + day), files[day]);
    EXPECT_EQ(dayFolder(), QStringList({"20240105.txt", "20240108.txt"}));
    EXPECT_TRUE(window->btnHttp->isEnabled());
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().front(),
                QStringLiteral("manual_download_refused_") + QString::fromLatin1(a.name));
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileDownload, ::testing::ValuesIn(kHostileAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Three of four ticked files refused, over HTTP and over FTP: every ticked file is
// asked for, every refusal is listed in the log and the box, and the status under
// the box says the run ended without them.
TEST_F(ManualDownload, EveryTickedFileIsAskedForAndEveryRefusalListed)
{
    const struct {
        const char* name;
        bool ftp;
        const char* rules;
    } cases[] = {
        {"http", false,
         R"({"status": {"/stkdata1/202401/20240102.txt": 404, "/stkdata1/202401/20240103.txt": 404,
                        "/stkdata1/202401/20240105.txt": 404}})"},
        {"ftp", true, R"({"ftp_refused": ["RETR 20240102.txt", "RETR 20240103.txt", "RETR 20240105.txt"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QStringLiteral("Doc3")).removeRecursively();
        QDir().mkdir(QStringLiteral("Doc3"));
        server.setRules("{}");
        (c.ftp ? window->btnConnect : window->Button1)->click();
        ASSERT_EQ(names().size(), 5);
        for (int row = 1; row <= 4; ++row) tick(row);
        server.setRules(c.rules);
        server.clearRequests();
        boxes.clear();
        statuses.clear();
        window->btnHttp->click();

        if (c.ftp)
            EXPECT_EQ(
                server.requests("ftp").filter(QRegularExpression("^RETR")),
                QStringList({"RETR 20240102.txt", "RETR 20240103.txt", "RETR 20240104.txt", "RETR 20240105.txt"}));
        else
            EXPECT_EQ(server.requests("http1").size(), 4);
        EXPECT_EQ(dayFolder(), QStringList({"20240104.txt"}));
        ASSERT_EQ(memo1().size(), 4) << memo1().join('|').toStdString();
        EXPECT_EQ(memo1()[2], "20240104.txt 已下載...");
        const QStringList warnings = boxes.texts(messages::Kind::Warning);
        ASSERT_EQ(warnings.size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("下載未完成!"))) << warnings[0].toStdString();
        for (const char* day : {"20240102.txt", "20240103.txt", "20240105.txt"}) {
            const QString said = QString::fromLatin1(day) + QStringLiteral(" 下載失敗:");
            EXPECT_EQ(memo1().filter(said).size(), 1) << day;
            EXPECT_TRUE(warnings[0].contains(said)) << day;
        }
        EXPECT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("檔案下載未完成,3 個檔案未能下載!"));
        EXPECT_FALSE(statuses.contains(QStringLiteral("檔案下載完成...")));
        EXPECT_TRUE(window->btnHttp->isEnabled());
        frm000->setGeometry(0, 0, 1280, 1024);
        keepWithBox(window->parentWidget(), boxes.shown().front(),
                    QStringLiteral("manual_download_three_refused_") + QString::fromLatin1(c.name));
    }
}

// The connections of this process to `port` that are open: client sockets in the
// ESTABLISHED state of the kernel's table, whose remote port is `port`.
int openConnectionsTo(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly)) return -1;
    int open = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 4 || fields[3] != "01") continue;
        if (fields[2].mid(fields[2].indexOf(':') + 1).toInt(nullptr, 16) == port) ++open;
    }
    return open;
}

// A server that never answers QUIT: closing a connected download window closes its
// connection at once, and so does 離開 for the whole program, also after a failed
// FTP automatic update; neither waits out the stall limit.
TEST_F(ManualDownload, ClosingAndQuittingDoNotWaitForTheServersGoodbye)
{
    window->btnConnect->click();
    Tfmstk305* second = open<Tfmstk305>("N38");
    second->cmbYY->setEditText(QStringLiteral("2024"));
    second->cmbMM->setEditText(QStringLiteral("01"));
    second->btnConnect->click();
    ASSERT_EQ(openConnectionsTo(server.ftp), 2);
    for (Tfmstk305* w : {window, second}) w->NMFTP1.setTimeouts(5, 3);
    server.setRules(R"({"ftp_silent": ["QUIT"], "ftp_refused": ["LIST /stkdata/202402"]})");
    Tfmstk306* update = open<Tfmstk306>("N29");
    update->NMFTP1.setTimeouts(5, 3);
    update->cmbAuto3->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1) << boxes.texts().join('|').toStdString();

    const int before = openConnectionsTo(server.ftp);
    QElapsedTimer clock;
    clock.start();
    second->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(openConnectionsTo(server.ftp), before - 1);

    clock.restart();
    frm000->item(QStringLiteral("N23"))->trigger();  // 離開
    destroyPermanentWindows();                       // what the program does as it ends
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(openConnectionsTo(server.ftp), 0);
    createPermanentWindows();  // for the fixture's end
}

// A month page that lists no day file (an error page in its place) is a failed
// listing: no rows and no success text.
TEST_F(ManualDownload, AListingThatIsNoListingSaysSo)
{
    server.setRules(R"({"pages": {"/quorvia/stkyymmdd.asp?gyymm=202401": "<html><body>404 Not Found</body></html>"}})");
    window->Button1->click();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("站台連接失敗! "))) << statuses.last().toStdString();
    EXPECT_TRUE(statuses.last().contains(QStringLiteral("不是清單"))) << statuses.last().toStdString();
}

// A disk that cannot hold a day file whole (a file-size limit here), over HTTP and
// FTP: each file is a failed download said naming the folder, no line says it was
// downloaded, and the file of that day already there stays.
TEST_F(ManualDownload, ADayFileTheDiskCannotHoldWholeIsAFailedDownload)
{
    for (const bool ftp : {false, true}) {
        SCOPED_TRACE(ftp ? "FTP" : "HTTP");
        (ftp ? window->btnConnect : window->Button1)->click();
        ASSERT_EQ(names().size(), 5);
        dir.write(QStringLiteral("Doc3/20240105.txt"), files["20240105.txt"]);
        tick(4);
        tick(5);
        boxes.clear();
        {
            FileSizeLimit fullDisk(64);
            window->btnHttp->click();
        }
        ASSERT_EQ(memo1().size(), 2) << memo1().join('|').toStdString();
        const QString folder = QDir::toNativeSeparators(dir.file(QStringLiteral("Doc3")));
        for (const QString& line : memo1()) {
            EXPECT_TRUE(line.contains(QStringLiteral(" 下載失敗:無法完整寫入資料夾"))) << line.toStdString();
            EXPECT_TRUE(line.contains(folder)) << line.toStdString();
        }
        EXPECT_TRUE(memo1()[0].startsWith(QStringLiteral("20240105.txt "))) << memo1()[0].toStdString();
        ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(memo1()[0])) << boxes.texts()[0].toStdString();
        EXPECT_FALSE(boxes.texts().contains(QStringLiteral("下載完成!")));
        EXPECT_EQ(dayFolder(), QStringList({"20240105.txt"}));
        EXPECT_EQ(readFile(QStringLiteral("Doc3/20240105.txt")), files["20240105.txt"]);
        EXPECT_TRUE(window->btnHttp->isEnabled());
        if (ftp) {
            frm000->setGeometry(0, 0, 1280, 1024);
            keepWithBox(window->parentWidget(), boxes.shown().front(), QStringLiteral("manual_download_full_disk"));
        }
    }
}

// An FTP month folder that lists names, yet no day file, is no listing, as over HTTP.
TEST_F(ManualDownload, AnFtpFolderOfNoDayFileSaysSo)
{
    server.setRules(R"({"ftp_listing": {"/stkdata/202401": ["01-03-24  12:00PM                 1234 index.html"]}})");
    window->btnConnect->click();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("站台連接失敗! "))) << statuses.last().toStdString();
    EXPECT_TRUE(statuses.last().contains(QStringLiteral("不是清單"))) << statuses.last().toStdString();
}

}  // namespace
