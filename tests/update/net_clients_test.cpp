#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "tests/support/test_workdir.h"
#include "tests/update/chinese_text.h"
#include "tests/update/data_server_fixture.h"
#include "tests/update/file_size_limit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray kDayFile = "2024/01/03#1$1\r\n1101#10%11^12&9,500*\xa5\x78\xaa\x64!\r\n";
// What the server holds as 20240104.txt.
const QByteArray kLongerFile = kDayFile + "2330#1%1^1&1,1*x!\r\n";

class NetClients : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ready());
        server.addDayFile("20240103.txt", kDayFile);
        server.addDayFile("20240104.txt", kLongerFile);
    }
    QString http(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server.http1).arg(path); }
    // Downloads 20240104.txt: with `words` empty the whole longer file must arrive; otherwise
    // the download must fail saying them and keep no file. Returns whether it failed.
    static bool fetchFails(FtpClient& client, const char* words)
    {
        QFile::remove("Doc3/20240104.txt");
        const bool ok = client.download("20240104.txt", "Doc3/20240104.txt");
        EXPECT_EQ(ok, *words == '\0') << client.lastError().toStdString();
        if (ok) {
            QFile f("Doc3/20240104.txt");
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), kLongerFile);
            return false;
        }
        EXPECT_TRUE(client.lastError().contains(QString::fromUtf8(words))) << client.lastError().toStdString();
        EXPECT_FALSE(QFile::exists("Doc3/20240104.txt"));
        return true;
    }

    TestWorkdir dir{false};
    DataServer server;
};

TEST_F(NetClients, HttpBodyIsHeldInMemoryAndErrorStatusesFail)
{
    HttpClient client;
    const HttpAnswer page = client.get(http("/quorvia/stkyymmdd.asp?gyymm=202401"));
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(page.body, "20240103.txt#20240104.txt#");
    EXPECT_EQ(client.get(http("/stkdata1/202401/20240103.txt")).body, kDayFile);

    server.setRules(R"({"status": {"/stkdata1/202401/20240103.txt": 500}})");
    const HttpAnswer failed = client.get(http("/stkdata1/202401/20240103.txt"));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.status, 500);
    EXPECT_TRUE(failed.body.isEmpty());
    const HttpAnswer missing = client.get(http("/stkdata1/202401/20991231.txt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(NetClients, HttpGoesDirectWhateverTheEnvironmentSays)
{
    // A proxy that nobody listens to: a client that used it would fail.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) qputenv(name, "http://127.0.0.1:9");
    HttpClient client;
    const HttpAnswer answer = client.get(http("/quorvia/stkyymm.asp"));
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) qunsetenv(name);
    EXPECT_TRUE(answer.ok) << answer.error.toStdString();
    EXPECT_EQ(answer.body, "202401#");
    EXPECT_EQ(server.requests("http1"), QStringList({"/quorvia/stkyymm.asp"}));
}

TEST_F(NetClients, AnAbandonedHttpTransferReturnsWhileEventsKeepRunning)
{
    server.setRules(R"({"slow": ["/stkdata1/202401/20240103.txt"]})");
    HttpClient client;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    QTimer::singleShot(400, [&] { client.abandon(); });
    QElapsedTimer clock;
    clock.start();
    const HttpAnswer answer = client.get(http("/stkdata1/202401/20240103.txt"));
    EXPECT_TRUE(answer.abandoned);
    EXPECT_FALSE(answer.ok);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GT(ticks, 5);  // the program's timers ran during the call
    // The client is usable again.
    EXPECT_TRUE(client.get(http("/quorvia/stkyymm.asp")).ok);
}

TEST_F(NetClients, FtpListsRawLinesAndDownloadsBinaryInActiveMode)
{
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    QStringList lines;
    QObject::connect(&client, &FtpClient::listLine, [&](const QString& l) { lines << l; });
    QStringList events;
    QObject::connect(&client, &FtpClient::connected, [&] { events << "connected"; });
    QObject::connect(&client, &FtpClient::changeDirSucceeded, [&] { events << "cd"; });
    QObject::connect(&client, &FtpClient::listSucceeded, [&] { events << "list"; });
    QObject::connect(&client, &FtpClient::downloadSucceeded, [&] { events << "download"; });
    QObject::connect(&client, &FtpClient::transactionEnded, [&] { events << "end"; });

    ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    EXPECT_EQ(client.currentDir(), "/stkdata/202401");
    ASSERT_TRUE(client.list());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" 20240103.txt")) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains('\r'));
    ASSERT_TRUE(client.download("20240103.txt", "Doc3/20240103.txt"));
    QFile f("Doc3/20240103.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kDayFile);  // CR LF and Big5 bytes untouched
    EXPECT_EQ(events, QStringList({"connected", "cd", "list", "end", "download", "end"}));

    const QStringList commands = server.requests("ftp");
    EXPECT_EQ(commands.filter("USER").size(), 1);  // one login for the session
    EXPECT_TRUE(commands.contains("TYPE I"));
    EXPECT_TRUE(commands.filter(QRegularExpression("^(PORT|EPRT)")).size() >= 2);
    EXPECT_TRUE(commands.filter(QRegularExpression("^(PASV|EPSV)")).isEmpty());
}

TEST_F(NetClients, FtpFailuresAreReportedByKindAndLeaveNoFile)
{
    FtpClient client;
    FtpClient::Failure reported = FtpClient::Failure::None;
    QObject::connect(&client, &FtpClient::failed, [&](FtpClient::Failure kind, const QString&) { reported = kind; });

    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, "wrongpwd");
    EXPECT_FALSE(client.connectToServer());
    EXPECT_EQ(reported, FtpClient::Failure::AuthenticationFailed);

    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    ASSERT_TRUE(client.connectToServer());
    EXPECT_FALSE(client.changeDir("/stkdata/209901"));
    EXPECT_EQ(reported, FtpClient::Failure::Other);
    EXPECT_EQ(client.currentDir(), "/");
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    EXPECT_FALSE(client.download("20991231.txt", "Doc3/20991231.txt"));
    EXPECT_TRUE(QDir("Doc3").entryList(QDir::Files).isEmpty());
}

TEST_F(NetClients, FtpThroughTheProxyLogsInAsUserAtHost)
{
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    client.setProxy("127.0.0.1", server.proxy);
    EXPECT_EQ(client.loginName(), QStringLiteral("%1@127.0.0.1:%2").arg(DataServer::kUser).arg(server.ftp));
    ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    ASSERT_TRUE(client.download("20240104.txt", "Doc3/20240104.txt"));
    EXPECT_TRUE(server.requests("ftp").isEmpty());
    EXPECT_TRUE(server.requests("proxy").contains(QStringLiteral("USER ") + client.loginName()));
    EXPECT_TRUE(server.requests("proxy").contains("RETR 20240104.txt"));
}

TEST_F(NetClients, HttpRefusesEndlessSlowAndOversizedBodiesAndStaysUsable)
{
    server.setRules(R"({"endless": ["/endless"], "trickle": ["/trickle"], "oversized": ["/oversized"]})");
    HttpClient client;
    client.setTimeouts(5, 60, 3);
    struct Case {
        const char* path;
        const char* why;
    };
    for (const Case& c : {Case{"/endless", "上限"}, Case{"/oversized", "上限"}, Case{"/trickle", "逾時"}}) {
        QElapsedTimer clock;
        clock.start();
        const HttpAnswer answer = client.get(http(c.path));
        EXPECT_FALSE(answer.ok) << c.path;
        EXPECT_TRUE(answer.body.isEmpty()) << c.path;
        EXPECT_TRUE(answer.error.contains(QString::fromUtf8(c.why))) << c.path << ": " << answer.error.toStdString();
        EXPECT_LT(clock.elapsed(), 15000) << c.path;
        // The client is free for the next request.
        EXPECT_FALSE(client.busy());
        EXPECT_TRUE(client.get(http("/quorvia/stkyymm.asp")).ok) << c.path;
    }
}

TEST_F(NetClients, FtpRefusesAnOversizedFileAndAnEndlessListingLine)
{
    server.addDayFile("20240105.txt", QByteArray(17 * 1024 * 1024, 'x'));
    server.addDayFile("noends/placeholder.txt", "x");  // makes the folder
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    EXPECT_FALSE(client.download("20240105.txt", "Doc3/20240105.txt"));
    EXPECT_TRUE(client.lastError().contains(QStringLiteral("16 MB"))) << client.lastError().toStdString();
    EXPECT_FALSE(QFile::exists("Doc3/20240105.txt"));

    ASSERT_TRUE(client.changeDir("/stkdata/noends"));
    qsizetype longest = 0;
    QObject::connect(&client, &FtpClient::listLine, [&](const QString& l) { longest = std::max(longest, l.size()); });
    EXPECT_FALSE(client.list());
    EXPECT_TRUE(client.lastError().contains(QStringLiteral("16 MB"))) << client.lastError().toStdString();
    EXPECT_EQ(longest, 0);

    // Usable again.
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    EXPECT_TRUE(client.download("20240103.txt", "Doc3/20240103.txt")) << client.lastError().toStdString();
}

// A server that stops answering a command, and one that sends a file so slowly that
// it never stalls: the client gives up at its limit, says so in words, and leaves
// no file; it then works again.
TEST_F(NetClients, FtpGivesUpOnAServerThatStopsAnsweringWithinItsLimits)
{
    constexpr long kStall = 2, kTotal = 4;
    struct Case {
        const char* rules;
        long limit;  // the limit that ends it
    };
    const Case cases[] = {{R"({"ftp_silent": ["RETR 20240104.txt"]})", kStall},
                          {R"({"ftp_trickle": ["20240104.txt"]})", kTotal}};
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    client.setTimeouts(5, kStall, kTotal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules("{}");
        ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
        ASSERT_TRUE(client.changeDir("/stkdata/202401"));
        server.setRules(c.rules);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(client.download("20240104.txt", "Doc3/20240104.txt"));
        const qint64 waited = clock.elapsed();
        EXPECT_GE(waited, c.limit * 1000 - 500);
        EXPECT_LT(waited, c.limit * 1000 + 3000);
        EXPECT_TRUE(client.lastError().startsWith(QStringLiteral("資料伺服器"))) << client.lastError().toStdString();
        EXPECT_TRUE(client.lastError().contains(QStringLiteral("逾時"))) << client.lastError().toStdString();
        EXPECT_FALSE(QFile::exists("Doc3/20240104.txt"));
        EXPECT_FALSE(client.busy());

        server.setRules("{}");
        client.close();
        ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
        ASSERT_TRUE(client.changeDir("/stkdata/202401"));
        EXPECT_TRUE(client.download("20240103.txt", "Doc3/20240103.txt")) << client.lastError().toStdString();
        client.close();
    }
}

// Whatever fails, the client's text is the user's: said in Chinese, never the
// words of the library underneath, nor a complaint of an earlier transfer.
TEST_F(NetClients, EveryFailureIsToldInChinese)
{
    FtpClient ftp;
    const auto connectedFtp = [&] {
        ftp.close();
        ftp.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
        return ftp.connectToServer();
    };
    const auto ftpFailure = [&](bool ok) { return ok ? QStringLiteral("<no failure>") : ftp.lastError(); };
    HttpClient web;
    web.setTimeouts(5, 60, 2);
    const auto httpFailure = [&](const QString& url) {
        const HttpAnswer answer = web.get(url);
        return answer.ok ? QStringLiteral("<no failure>") : answer.error;
    };
    struct Case {
        const char* name;
        std::function<QString()> failure;
    };
    const Case cases[] = {
        {"ftp login refused",
         [&] {
             ftp.setServer("127.0.0.1", server.ftp, DataServer::kUser, "wrongpwd");
             return ftpFailure(ftp.connectToServer());
         }},
        {"ftp folder missing", [&] { return ftpFailure(connectedFtp() && ftp.changeDir("/stkdata/209901")); }},
        {"ftp file missing",
         [&] {
             return ftpFailure(connectedFtp() && ftp.changeDir("/stkdata/202401") &&
                               ftp.download("20991231.txt", "Doc3/20991231.txt"));
         }},
        {"ftp local folder missing",
         [&] {
             return ftpFailure(connectedFtp() && ftp.changeDir("/stkdata/202401") &&
                               ftp.download("20240103.txt", "NoFolder/20240103.txt"));
         }},
        {"ftp listing abandoned",
         [&] {
             server.setRules(R"({"ftp_silent": ["LIST /stkdata/202401"]})");
             server.whenRequested("ftp", "LIST", 1, [&] { ftp.abandon(); });
             const QString text = ftpFailure(connectedFtp() && ftp.changeDir("/stkdata/202401") && ftp.list());
             server.setRules("{}");
             return text;
         }},
        {"ftp nobody listening",
         [&] {
             ftp.setServer("127.0.0.1", 9, DataServer::kUser, DataServer::kPassword);
             return ftpFailure(ftp.connectToServer());
         }},
        {"ftp no host",
         [&] {
             ftp.setServer("", 21, DataServer::kUser, DataServer::kPassword);
             return ftpFailure(ftp.connectToServer());
         }},
        {"ftp no port",
         [&] {
             ftp.setServer("127.0.0.1", 0, DataServer::kUser, DataServer::kPassword);
             return ftpFailure(ftp.connectToServer());
         }},
        {"http error status",
         [&] {
             server.setRules(R"({"status": {"/quorvia/stkyymm.asp": 500}})");
             return httpFailure(http("/quorvia/stkyymm.asp"));
         }},
        {"http nobody listening",
         [&] { return httpFailure(QStringLiteral("http://127.0.0.1:9/quorvia/stkyymm.asp")); }},
        {"http time limit",
         [&] {
             server.setRules(R"({"trickle": ["/trickle"]})");
             return httpFailure(http("/trickle"));
         }},
        {"http abandoned",
         [&] {
             server.setRules(R"({"trickle": ["/trickle"]})");
             QTimer::singleShot(300, [&] { web.abandon(); });
             return httpFailure(http("/trickle"));
         }},
    };
    for (const Case& c : cases) {
        const QString text = c.failure();
        EXPECT_TRUE(saidInChinese(text)) << c.name << ": " << text.toStdString();
    }
}

// A day file announced as two lengths is no answer to trust: curl reads the first
// length and would hand on the file's first bytes as the whole.
TEST_F(NetClients, HttpRefusesABodyAnnouncedAsTwoLengths)
{
    server.setRules(R"({"two_lengths": ["/stkdata1/202401/20240104.txt"]})");
    HttpClient client;
    const HttpAnswer answer = client.get(http("/stkdata1/202401/20240104.txt"));
    EXPECT_FALSE(answer.ok) << answer.body.size() << " bytes";
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_TRUE(saidInChinese(answer.error)) << answer.error.toStdString();
    // The next request on the same client is answered whole.
    server.setRules("{}");
    EXPECT_EQ(client.get(http("/stkdata1/202401/20240103.txt")).body, kDayFile);
}

// A server that refuses a listing, or hangs up once it has said a transfer begins:
// the text tells the user what happened and what to do, not a library's code.
TEST_F(NetClients, FtpRefusalsAndHangupsSayWhatToDo)
{
    struct Case {
        const char* rules;
        bool download;      // the download fails; otherwise the listing
        const char* words;  // what the text must say
    };
    const Case cases[] = {
        {R"({"ftp_refused": ["LIST /stkdata/202401"]})", false, "沒有"},
        {R"({"ftp_hangup": ["LIST /stkdata/202401"]})", false, "稍後再試"},
        {R"({"ftp_hangup": ["RETR 20240104.txt"]})", true, "稍後再試"},
    };
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules("{}");
        client.close();
        ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
        ASSERT_TRUE(client.changeDir("/stkdata/202401"));
        server.setRules(c.rules);
        const bool ok = c.download ? client.download("20240104.txt", "Doc3/20240104.txt") : client.list();
        EXPECT_FALSE(ok);
        const QString text = client.lastError();
        EXPECT_FALSE(text.contains(QStringLiteral("代碼"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.words))) << text.toStdString();
        EXPECT_TRUE(saidInChinese(text)) << text.toStdString();
        EXPECT_FALSE(QFile::exists("Doc3/20240104.txt"));
    }
}

// Every code libcurl can end one of the clients' transfers with (an HTTP GET, or an
// FTP login, folder change, listing or download in active mode, with the options
// the clients set) is told by its cause: never as a bare code.
TEST(TransferFailureWords, EveryCodeTheClientsCanMeetIsToldByItsCause)
{
    struct Case {
        CURLcode code;
        const char* words;  // what the text must say
    };
    const Case cases[] = {
        {CURLE_UNSUPPORTED_PROTOCOL, "位址"},
        {CURLE_FAILED_INIT, "傳輸元件"},
        {CURLE_URL_MALFORMAT, "位址"},
        {CURLE_NOT_BUILT_IN, "傳輸元件"},
        {CURLE_COULDNT_RESOLVE_PROXY, "找不到"},
        {CURLE_COULDNT_RESOLVE_HOST, "找不到"},
        {CURLE_COULDNT_CONNECT, "無法連線"},
        {CURLE_WEIRD_SERVER_REPLY, "回應不完整"},
        {CURLE_REMOTE_ACCESS_DENIED, "資料夾"},
        {CURLE_FTP_ACCEPT_FAILED, "傳送資料的連線"},
        {CURLE_FTP_WEIRD_PASS_REPLY, "密碼"},
        {CURLE_FTP_ACCEPT_TIMEOUT, "逾時"},
        {CURLE_FTP_COULDNT_SET_TYPE, "TYPE I"},
        {CURLE_PARTIAL_FILE, "沒有收完整"},
        {CURLE_FTP_COULDNT_RETR_FILE, "沒有這個月份的資料夾或檔案"},
        {CURLE_WRITE_ERROR, "無法寫入"},
        {CURLE_OUT_OF_MEMORY, "記憶體不足"},
        {CURLE_OPERATION_TIMEDOUT, "逾時"},
        {CURLE_FTP_PORT_FAILED, "傳送資料的連線"},
        {CURLE_FTP_COULDNT_USE_REST, "續傳"},
        {CURLE_FUNCTION_NOT_FOUND, "傳輸元件"},
        {CURLE_ABORTED_BY_CALLBACK, "取消"},
        {CURLE_BAD_FUNCTION_ARGUMENT, "傳輸元件"},
        {CURLE_UNKNOWN_OPTION, "傳輸元件"},
        {CURLE_SETOPT_OPTION_SYNTAX, "傳輸元件"},
        {CURLE_GOT_NOTHING, "連線中斷"},
        {CURLE_SEND_ERROR, "連線中斷"},
        {CURLE_RECV_ERROR, "連線中斷"},
        {CURLE_FILESIZE_EXCEEDED, "上限"},
        {CURLE_LOGIN_DENIED, "拒絕登入"},
        {CURLE_REMOTE_FILE_NOT_FOUND, "沒有這個檔案"},
        {CURLE_AGAIN, "尚未結束"},
        {CURLE_UNRECOVERABLE_POLL, "系統錯誤"},
    };
    for (const Case& c : cases) {
        const QString text = CurlTransfer::errorText(c.code);
        EXPECT_FALSE(text.contains(QStringLiteral("代碼"))) << c.code << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.words))) << c.code << ": " << text.toStdString();
        EXPECT_TRUE(saidInChinese(text)) << c.code << ": " << text.toStdString();
    }
    // A "421" is a refusal, not a server too slow to answer, though libcurl ends the
    // transfer with the same code.
    const QString refused = FtpClient::failureText(CURLE_OPERATION_TIMEDOUT, 421);
    EXPECT_TRUE(refused.contains(QStringLiteral("421"))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("逾時"))) << refused.toStdString();
    EXPECT_EQ(FtpClient::failureText(CURLE_OPERATION_TIMEDOUT, 150), CurlTransfer::errorText(CURLE_OPERATION_TIMEDOUT));
}

// What a test server can do to an FTP session from its first word on: each ends in
// words that name the cause.
TEST_F(NetClients, FtpServerRefusalsAreToldByTheirCause)
{
    struct Case {
        const char* rules;
        const char* words;     // what the text must say
        const char* notWords;  // a wrong cause
    };
    const Case cases[] = {
        {R"({"ftp_refused": ["TYPE I"]})", "TYPE I", "代碼"},
        {R"({"ftp_greeting": "421 Service not available"})", "421", "逾時"},
        {R"({"ftp_greeting": ""})", "連線中斷", "逾時"},
        {R"({"ftp_hangup": ["RETR 20240104.txt"]})", "稍後再試", "代碼"},
    };
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        client.close();
        const bool ok = client.connectToServer() && client.changeDir("/stkdata/202401") &&
                        client.download("20240104.txt", "Doc3/20240104.txt");
        EXPECT_FALSE(ok);
        const QString text = client.lastError();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.words))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.notWords))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("代碼"))) << text.toStdString();
        EXPECT_TRUE(saidInChinese(text)) << text.toStdString();
        EXPECT_FALSE(QFile::exists("Doc3/20240104.txt"));
    }
}

// An answer with part of the body, as a 206 or as a range of a longer whole, is no
// body; a range that is the whole is.
TEST_F(NetClients, HttpRefusesAPartOfTheBody)
{
    struct Case {
        const char* rules;
        const char* words;  // empty: the whole body comes
    };
    const QByteArray whole = QByteArray::number(kLongerFile.size());
    const QByteArray part = QByteArray::number(kDayFile.size());
    const QByteArray cut = "宣告的長度是 " + whole + " 位元組,傳來的卻是 " + part + " 位元組";
    const Case cases[] = {
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"status": 206, "lines": 2, "range": true}}})", "206"},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"lines": 2, "range": true}}})", cut.constData()},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"range": true}}})", ""},
    };
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        const HttpAnswer answer = client.get(http("/stkdata1/202401/20240104.txt"));
        if (*c.words == '\0') {
            EXPECT_TRUE(answer.ok) << answer.error.toStdString();
            EXPECT_EQ(answer.body, kLongerFile);
            continue;
        }
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.body.isEmpty());
        EXPECT_TRUE(answer.error.contains(QString::fromUtf8(c.words))) << answer.error.toStdString();
        EXPECT_TRUE(saidInChinese(answer.error)) << answer.error.toStdString();
    }
}

// A server that keeps the connection open after its answer: a status that is no
// 2xx is said at once, and a body of exactly its announced length is taken, both
// long before the stall limit.
TEST_F(NetClients, HttpDoesNotWaitOutAConnectionLeftOpen)
{
    struct Case {
        const char* rules;
        const char* words;  // empty: the whole body comes
    };
    const Case cases[] = {
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"status": 302, "body": "moved", "keep_open": true}}})",
         "HTTP 狀態碼 302"},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"status": 404, "body": "gone", "keep_open": true}}})",
         "HTTP 狀態碼 404"},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"keep_open": true}}})", ""},
    };
    HttpClient client;
    client.setTimeouts(5, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        QElapsedTimer clock;
        clock.start();
        const HttpAnswer answer = client.get(http("/stkdata1/202401/20240104.txt"));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(answer.ok, *c.words == '\0') << answer.error.toStdString();
        if (answer.ok)
            EXPECT_EQ(answer.body, kLongerFile);
        else
            EXPECT_TRUE(answer.error.contains(QString::fromUtf8(c.words))) << answer.error.toStdString();
    }
}

// The status is the one libcurl reads from the status line, odd spacing and all:
// a "404" of two blanks is no day file, whatever its body holds.
TEST_F(NetClients, HttpJudgesTheStatusAsLibcurlReadsIt)
{
    struct Case {
        const char* rules;
        long status;
        const char* words;  // empty: the whole body comes
    };
    const Case cases[] = {
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"status_line": "HTTP/1.1  404 Not Found", "body": "<html>404</html>"}}})",
         404, "HTTP 狀態碼 404"},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"status_line": "HTTP/1.1  404 Not Found"}}})", 404,
         "HTTP 狀態碼 404"},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"status_line": "HTTP/1.1  500 Oops", "keep_open": true}}})", 500,
         "HTTP 狀態碼 500"},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"status_line": "HTTP/1.1  200 OK"}}})", 200, ""},
    };
    HttpClient client;
    client.setTimeouts(5, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        const HttpAnswer answer = client.get(http("/stkdata1/202401/20240104.txt"));
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.ok, *c.words == '\0') << answer.error.toStdString();
        if (answer.ok) {
            EXPECT_EQ(answer.body, kLongerFile);
            continue;
        }
        EXPECT_TRUE(answer.body.isEmpty());
        EXPECT_TRUE(answer.error.contains(QString::fromUtf8(c.words))) << answer.error.toStdString();
    }
}

// Answer headers past what any data server sends, as one line or as many: said as
// headers too large, not as memory or a connection that broke.
TEST_F(NetClients, HttpRefusesAnswerHeadersTooLarge)
{
    struct Case {
        const char* rules;
        bool whole;  // the headers are taken and the body comes
    };
    const Case cases[] = {
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"header_line": 8388608}}})", false},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"header_lines": 25165824}}})", false},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"header_line": 200000}}})", false},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"header_lines": 200000}}})", false},
        {R"({"raw": {"/stkdata1/202401/20240104.txt": {"header_line": 8000, "header_lines": 8000}}})", true},
    };
    HttpClient client;
    client.setTimeouts(5, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        const HttpAnswer answer = client.get(http("/stkdata1/202401/20240104.txt"));
        EXPECT_EQ(answer.ok, c.whole) << answer.error.toStdString();
        if (c.whole) {
            EXPECT_EQ(answer.body, kLongerFile);
            continue;
        }
        EXPECT_TRUE(answer.overLimit);
        EXPECT_TRUE(answer.body.isEmpty());
        EXPECT_EQ(answer.error.toStdString(), "資料伺服器傳來的回應標頭過大,已放棄");
    }
    server.setRules("{}");
    EXPECT_EQ(client.get(http("/stkdata1/202401/20240104.txt")).body, kLongerFile);
}

// The length a download is held to comes from SIZE or from the folder's listing,
// in each form a server lists in; a file the server gives no length for at all
// could be cut at a line end unseen, and is refused whole or cut.
TEST_F(NetClients, FtpHoldsAFileToItsListedLengthOrRefusesItWithoutOne)
{
    struct Case {
        const char* name;
        QString line;            // how the folder lists 20240104.txt
        const char* sizeAnswer;  // the reply to its SIZE; nullptr: its size
        int cutToLines;          // 0: the whole file is sent
        const char* words;       // empty: the whole file comes
    };
    const QString length = QString::number(kLongerFile.size());
    const QByteArray cut =
        "宣告的長度是 " + length.toLatin1() + " 位元組,傳來的卻是 " + QByteArray::number(kDayFile.size()) + " 位元組";
    const char* noLength = "沒有告知這個檔案的長度";
    const char* refused = "550 No such file.";
    const QString noSize = "-rw-r--r-- 1 ftp ftp Jan 03 2002 20240104.txt";
    const Case cases[] = {
        {"unix, no group", "-rw-r--r-- 1 ftp " + length + " Jan 03  2002 20240104.txt", refused, 0, ""},
        {"unix, no group, cut", "-rw-r--r-- 1 ftp " + length + " Jan 03  2002 20240104.txt", refused, 2,
         cut.constData()},
        {"unix, group, time", "-rw-r--r--   1 ftp      ftp " + length + " Jan 03 10:00 20240104.txt", refused, 0, ""},
        {"dos", "01-03-24  10:00AM  " + length + " 20240104.txt", refused, 0, ""},
        {"no size column, SIZE answered", noSize, nullptr, 0, ""},
        {"no size column, SIZE answered, cut", noSize, nullptr, 2, "宣告的長度"},
        {"no size column, SIZE refused", noSize, refused, 0, noLength},
        {"no size column, SIZE refused, cut", noSize, refused, 2, noLength},
        {"no size column, SIZE not implemented", noSize, "502 Command not implemented.", 2, noLength},
        {"unix, no length to read", "-rw-r--r-- 1 ftp ftp ? Jan 03 2002 20240104.txt", refused, 0, noLength},
    };
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString rules = QStringLiteral(R"({"ftp_listing": {"/stkdata/202401": ["%1"]})").arg(c.line);
        if (c.sizeAnswer) rules += QStringLiteral(R"(, "ftp_reply": {"SIZE 20240104.txt": "%1"})").arg(c.sizeAnswer);
        if (c.cutToLines) rules += QStringLiteral(R"(, "ftp_cut": {"20240104.txt": %1})").arg(c.cutToLines);
        server.setRules((rules + QLatin1Char('}')).toUtf8());
        ASSERT_TRUE(client.list()) << client.lastError().toStdString();
        if (fetchFails(client, c.words)) {
            EXPECT_TRUE(saidInChinese(client.lastError())) << client.lastError().toStdString();
        }
    }
}

// SIZE is optional in FTP: a file whose SIZE is refused or unknown is still fetched
// and held to the length its folder's listing gave. A "451" to RETR is the server's
// own trouble, not a file that is missing.
TEST_F(NetClients, FtpHoldsAFileToEveryLengthTheServerGave)
{
    struct Case {
        const char* rules;
        const char* words;  // empty: the whole file comes
    };
    const QByteArray cut = "宣告的長度是 " + QByteArray::number(kLongerFile.size()) + " 位元組,傳來的卻是 " +
                           QByteArray::number(kDayFile.size()) + " 位元組";
    const Case cases[] = {
        {R"({"ftp_refused": ["SIZE 20240104.txt"]})", ""},
        {R"({"ftp_reply": {"SIZE 20240104.txt": "502 Command not implemented."}})", ""},
        {R"({"ftp_refused": ["SIZE 20240104.txt"], "ftp_cut": {"20240104.txt": 2}})", cut.constData()},
        {R"({"ftp_reply": {"SIZE 20240104.txt": "502 Command not implemented."}, "ftp_cut": {"20240104.txt": 2}})",
         cut.constData()},
        {R"({"ftp_reply": {"RETR 20240104.txt": "451 Requested action aborted: local error in processing."}})",
         "資料伺服器回覆「451」"},
    };
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    ASSERT_TRUE(client.list());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        server.setRules(c.rules);
        if (fetchFails(client, c.words)) {
            EXPECT_FALSE(client.lastError().contains(QStringLiteral("還沒有這個月份")))
                << client.lastError().toStdString();
        }
    }
}

// A disk that cannot hold the file whole (a file-size limit here): the download
// fails naming the folder, and the file it would have replaced stays.
TEST_F(NetClients, FtpKeepsNothingOfAFileTheDiskCannotHoldWhole)
{
    FtpClient client;
    client.setServer("127.0.0.1", server.ftp, DataServer::kUser, DataServer::kPassword);
    ASSERT_TRUE(client.connectToServer()) << client.lastError().toStdString();
    ASSERT_TRUE(client.changeDir("/stkdata/202401"));
    dir.write("Doc3/20240104.txt", kDayFile);
    bool ok = true;
    {
        FileSizeLimit fullDisk(kDayFile.size());
        ok = client.download("20240104.txt", "Doc3/20240104.txt");
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(client.lastError().contains(QDir::toNativeSeparators(dir.file("Doc3"))))
        << client.lastError().toStdString();
    QFile f("Doc3/20240104.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kDayFile);
    EXPECT_EQ(QDir("Doc3").entryList(QDir::Files | QDir::Hidden), QStringList({"20240104.txt"}));
}

}  // namespace
