#include "state/tfmstk998.h"
#include "tests/support/screenshots.h"
#include "tests/update/chinese_text.h"
#include "tests/update/download_fixture.h"
#include "tests/update/file_size_limit.h"
#include "tests/update/hostile_answers.h"
#include "update/tfmstk306.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

namespace {

const QString kImportWarning = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");
const QString kIncomplete = QStringLiteral("部分資料無法從站台取得,資料未能完整更新!");
const QString kDownloadFailed = QStringLiteral("檔案下載失敗,作業中止!");

class AutoUpdate : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        if (HasFatalFailure()) return;
        // The index lacks 2024/01/04, older than its newest day 2024/01/05.
        storeIndexDays({"2024-01-02", "2024-01-03", "2024-01-05"});
        window = open<Tfmstk306>("N29");
        ASSERT_NE(window, nullptr);
        recordStatus(window->StatusBar1, &statuses);
    }
    QStringList memo3() const { return window->Memo3->toPlainText().split('\n', Qt::SkipEmptyParts); }
    bool buttonsEnabled() const
    {
        return window->cmbAuto1->isEnabled() && window->cmbAuto2->isEnabled() && window->cmbAuto3->isEnabled();
    }

    Tfmstk306* window = nullptr;
    QStringList statuses;
};

const QStringList kStoredAfterRun{"2024-01-02", "2024-01-03", "2024-01-05", "2024-01-08", "2024-02-01", "2024-02-02"};

TEST_F(AutoUpdate, OpensNewAtItsSizeOnEveryClick)
{
    EXPECT_EQ(window->windowTitle(), "收盤資料自動更新");
    EXPECT_EQ(frm000->mdiArea()->activeSubWindow()->size(), QSize(600, 480));
    Tfmstk306* second = open<Tfmstk306>("N29");
    EXPECT_NE(second, window);
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 2);
}

TEST_F(AutoUpdate, HttpRunFetchesOnlyTheMissingDaysAndStoresTheNewerOnes)
{
    window->cmbAuto1->click();

    EXPECT_EQ(server.requests("http1"),
              QStringList({"/quorvia/stkyymm.asp", "/quorvia/stkyymmdd.asp?gyymm=202401",
                           "/quorvia/stkyymmdd.asp?gyymm=202402", "/stkdata1/202401/20240104.txt",
                           "/stkdata1/202401/20240108.txt", "/stkdata1/202402/20240201.txt",
                           "/stkdata1/202402/20240202.txt"}));
    EXPECT_TRUE(server.requests("http2").isEmpty());
    EXPECT_EQ(dayFolder(), QStringList({"20240104.txt", "20240108.txt", "20240201.txt", "20240202.txt"}));
    EXPECT_EQ(readFile("Doc3/20240201.txt"), files["20240201.txt"]);
    // 2024/01/04 is older than the newest stored day: fetched, not stored.
    EXPECT_EQ(indexDays(), kStoredAfterRun);
    EXPECT_EQ(memo3(), QStringList({"20240104.txt下載完成...", "20240108.txt下載完成...", "20240201.txt下載完成...",
                                    "20240202.txt下載完成...", kImportWarning, "20240108.txt更新完成...",
                                    "20240201.txt更新完成...", "20240202.txt更新完成...", "轉換完成..."}));
    EXPECT_EQ(statuses, QStringList({"檔案下載中...", "Status: File Download Complete.", "檔案下載完成...",
                                     kImportWarning, "恭喜您!轉換完成!"}));
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    EXPECT_TRUE(window->Memo4->toPlainText().contains("正在轉換 2024/02/02 收盤資料 ..."));
    EXPECT_EQ(window->PBar1->value(), window->PBar1->maximum());
    EXPECT_TRUE(buttonsEnabled());
    keepPicture(window->parentWidget(), QStringLiteral("auto_update_run"));

    // A second run finds nothing missing and stores nothing again.
    server.clearRequests();
    boxes.clear();
    window->cmbAuto2->click();
    EXPECT_EQ(server.requests("http2"), QStringList({"/quorvia/stkyymm.asp", "/quorvia/stkyymmdd.asp?gyymm=202402"}));
    EXPECT_TRUE(server.requests("http1").isEmpty());
    EXPECT_EQ(indexDays(), kStoredAfterRun);
    EXPECT_EQ(memo3(), QStringList({kImportWarning, "轉換完成..."}));
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
}

TEST_F(AutoUpdate, FtpRunWalksTheFoldersInActiveModeAndStoresTheNewerDays)
{
    window->cmbAuto3->click();

    const QStringList commands = server.requests("ftp");
    EXPECT_EQ(commands.filter(QRegularExpression("^(LIST|RETR)")),
              QStringList({"LIST", "LIST", "LIST", "RETR 20240104.txt", "RETR 20240108.txt", "RETR 20240201.txt",
                           "RETR 20240202.txt"}));
    EXPECT_TRUE(commands.filter(QRegularExpression("^(PASV|EPSV)")).isEmpty());
    EXPECT_EQ(readFile("Doc3/20240108.txt"), files["20240108.txt"]);
    EXPECT_EQ(indexDays(), kStoredAfterRun);
    EXPECT_EQ(memo3(), QStringList({"/stkdata/202401下載完成...", "20240104.txt下載完成...", "20240108.txt下載完成...",
                                    "/stkdata/202402下載完成...", "20240201.txt下載完成...", "20240202.txt下載完成...",
                                    kImportWarning, "20240108.txt更新完成...", "20240201.txt更新完成...",
                                    "20240202.txt更新完成...", "轉換完成..."}));
    EXPECT_EQ(statuses.first(), "檔案下載中...");
    EXPECT_TRUE(statuses.contains("Complete Data Transfer."));
    EXPECT_EQ(statuses.mid(statuses.indexOf("Status: File Download Complete.")),
              QStringList({"Status: File Download Complete.", "檔案下載完成...", kImportWarning, "恭喜您!轉換完成!"}));
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    EXPECT_TRUE(buttonsEnabled());
}

TEST_F(AutoUpdate, ProxyCarriesFtpWhileHttpStaysDirect)
{
    fmstk998->ProxySettings = {QStringLiteral("2"), QStringLiteral("127.0.0.1"), QString::number(server.proxy)};
    window = open<Tfmstk306>("N29");  // a window takes the proxy on activation
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) qputenv(name, "http://127.0.0.1:9");
    window->cmbAuto3->click();
    EXPECT_TRUE(server.requests("ftp").isEmpty());
    EXPECT_TRUE(server.requests("proxy").contains(
        QStringLiteral("USER %1@127.0.0.1:%2").arg(DataServer::kUser).arg(server.ftp)));
    EXPECT_EQ(server.requests("proxy").filter("RETR").size(), 4);
    EXPECT_EQ(indexDays(), kStoredAfterRun);

    window->cmbAuto1->click();
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) qunsetenv(name);
    EXPECT_EQ(server.requests("http1").size(), 2);  // months page and the month 202402
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!", "轉換完成!"}));
}

TEST_F(AutoUpdate, AnEmptyIndexTableEndsTheRunBeforeAnyRequest)
{
    fmFnDb->ADOConnection1.exec(QStringLiteral("delete from \"1000\""));
    window->cmbAuto1->click();
    EXPECT_TRUE(server.requests("http1").isEmpty());
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(boxes.texts(messages::Kind::Error)[0].contains("1000"));
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_TRUE(dayFolder().isEmpty());
}

// A database that never stored a day of the index, the shipped one first (it has no
// table for the index yet): the run cannot know where to begin, and says what the
// user can do first instead of only that a table does not fit.
TEST_F(AutoUpdate, AnUpdateBeforeAnyStoredDaySaysToConvertADayFileFirst)
{
    for (const char* change : {"delete from \"1000\"", "drop table \"1000\""}) {
        SCOPED_TRACE(change);
        fmFnDb->ADOConnection1.exec(QString::fromLatin1(change));
        boxes.clear();
        window->cmbAuto1->click();
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("資料庫還沒有存入加權指數(代號 1000)任何一天的資料")))
            << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("請先以「轉檔 → 手動轉檔」轉入一個日資料檔")))
            << errors[0].toStdString();
        EXPECT_FALSE(errors[0].contains(QStringLiteral("資料表或欄位"))) << errors[0].toStdString();
        EXPECT_TRUE(server.requests("http1").isEmpty());
        EXPECT_TRUE(dayFolder().isEmpty());
        EXPECT_TRUE(buttonsEnabled());
    }
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().front(), QStringLiteral("auto_update_no_stored_day"));
}

TEST_F(AutoUpdate, TheShippedEmptySettingsSayWhereToSetTheDataServer)
{
    QFile::remove(QStringLiteral("Quorvia.ini"));
    QFile::copy(QStringLiteral(QUORVIA_DATA_DIR "/Quorvia.ini"), QStringLiteral("Quorvia.ini"));
    for (QPushButton* site : {window->cmbAuto1, window->cmbAuto2, window->cmbAuto3}) {
        boxes.clear();
        site->click();
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("尚未設定資料伺服器"))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Quorvia.ini")));
        EXPECT_TRUE(
            errors[0].contains(site == window->cmbAuto2 ? QStringLiteral("SecondHost") : QStringLiteral("MainHost")));
        EXPECT_FALSE(boxes.texts().contains(QStringLiteral("主機忙線中!")));
        EXPECT_TRUE(buttonsEnabled());
    }
    EXPECT_TRUE(server.requests("http1").isEmpty());
    EXPECT_TRUE(server.requests("ftp").isEmpty());
}

TEST_F(AutoUpdate, OddServerListsAreReadSafely)
{
    // Unsorted months, an entry that is no month, a trailing month without "#",
    // and a day-file name that tries to leave the folder.
    server.setRules(R"({"pages": {
        "/quorvia/stkyymm.asp": "202402#202312#bogus#202401#202403",
        "/quorvia/stkyymmdd.asp?gyymm=202401": "20240104.txt#../../evil.txt#20240108.txt#",
        "/quorvia/stkyymmdd.asp?gyymm=202402": "20240201.txt#"}})");
    window->cmbAuto1->click();
    EXPECT_EQ(server.requests("http1"),
              QStringList({"/quorvia/stkyymm.asp", "/quorvia/stkyymmdd.asp?gyymm=202401",
                           "/quorvia/stkyymmdd.asp?gyymm=202402", "/stkdata1/202401/20240104.txt",
                           "/stkdata1/202401/20240108.txt", "/stkdata1/202402/20240201.txt"}));
    EXPECT_FALSE(QFile::exists(dir.file("../evil.txt")));
    EXPECT_FALSE(QFile::exists("evil.txt"));
    EXPECT_TRUE(memo3().contains("bogus 不符合資料格式,略過..."));
    EXPECT_TRUE(memo3().contains("../../evil.txt 不符合資料格式,略過..."));
    EXPECT_EQ(dayFolder(), QStringList({"20240104.txt", "20240108.txt", "20240201.txt"}));
}

TEST_F(AutoUpdate, AnEmptyMonthsPageFetchesNothingButStoresNewerLocalFiles)
{
    server.setRules(R"({"pages": {"/quorvia/stkyymm.asp": ""}})");
    dir.write("Doc3/20240108.txt", files["20240108.txt"]);  // put there by the manual download
    window->cmbAuto1->click();
    EXPECT_EQ(server.requests("http1"), QStringList({"/quorvia/stkyymm.asp"}));
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05", "2024-01-08"}));
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
}

// A day file in the folder that holds no day (empty, or its header alone) is no
// day stored: the run says so and ends, and nothing from that day on is stored.
TEST_F(AutoUpdate, ADayFileInTheFolderThatHoldsNoDayIsSaidAndNotStored)
{
    const struct {
        const char* name;
        QByteArray bytes;
        const char* words;
    } cases[] = {
        {"empty", QByteArray(), "檔案是空的"},
        {"header only", QByteArray("2024/01/08#2$1\r\n"), "只有表頭"},
    };
    server.setRules(R"({"pages": {"/quorvia/stkyymm.asp": ""}})");
    dir.write("Doc3/20240201.txt", files["20240201.txt"]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("Doc3/20240108.txt", c.bytes);
        boxes.clear();
        window->cmbAuto1->click();
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(
            errors[0].contains(QStringLiteral("20240108.txt 檔案中沒有任何一天的資料:") + QString::fromUtf8(c.words)))
            << errors[0].toStdString();
        EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
        EXPECT_TRUE(memo3().filter(QStringLiteral("更新完成")).isEmpty()) << memo3().join('|').toStdString();
        EXPECT_EQ(memo3().last(), QStringLiteral("20240108.txt 轉檔失敗,作業中止!"));
        EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    }
}

TEST_F(AutoUpdate, AFailedMonthsPageSaysSoInsteadOfSuccess)
{
    for (int status : {500, 404}) {
        server.setRules(QStringLiteral(R"({"status": {"/quorvia/stkyymm.asp": %1}})").arg(status).toUtf8());
        boxes.clear();
        statuses.clear();
        window->cmbAuto1->click();
        EXPECT_EQ(boxes.texts(), QStringList({"主機忙線中!"})) << status;
        EXPECT_EQ(memo3(),
                  QStringList({QStringLiteral("月份清單無法取得:資料伺服器回應錯誤(HTTP 狀態碼 %1)").arg(status),
                               kImportWarning, kIncomplete}))
            << status;
        EXPECT_EQ(statuses.last(), kIncomplete);
        EXPECT_TRUE(dayFolder().isEmpty());
        EXPECT_TRUE(buttonsEnabled());
    }
}

TEST_F(AutoUpdate, AFailedDayFileStopsTheStoreBeforeItsDay)
{
    server.setRules(R"({"status": {"/stkdata1/202401/20240108.txt": 500}})");
    window->cmbAuto1->click();
    EXPECT_EQ(boxes.texts(), QStringList({"主機忙線中!"}));
    EXPECT_TRUE(memo3().contains("20240108.txt下載失敗:資料伺服器回應錯誤(HTTP 狀態碼 500)"));
    EXPECT_EQ(dayFolder(), QStringList({"20240104.txt", "20240201.txt", "20240202.txt"}));
    // Nothing after the gap is stored, so that the next run still finds the gap.
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    EXPECT_EQ(memo3().last(), kIncomplete);

    server.setRules("{}");
    boxes.clear();
    window->cmbAuto1->click();
    EXPECT_EQ(indexDays(), kStoredAfterRun);
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
}

// The program stops a day file that passes its size limit or its time limit: the box
// says which limit stopped it, not that the server is busy; the run goes on, and the
// gap keeps every later day from being stored.
TEST_F(AutoUpdate, ADayFileStoppedAtALimitSaysWhichLimitNotThatTheServerIsBusy)
{
    server.setRules(
        R"({"oversized": ["/stkdata1/202401/20240108.txt"], "trickle": ["/stkdata1/202402/20240201.txt"]})");
    window->NMHTTP1.setTimeouts(5, 60, 3);  // a whole transfer of 3 s in place of 120 s
    window->cmbAuto1->click();

    // Both said in one box, a line each.
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1) << boxes.texts().join('|').toStdString();
    const QStringList errors = boxes.texts(messages::Kind::Error)[0].split(QLatin1Char('\n'));
    ASSERT_EQ(errors.size(), 2) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("超過 16 MB 的上限"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(QStringLiteral("逾時"))) << errors[1].toStdString();
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("主機忙線中!")));
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
    EXPECT_TRUE(errors[0].startsWith("20240108.txt下載失敗:")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith("20240201.txt下載失敗:")) << errors[1].toStdString();
    EXPECT_TRUE(memo3().contains(errors[0]));
    EXPECT_TRUE(memo3().contains(errors[1]));
    EXPECT_TRUE(memo3().contains("20240202.txt下載完成..."));
    EXPECT_EQ(dayFolder(), QStringList({"20240104.txt", "20240202.txt"}));
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    EXPECT_EQ(memo3().last(), kIncomplete);
    EXPECT_TRUE(buttonsEnabled());
}

// A day file that fails to convert in the middle of a run: the status line says
// where the run stopped instead of still warning of the conversion, the days stored
// before it stay, and nothing of it or after it is stored. The download refuses such
// a file, so this one lies in the day-file folder, a day the server does not list.
TEST_F(AutoUpdate, AFileThatFailsToConvertEndsTheRunAndSaysSo)
{
    QByteArray bad = files["20240201.txt"];
    bad.replace("2024/02/01", "2024/01/09");
    bad.insert(bad.indexOf("\r\n") + 2, "9999#x%1^1&1,1*bad!\r\n");  // right after the header line
    dir.write("Doc3/20240109.txt", bad);
    window->cmbAuto1->click();

    const QString stopped = QStringLiteral("20240109.txt 轉檔失敗,作業中止!");
    EXPECT_EQ(window->StatusBar1->currentMessage(), stopped);
    EXPECT_EQ(statuses.last(), stopped);
    EXPECT_EQ(memo3().last(), stopped);
    EXPECT_TRUE(memo3().contains("20240108.txt更新完成..."));
    EXPECT_FALSE(memo3().contains("20240109.txt更新完成..."));
    EXPECT_FALSE(memo3().contains("20240201.txt更新完成..."));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Error);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("20240109.txt 第 2 行:開盤價「x」不是數字")))
        << boxes.shown()[0].text.toStdString();
    EXPECT_FALSE(boxes.texts().contains("轉換完成!"));
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05", "2024-01-08"}));
    EXPECT_TRUE(buttonsEnabled());
}

TEST_F(AutoUpdate, AnFtpFailureEndsTheRunInTheErrorBox)
{
    QSettings ini(QStringLiteral("Quorvia.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("DataServer/FtpPassword"), QStringLiteral("wrongpwd"));
    ini.sync();
    window->cmbAuto3->click();
    EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_FALSE(boxes.texts().contains("轉換完成!"));
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
}

// Every failure that ends a run is said in Chinese in the error box, whatever
// library it comes from.
TEST_F(AutoUpdate, EveryFailureIsSaidInChinese)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"day file folder missing",
         [&] {
             QDir(QStringLiteral("Doc3")).removeRecursively();
             window->cmbAuto1->click();
             QDir().mkdir(QStringLiteral("Doc3"));
         }},
        {"a day file folder entry that is no date",
         [&] {
             dir.write(QStringLiteral("Doc3/notes.txt"), "x");
             window->cmbAuto1->click();
             QFile::remove(QStringLiteral("Doc3/notes.txt"));
         }},
        {"http time limit",
         [&] {
             server.setRules(R"({"trickle": ["/stkdata1/202401/20240104.txt"]})");
             window->NMHTTP1.setTimeouts(5, 60, 2);
             window->cmbAuto1->click();
         }},
        {"ftp login refused",
         [&] {
             QSettings ini(QStringLiteral("Quorvia.ini"), QSettings::IniFormat);
             ini.setValue(QStringLiteral("DataServer/FtpPassword"), QStringLiteral("wrongpwd"));
             ini.sync();
             window->cmbAuto3->click();
         }},
        {"index table missing",
         [&] {
             fmFnDb->ADOConnection1.exec(QStringLiteral("drop table \"1000\""));
             window->cmbAuto1->click();
         }},
    };
    for (const Case& c : cases) {
        boxes.clear();
        server.setRules("{}");
        c.run();
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_FALSE(errors.isEmpty()) << c.name;
        EXPECT_TRUE(saidInChinese(errors.first())) << c.name << ": " << errors.first().toStdString();
    }
}

TEST_F(AutoUpdate, OneRunAtATimeForTheWholeProgramAndCloseWaitsForTheRun)
{
    server.setRules(R"({"slow": ["/stkdata1/202401/20240104.txt"]})");
    Tfmstk306* other = open<Tfmstk306>("N29");
    QPointer<Tfmstk306> first = window;
    frm000->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    bool otherDisabled = false;
    QTimer::singleShot(400, [&] {
        otherDisabled = !other->cmbAuto1->isEnabled() && !other->cmbAuto3->isEnabled();
        other->cmbAuto1Click();  // refused: a run is active
        window->cmbAuto1Click();
        window->parentWidget()->close();  // the run stops, then the window closes
    });
    window->cmbAuto1->click();
    EXPECT_TRUE(otherDisabled);
    EXPECT_TRUE(other->Memo3->toPlainText().isEmpty());
    EXPECT_EQ(server.requests("http1").filter("stkyymm.asp").size(), 1);
    EXPECT_TRUE(dayFolder().isEmpty());  // no partial file
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(other->cmbAuto1->isEnabled());
}

// Beside each box the window shows the run the box belongs to: a finished run's
// status says it finished, and a new attempt starts from an empty bar and no
// stored or converted lines of the run before.
TEST_F(AutoUpdate, StatusBarAndLinesSayWhatIsHappeningNow)
{
    struct Seen {
        QString box;
        QString status;
        int bar;
        QString memo2;
        QString memo4;
    };
    std::vector<Seen> seen;
    BoxWatch watch([&](const messages::Shown& shown) {
        seen.push_back({shown.text, window->StatusBar1->currentMessage(), window->PBar1->value(),
                        window->Memo2->toPlainText(), window->Memo4->toPlainText()});
        frm000->setGeometry(0, 0, 1280, 1024);
        keepWithBox(window->parentWidget(), shown,
                    seen.size() == 1 ? QStringLiteral("auto_update_success") : QStringLiteral("auto_update_then_busy"));
    });
    window->cmbAuto1->click();
    server.setRules(R"({"status": {"/quorvia/stkyymm.asp": 500}})");
    window->cmbAuto1->click();

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].box, "轉換完成!");
    EXPECT_EQ(seen[0].status, "恭喜您!轉換完成!");
    EXPECT_EQ(seen[1].box, "主機忙線中!");
    EXPECT_EQ(seen[1].status, "檔案下載中...");
    EXPECT_LT(seen[1].bar, window->PBar1->maximum());
    EXPECT_TRUE(window->PBar1->text().isEmpty()) << window->PBar1->text().toStdString();
    EXPECT_TRUE(seen[1].memo2.isEmpty()) << seen[1].memo2.left(80).toStdString();
    EXPECT_FALSE(seen[0].memo4.isEmpty());
    EXPECT_TRUE(seen[1].memo4.isEmpty()) << seen[1].memo4.left(80).toStdString();
    EXPECT_EQ(window->StatusBar1->currentMessage(), kIncomplete);
}

// The FTP site refusing a month's listing, or hanging up once a transfer has begun:
// the error box says what happened and what the user can do, not a library's code.
TEST_F(AutoUpdate, FtpRefusalsAndHangupsSayWhatToDo)
{
    const struct {
        const char* rules;
        const char* words;
    } cases[] = {{R"({"ftp_refused": ["LIST /stkdata/202402"]})", "沒有"},
                 {R"({"ftp_hangup": ["RETR 20240201.txt"]})", "稍後再試"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        boxes.clear();
        window->cmbAuto3->click();
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.words))) << errors[0].toStdString();
        EXPECT_FALSE(errors[0].contains(QStringLiteral("代碼"))) << errors[0].toStdString();
        EXPECT_FALSE(QFile::exists(QStringLiteral("Doc3/20240201.txt")));
        EXPECT_TRUE(buttonsEnabled());
    }
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
}

// An answer that carries no day file is a failed download: the box and the log
// say why, the day-file folder keeps the file it held before, nothing of that
// day or after it is stored, and no line or box says it was done.
class HostileDay : public AutoUpdate, public ::testing::WithParamInterface<HostileAnswer> {};

TEST_P(HostileDay, IsAFailedDownloadSaidInWords)
{
    const HostileAnswer& a = GetParam();
    const QString day = QString::fromLatin1(kHostileDay);
    dir.write(QStringLiteral("Doc3/") + day, files[day]);  // an earlier good download
    if (a.served) server.addDayFile(day, QByteArray(a.served));
    server.setRules(a.rules);
    (a.ftp ? window->cmbAuto3 : window->cmbAuto1)->click();

    const QString said = day + QStringLiteral("下載失敗:");
    const QStringList errors = boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(errors[0].startsWith(said)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QString::fromUtf8(a.words))) << errors[0].toStdString();
    EXPECT_TRUE(saidInChinese(errors[0])) << errors[0].toStdString();
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
    EXPECT_TRUE(memo3().contains(errors[0])) << memo3().join('|').toStdString();
    EXPECT_FALSE(memo3().contains(day + QStringLiteral("下載完成...")));
    EXPECT_TRUE(memo3().filter(QStringLiteral("更新完成")).isEmpty()) << memo3().join('|').toStdString();
    EXPECT_FALSE(memo3().contains(QStringLiteral("轉換完成...")));
    EXPECT_EQ(readFile(QStringLiteral("Doc3/") + day), files[day]);
    for (const QString& name : dayFolder())
        EXPECT_TRUE(QStringList({"20240104.txt", "20240108.txt", "20240201.txt", "20240202.txt"}).contains(name))
            << name.toStdString();
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    EXPECT_EQ(window->StatusBar1->currentMessage(), a.ftp ? kDownloadFailed : kIncomplete);
    EXPECT_TRUE(buttonsEnabled());
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().front(),
                QStringLiteral("auto_update_refused_") + QString::fromLatin1(a.name));
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileDay, ::testing::ValuesIn(kHostileAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Two refused days over HTTP: the run asks for every day, and one box, after the run,
// lists both refusals, as the log does.
TEST_F(AutoUpdate, TwoRefusedDaysAreSaidInOneBox)
{
    server.addDayFile(QStringLiteral("20240108.txt"), QByteArray(kNotFoundPage));
    server.addDayFile(QStringLiteral("20240201.txt"),
                      QByteArray(kSecurityTwiceInAnotherCase).replace("2024/01/08#2$1", "2024/02/01#5$2"));
    window->cmbAuto1->click();

    EXPECT_TRUE(server.requests("http1").contains(QStringLiteral("/stkdata1/202402/20240202.txt")));
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
    const QStringList lines = boxes.texts(messages::Kind::Error).value(0).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("20240108.txt下載失敗:"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("20240201.txt下載失敗:"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("是同一檔證券"))) << lines[1].toStdString();
    for (const QString& line : lines) EXPECT_TRUE(memo3().contains(line)) << line.toStdString();
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    EXPECT_EQ(window->StatusBar1->currentMessage(), kIncomplete);
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().front(), QStringLiteral("auto_update_two_refused"));
}

// The whole road: an empty day fails and nothing after it is stored; the next run,
// from a good server, fetches that day again and stores it with the later ones.
TEST_F(AutoUpdate, AnEmptyDayIsFetchedAgainAndStoredOnceTheServerIsGood)
{
    server.addDayFile(QStringLiteral("20240108.txt"), QByteArray());
    window->cmbAuto1->click();
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("Doc3/20240108.txt")));
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    EXPECT_EQ(window->StatusBar1->currentMessage(), kIncomplete);

    server.addDayFile(QStringLiteral("20240108.txt"), files["20240108.txt"]);
    boxes.clear();
    server.clearRequests();
    window->cmbAuto1->click();
    EXPECT_TRUE(server.requests("http1").contains(QStringLiteral("/stkdata1/202401/20240108.txt")));
    EXPECT_EQ(readFile(QStringLiteral("Doc3/20240108.txt")), files["20240108.txt"]);
    EXPECT_EQ(indexDays(), kStoredAfterRun);
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    EXPECT_TRUE(memo3().contains(QStringLiteral("20240108.txt更新完成...")));
}

// A day file in the folder that does not convert and that the server does not
// offer: no download replaces it, so every run stops at it until the user removes
// or replaces it. Each run names the file and says so, and promises no download;
// once it is gone the later files are stored.
TEST_F(AutoUpdate, ADayFileTheServerDoesNotOfferIsNamedForTheUserToRemoveOrReplace)
{
    DayFileGenerator generator(3, 11);
    std::map<QString, QByteArray> december;
    for (const char* day : {"20261208", "20261209", "20261210", "20261221", "20261222"}) {
        const QString name = QString::fromLatin1(day) + QStringLiteral(".txt");
        december[name] = generator.next(QDate::fromString(QString::fromLatin1(day), QStringLiteral("yyyyMMdd")));
    }
    // The server lists December up to the 10th; the database holds it and the 16th.
    for (const char* name : {"20261208.txt", "20261209.txt", "20261210.txt"})
        server.addDayFile(QString::fromLatin1(name), december[QString::fromLatin1(name)]);
    storeIndexDays({"2026-12-08", "2026-12-09", "2026-12-10", "2026-12-16"});
    const QStringList stored = indexDays();
    dir.write("Doc3/20261218.txt", QByteArray());
    dir.write("Doc3/20261221.txt", december["20261221.txt"]);
    dir.write("Doc3/20261222.txt", december["20261222.txt"]);
    const QString path = QDir::toNativeSeparators(dir.file(QStringLiteral("Doc3/20261218.txt")));
    const QString words = QStringLiteral("資料站台沒有提供這一天的檔案,自動更新無法重新下載它。請刪除 %1,"
                                         "或換成完好的日資料檔;在那之前,每次自動更新都會停在這個檔案,"
                                         "其後的檔案都不會轉檔。")
                              .arg(path);

    for (QPushButton* site : {window->cmbAuto1, window->cmbAuto1, window->cmbAuto3}) {
        SCOPED_TRACE(site->text().toStdString());
        boxes.clear();
        server.clearRequests();
        site->click();
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("20261218.txt 檔案中沒有任何一天的資料:檔案是空的")))
            << errors[0].toStdString();
        EXPECT_TRUE(errors[0].endsWith(words)) << errors[0].toStdString();
        EXPECT_FALSE(errors[0].contains(QStringLiteral("重新下載並轉檔"))) << errors[0].toStdString();
        EXPECT_EQ(memo3().mid(memo3().size() - 2),
                  QStringList({QStringLiteral("20261218.txt 這一天的資料未存入,") + words,
                               QStringLiteral("20261218.txt 轉檔失敗,作業中止!")}));
        EXPECT_TRUE(memo3().filter(QStringLiteral(".txt下載完成")).isEmpty()) << memo3().join('|').toStdString();
        EXPECT_TRUE(server.requests("http1").filter(QStringLiteral(".txt")).isEmpty());
        EXPECT_TRUE(server.requests("ftp").filter(QStringLiteral("RETR")).isEmpty());
        EXPECT_EQ(indexDays(), stored);
        EXPECT_EQ(readFile(QStringLiteral("Doc3/20261218.txt")), QByteArray());
    }
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().front(), QStringLiteral("auto_update_day_not_offered"));

    // Done as the words say: the later days are stored.
    QFile::remove(QStringLiteral("Doc3/20261218.txt"));
    boxes.clear();
    window->cmbAuto1->click();
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    EXPECT_EQ(indexDays(), stored + QStringList({"2026-12-21", "2026-12-22"}));
}

// A listing page that lists nothing of what it lists (an error page in its place)
// is a failed listing, said as such; an empty page is a listing of nothing.
TEST_F(AutoUpdate, AListingThatIsNoListingIsAFailedListing)
{
    const struct {
        const char* rules;
        const char* what;
    } cases[] = {
        {R"({"pages": {"/quorvia/stkyymm.asp": "<html><body>404 Not Found</body></html>"}})", "月份清單無法取得:"},
        {R"({"pages": {"/quorvia/stkyymmdd.asp?gyymm=202401": "<html><body>404 Not Found</body></html>"}})",
         "202401 檔案清單無法取得:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        boxes.clear();
        window->cmbAuto1->click();
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8(c.what))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("不是清單"))) << errors[0].toStdString();
        EXPECT_TRUE(memo3().contains(errors[0]));
        EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
        EXPECT_EQ(window->StatusBar1->currentMessage(), kIncomplete);
        // A later month's days, stored, would put the unlisted month's days behind
        // the newest stored day, where no later run looks for them.
        EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
    }
}

// A run that an FTP failure ends says so in its status line too, beside the box,
// instead of going on saying that files are coming.
TEST_F(AutoUpdate, AnFtpRunThatFailsSaysInItsStatusThatItEnded)
{
    const struct {
        const char* name;
        const char* rules;
        const char* password;
    } cases[] = {
        {"wrong password", "{}", "wrongpwd"},
        {"hang-up", R"({"ftp_hangup": ["LIST /stkdata/202402"]})", DataServer::kPassword},
        {"421 greeting", R"({"ftp_greeting": "421 Service not available"})", DataServer::kPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings ini(QStringLiteral("Quorvia.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("DataServer/FtpPassword"), QString::fromLatin1(c.password));
        ini.sync();
        server.setRules(c.rules);
        boxes.clear();
        statuses.clear();
        window->cmbAuto3->click();
        EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
        EXPECT_EQ(window->StatusBar1->currentMessage(), kDownloadFailed);
        EXPECT_EQ(statuses.last(), kDownloadFailed);
        EXPECT_TRUE(buttonsEnabled());
    }
}

// A disk that cannot hold a day file whole (a file-size limit here), over HTTP and
// FTP: the run stops at that file and says so naming the folder, keeps nothing of
// it, and the file of that day already there stays.
TEST_F(AutoUpdate, ADayFileTheDiskCannotHoldWholeIsAFailedDownload)
{
    for (const bool ftp : {false, true}) {
        SCOPED_TRACE(ftp ? "FTP" : "HTTP");
        dir.write(QStringLiteral("Doc3/20240104.txt"), files["20240104.txt"]);
        boxes.clear();
        {
            FileSizeLimit fullDisk(64);
            (ftp ? window->cmbAuto3 : window->cmbAuto1)->click();
        }
        const QStringList errors = boxes.texts(messages::Kind::Error);
        ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("20240104.txt下載失敗:"))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QDir::toNativeSeparators(dir.file(QStringLiteral("Doc3")))))
            << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("磁碟"))) << errors[0].toStdString();
        EXPECT_TRUE(memo3().contains(errors[0])) << memo3().join('|').toStdString();
        EXPECT_TRUE(memo3().filter(QStringLiteral("txt下載完成")).isEmpty()) << memo3().join('|').toStdString();
        EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
        EXPECT_EQ(dayFolder(), QStringList({"20240104.txt"}));
        EXPECT_EQ(readFile(QStringLiteral("Doc3/20240104.txt")), files["20240104.txt"]);
        EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
        EXPECT_EQ(window->StatusBar1->currentMessage(), kDownloadFailed);
        EXPECT_TRUE(buttonsEnabled());
        if (!ftp) {
            frm000->setGeometry(0, 0, 1280, 1024);
            keepWithBox(window->parentWidget(), boxes.shown().front(), QStringLiteral("auto_update_full_disk"));
        }
    }
}

// An FTP month folder that lists names, yet no day file, is a failed listing, as a
// month page of that kind is over HTTP: nothing is stored, and it is said.
TEST_F(AutoUpdate, AnFtpMonthFolderOfNoDayFileIsAFailedListing)
{
    server.setRules(R"({"ftp_listing": {"/stkdata/202402": ["01-03-24  12:00PM                 1234 index.html"]}})");
    window->cmbAuto3->click();
    const QStringList errors = boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("202402 檔案清單無法取得:"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("不是清單"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("index.html"))) << errors[0].toStdString();
    EXPECT_TRUE(memo3().contains(errors[0]));
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
    EXPECT_EQ(indexDays(), QStringList({"2024-01-02", "2024-01-03", "2024-01-05"}));
}

}  // namespace
