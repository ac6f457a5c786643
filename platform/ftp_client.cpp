#include "platform/ftp_client.h"

#include "platform/whole_file.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

struct ListSink {
    FtpClient* client;
    QByteArray* pending;
    QHash<QString, qint64>* lengths;  // of the files of the folder listed
    curl_off_t received = 0;
    bool tooLarge = false;
};

void emitLine(ListSink* sink, QByteArray line)
{
    if (line.endsWith('\r')) line.chop(1);
    const QString text = QString::fromLocal8Bit(line);
    if (const std::optional<qint64> length = FtpClient::listedLength(text))
        sink->lengths->insert(FtpClient::listedName(text), *length);
    emit sink->client->listLine(text);
}

size_t receiveListing(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<ListSink*>(target);
    const size_t bytes = size * count;
    sink->received += static_cast<curl_off_t>(bytes);
    if (sink->received > CurlTransfer::kMaxResponseBytes) {
        sink->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->pending->append(data, static_cast<qsizetype>(bytes));
    qsizetype end;
    while ((end = sink->pending->indexOf('\n')) >= 0) {
        const QByteArray line = sink->pending->left(end);
        sink->pending->remove(0, end + 1);
        emitLine(sink, line);
    }
    return bytes;
}

struct FileSink {
    QByteArray bytes;  // what came, checked before it is written
    bool tooLarge = false;
};

size_t receiveFile(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<FileSink*>(target);
    const size_t bytes = size * count;
    const auto wanted = static_cast<qint64>(bytes);
    if (sink->bytes.size() + wanted > CurlTransfer::kMaxResponseBytes) {
        sink->tooLarge = true;
        return 0;
    }
    sink->bytes.append(data, wanted);
    return bytes;
}

// The answer to SIZE comes as text through the body; it is read from the transfer's info.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

struct ProgressSink {
    FtpClient* client;
    curl_off_t lastReceived = -1;
};

// libcurl calls this often; only a change of the received count is an event.
int reportProgress(void* target, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<ProgressSink*>(target);
    if (received == sink->lastReceived) return 0;
    sink->lastReceived = received;
    emit sink->client->packetReceived(static_cast<qint64>(received), static_cast<qint64>(total));
    return 0;
}

FtpClient::Failure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_URL_MALFORMAT: return FtpClient::Failure::InvalidHost;
    case CURLE_COULDNT_CONNECT: return FtpClient::Failure::ConnectionFailed;
    case CURLE_LOGIN_DENIED: return FtpClient::Failure::AuthenticationFailed;
    case CURLE_ABORTED_BY_CALLBACK: return FtpClient::Failure::Abandoned;
    default: return FtpClient::Failure::Other;
    }
}

}  // namespace

FtpClient::FtpClient(QObject* parent) : QObject(parent)
{
    CURL* easy = transfer_.easy();
    // Active mode: "-" offers the local address of the control connection.
    curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    setTimeouts(20, 60);
}

void FtpClient::setServer(const QString& host, int port, const QString& user, const QString& password)
{
    host_ = host;
    port_ = port;
    user_ = user;
    password_ = password;
}

void FtpClient::setProxy(const QString& host, int port)
{
    proxyHost_ = host;
    proxyPort_ = port;
}

void FtpClient::setTimeouts(long connectSeconds, long stallSeconds, long totalSeconds)
{
    CURL* easy = transfer_.easy();
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, totalSeconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, connectSeconds * 1000L);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
}

QString FtpClient::loginName() const
{
    if (!usesProxy()) return user_;
    QString target = user_ + QLatin1Char('@') + host_;
    if (port_ != 21) target += QLatin1Char(':') + QString::number(port_);
    return target;
}

QByteArray FtpClient::urlOf(const QString& path, bool folder) const
{
    const QString host = usesProxy() ? proxyHost_ : host_;
    const int port = usesProxy() ? proxyPort_ : port_;
    const QString full = path.startsWith(QLatin1Char('/')) ? path : currentDir_ + QLatin1Char('/') + path;
    QByteArray url = "ftp://" + QUrl::toAce(host) + ':' + QByteArray::number(port) + '/';
    // "%2F" makes the first folder change absolute instead of relative to the login folder.
    url += "%2F/";
    const QStringList parts = full.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    url += QUrl::toPercentEncoding(parts.join(QLatin1Char('/')), "/");
    if (folder && !parts.isEmpty()) url += '/';
    return url;
}

bool FtpClient::fail(Failure kind, const QString& text)
{
    lastFailure_ = kind;
    lastError_ = text;
    emit failed(kind, text);
    return false;
}

QString FtpClient::failureText(CURLcode code, long lastReply)
{
    // libcurl ends a transfer on a "421" at any moment as if it had timed out, though
    // the server refused at once.
    if (code == CURLE_OPERATION_TIMEDOUT && lastReply == 421)
        return QStringLiteral("資料伺服器回覆「421」,目前不提供服務並結束了連線,請稍後再試");
    // A "4xx" to RETR or LIST is a passing trouble of the server's own ("451" a local
    // error), not a file or folder that is missing.
    if (code == CURLE_FTP_COULDNT_RETR_FILE && lastReply >= 400 && lastReply < 500)
        return QStringLiteral("資料伺服器回覆「%1」,伺服器本身暫時發生錯誤,無法傳送檔案,請稍後再試").arg(lastReply);
    return CurlTransfer::errorText(code);
}

QString FtpClient::listedName(const QString& line)
{
    const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
    return blank >= 0 ? line.mid(blank + 1).trimmed() : QString();
}

std::optional<qint64> FtpClient::listedLength(const QString& line)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    static const QRegularExpression day(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,2}")));
    static const QRegularExpression timeOrYear(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,2}:[0-9]{2}|[0-9]{4}")));
    static const QRegularExpression dosDate(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2}-[0-9]{2}-([0-9]{2}|[0-9]{4})")));
    static const QRegularExpression dosTime(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,2}:[0-9]{2}([AP]M)?")));
    const auto is = [](const QRegularExpression& form, const QString& word) { return form.match(word).hasMatch(); };

    const QStringList words = line.simplified().split(QLatin1Char(' '));
    const qsizetype n = words.size();
    QString size;
    // "-rw-r--r-- 1 owner [group] <length> Jan 03 10:00|2002 <name>": the owner and
    // group columns vary, so the length is counted from the end, the fifth word,
    // and only before a date (a month that is no number, a day, a time or a year)
    // that stands before the name alone; a name of blanks gives no length.
    if (n >= 6 && words[0].startsWith(QLatin1Char('-')) && !is(digits, words[n - 4]) && is(day, words[n - 3]) &&
        is(timeOrYear, words[n - 2]))
        size = words[n - 5];
    // "01-03-02  12:00PM  <length> <name>"; a folder has "<DIR>" for its length.
    else if (n == 4 && is(dosDate, words[0]) && is(dosTime, words[1]))
        size = words[2];
    if (!is(digits, size)) return std::nullopt;
    bool number = false;
    const qint64 length = size.toLongLong(&number);
    if (!number) return std::nullopt;
    return length;
}

CURLcode FtpClient::request(const QByteArray& url)
{
    lastFailure_ = Failure::None;
    lastError_.clear();
    lastReply_ = 0;
    CURL* easy = transfer_.easy();
    const QByteArray login = loginName().toUtf8();
    const QByteArray password = password_.toUtf8();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_USERNAME, login.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    const CURLcode code = transfer_.run();
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &lastReply_);
    return code;
}

bool FtpClient::canRequest()
{
    lastFailure_ = Failure::None;
    lastError_.clear();
    if (busy()) return fail(Failure::Other, QStringLiteral("上一個傳輸尚未結束"));
    if (host_.isEmpty()) return fail(Failure::InvalidHost, QStringLiteral("尚未設定資料伺服器的主機名稱"));
    const int port = usesProxy() ? proxyPort_ : port_;
    if (port < 1 || port > 65535)
        return fail(Failure::ConnectionFailed, QStringLiteral("FTP 連接埠 %1 不正確").arg(port));
    return true;
}

bool FtpClient::perform(const QByteArray& url)
{
    if (!canRequest()) return false;
    const CURLcode code = request(url);
    if (code == CURLE_OK) return true;
    return fail(failureOf(code), failureText(code, lastReply_));
}

bool FtpClient::connectToServer()
{
    CURL* easy = transfer_.easy();
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 0L);
    if (!perform(urlOf(QStringLiteral("/"), true))) return false;
    currentDir_ = QStringLiteral("/");
    emit connected();
    return true;
}

bool FtpClient::changeDir(const QString& path)
{
    CURL* easy = transfer_.easy();
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 0L);
    if (!perform(urlOf(path, true))) return false;
    const QString full = path.startsWith(QLatin1Char('/')) ? path : currentDir_ + QLatin1Char('/') + path;
    currentDir_ = QLatin1Char('/') + full.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
    emit changeDirSucceeded();
    return true;
}

bool FtpClient::list()
{
    CURL* easy = transfer_.easy();
    pendingLine_.clear();
    QHash<QString, qint64>& lengths = listedLengths_[currentDir_];
    lengths.clear();
    ListSink sink{this, &pendingLine_, &lengths};
    curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveListing);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    const bool ok = perform(urlOf(currentDir_, true));
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    if (!ok && sink.tooLarge) {
        pendingLine_.clear();
        return fail(Failure::Other, CurlTransfer::tooLargeText());
    }
    if (!ok) return false;
    if (!pendingLine_.isEmpty()) emitLine(&sink, std::exchange(pendingLine_, {}));
    emit listSucceeded();
    emit transactionEnded();
    return true;
}

bool FtpClient::announcedSize(const QByteArray& url, qint64* size)
{
    *size = -1;
    if (!canRequest()) return false;
    CURL* easy = transfer_.easy();
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    const CURLcode code = request(url);
    // SIZE is optional in FTP: a server that refuses it ("550", "502") may still send
    // the file, which is then held to the length its folder's listing gave.
    if (code == CURLE_REMOTE_FILE_NOT_FOUND) return true;
    if (code != CURLE_OK) return fail(failureOf(code), failureText(code, lastReply_));
    curl_off_t announced = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    *size = static_cast<qint64>(announced);
    return true;
}

bool FtpClient::download(const QString& name, const QString& localPath, const ContentCheck& check)
{
    const QByteArray url = urlOf(name, false);
    // The size the server announces (SIZE), asked on its own: the download then reads
    // to the end of the data connection, so that a file longer than announced is
    // not cut at the announced length and taken as whole.
    qint64 announced = -1;
    if (!announcedSize(url, &announced)) return false;
    if (announced > CurlTransfer::kMaxResponseBytes) return fail(Failure::Other, CurlTransfer::tooLargeText());

    CURL* easy = transfer_.easy();
    curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveFile);
    FileSink sink;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
    ProgressSink progress{this};
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &progress);
    const bool ok = perform(url);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    if (!ok) {
        if (sink.tooLarge) return fail(Failure::Other, CurlTransfer::tooLargeText());
        return false;
    }
    // Every length the server gave for the file: its answer to SIZE and its folder's listing.
    const QHash<QString, qint64> folder = listedLengths_.value(currentDir_);
    const auto listed = folder.constFind(name);
    QString fault;
    // Without a length the end of the data connection alone would end the file: a
    // file cut at a line end would pass for the whole.
    if (announced < 0 && listed == folder.constEnd())
        fault = QStringLiteral("資料伺服器沒有告知這個檔案的長度(資料夾清單沒有列出大小,也不回答「SIZE」),"
                               "無法確認收到的檔案是否完整,已放棄");
    else if (announced >= 0 && sink.bytes.size() != announced)
        fault = CurlTransfer::lengthMismatchText(announced, sink.bytes.size());
    else if (listed != folder.constEnd() && sink.bytes.size() != *listed)
        fault = CurlTransfer::lengthMismatchText(*listed, sink.bytes.size());
    else if (check)
        fault = check(sink.bytes);
    if (fault.isEmpty()) fault = writeWholeFile(localPath, sink.bytes);
    if (!fault.isEmpty()) return fail(Failure::Other, fault);
    emit downloadSucceeded();
    emit transactionEnded();
    return true;
}

void FtpClient::close()
{
    transfer_.close();
    currentDir_ = QStringLiteral("/");
    listedLengths_.clear();
}
