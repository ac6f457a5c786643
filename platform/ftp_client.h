#pragma once

#include "platform/curl_transfer.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// FTP on libcurl in active mode (the server connects back for every transfer),
// files transferred as binary images. The login lasts from connectToServer()
// until close(); folder changes are kept by the client and applied by the next
// listing or download. Every call returns only after its answer has been
// handled, while the program's events keep being handled; events are signals
// emitted inside the call.
class FtpClient : public QObject {
    Q_OBJECT
public:
    enum class [[nodiscard]] Failure{None, InvalidHost, ConnectionFailed, AuthenticationFailed, Abandoned, Other};

    explicit FtpClient(QObject* parent = nullptr);

    void setServer(const QString& host, int port, const QString& user, const QString& password);
    // A user-style firewall: the client connects to the proxy and logs in as
    // "<user>@<server host>" ("<user>@<server host>:<port>" off port 21) with
    // the account's password. Applies from the next connect.
    void setProxy(const QString& host, int port);
    bool usesProxy() const { return !proxyHost_.isEmpty(); }
    // Seconds allowed for connecting, for a server answer or a transfer that stops
    // moving, and for a whole transfer.
    void setTimeouts(long connectSeconds, long stallSeconds, long totalSeconds = CurlTransfer::kMaxTransferSeconds);

    [[nodiscard]] bool connectToServer();
    // An absolute path, or one relative to the current folder.
    [[nodiscard]] bool changeDir(const QString& path);
    // Hands every raw line of the current folder's listing to listLine(); a listing
    // larger than CurlTransfer::kMaxResponseBytes fails.
    [[nodiscard]] bool list();
    // Why the bytes of a downloaded file are not the file asked for; empty when they are.
    using ContentCheck = std::function<QString(const QByteArray& bytes)>;
    // Writes the file whole or not at all (writeWholeFile), replacing a file of that
    // name; a failed transfer leaves no file. A file larger than
    // CurlTransfer::kMaxResponseBytes fails, and so does one whose length differs
    // from a length the server gave (its answer to SIZE, its last listing of the
    // folder) or that `check` refuses. A server that refuses SIZE is still asked
    // for the file, which fails when the listing gave no length for it either.
    [[nodiscard]] bool download(const QString& name, const QString& localPath, const ContentCheck& check = {});

    void abandon() { transfer_.abandon(); }
    // Abandons the transfer in progress and ends the login.
    void close();
    bool busy() const { return transfer_.running(); }
    QString currentDir() const { return currentDir_; }

    Failure lastFailure() const { return lastFailure_; }
    QString lastError() const { return lastError_; }

    // The login name sent to the host that the client connects to.
    QString loginName() const;

    // Why a transfer failed, in the user's words, from libcurl's code and the
    // server's last reply.
    static QString failureText(CURLcode code, long lastReply);
    // The entry a raw listing line names: the text after its last blank.
    static QString listedName(const QString& line);
    // The length a raw listing line gives for a file, in the "<DIR>" style or the
    // Unix style: the line's size word read exactly; nothing for a folder, a line
    // whose size word cannot be told or read, or a length past qint64.
    static std::optional<qint64> listedLength(const QString& line);

signals:
    void connected();
    void changeDirSucceeded();
    void listSucceeded();
    void downloadSucceeded();
    // The end of a listing or a download.
    void transactionEnded();
    void packetReceived(qint64 received, qint64 total);
    void listLine(const QString& line);
    void failed(FtpClient::Failure kind, const QString& text);

private:
    QByteArray urlOf(const QString& path, bool folder) const;
    // The checks before any request; a failure is told as every failure is.
    bool canRequest();
    // Runs one request and keeps the server's last reply; tells nothing.
    CURLcode request(const QByteArray& url);
    bool perform(const QByteArray& url);
    // The size the server announces for the file at `url`; -1 when it announces none.
    bool announcedSize(const QByteArray& url, qint64* size);
    bool fail(Failure kind, const QString& text);

    CurlTransfer transfer_;
    QString host_;
    int port_ = 21;
    QString user_;
    QString password_;
    QString proxyHost_;
    int proxyPort_ = 21;
    QString currentDir_ = QStringLiteral("/");
    Failure lastFailure_ = Failure::None;
    QString lastError_;
    QByteArray pendingLine_;
    long lastReply_ = 0;
    // The file lengths of each folder's last listing.
    QHash<QString, QHash<QString, qint64>> listedLengths_;
};
