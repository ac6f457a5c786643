#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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
    // Points the program at this server: "Quorvia.ini" in the working folder.
    void writeSettings() const;

private:
    QTemporaryDir root_;
    QProcess process_;
};
