#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

// The test data server (data_server.py) on 127.0.0.1: two HTTP hosts, an FTP
// site and an FTP proxy, all on free ports, serving the day files a test adds.
class DataServer {
public:
    static constexpr const char* kUser = "QUORVIAU";
    static constexpr const char* kPassword = "testpass";

    explicit DataServer(const QString& listingStyle = QStringLiteral("dos"));
    ~DataServer();

    bool ready() const { return http1 > 0 && ftp > 0; }
    int http1 = 0;
    int http2 = 0;
    int ftp = 0;
    int proxy = 0;

    // Puts a day file into the server's tree "stkdata/<yyyymm>/<name>".
    void addDayFile(const QString& name, const QByteArray& bytes) const;
    // Replaces the rules that bend the HTTP and FTP answers (see data_server.py).
    void setRules(const QByteArray& json) const;
    // The requests one server ("http1", "http2", "ftp", "proxy") received, in order.
    QStringList requests(const QString& server) const;
    void clearRequests() const;
    // Runs `action` once, as soon as `server` has received `count` requests that
    // start with `prefix`; looked at every 20 ms while the program's events are handled.
    void whenRequested(const QString& server, const QString& prefix, int count, std::function<void()> action);
    // Points the program at this server: "Quorvia.ini" in the working folder.
    void writeSettings() const;

private:
    QTemporaryDir root_;
    QProcess process_;
    std::vector<std::unique_ptr<QTimer>> watches_;
};
