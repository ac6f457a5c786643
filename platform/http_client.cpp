#include "platform/http_client.h"

#include <QByteArrayList>

namespace {

struct BodySink {
    QByteArray body;
    bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<BodySink*>(target);
    const std::size_t bytes = size * count;
    if (sink->body.size() + static_cast<qsizetype>(bytes) > CurlTransfer::kMaxResponseBytes) {
        sink->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

// The lengths the answer announces: every value of every Content-Length header of
// the final response (an interim response before it announces nothing of its body).
size_t readHeader(char* data, size_t size, size_t count, void* target)
{
    auto* lengths = static_cast<QByteArrayList*>(target);
    const std::size_t bytes = size * count;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(bytes)).trimmed();
    const qsizetype colon = line.indexOf(':');
    if (line.startsWith("HTTP/")) {
        lengths->clear();
    } else if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
        for (const QByteArray& value : line.mid(colon + 1).split(',')) lengths->append(value.trimmed());
    }
    return bytes;
}

// Why a body that came whole by the transfer's own count is still not the answer:
// announced as two lengths, or as a length other than what came.
QString lengthFault(const QByteArrayList& lengths, qsizetype received)
{
    if (lengths.isEmpty()) return {};
    const QByteArray& first = lengths.first();
    for (const QByteArray& length : lengths)
        if (length != first) return QStringLiteral("資料伺服器回應的資料長度前後不一,收到的資料不可信,已放棄");
    bool number = false;
    const qint64 announced = first.toLongLong(&number);
    if (!number || announced != received) return CurlTransfer::errorText(CURLE_PARTIAL_FILE);
    return {};
}

}  // namespace

HttpClient::HttpClient()
{
    CURL* easy = transfer_.easy();
    // An empty proxy switches off every proxy, the environment's included.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
    setTimeouts(20, 60);
}

void HttpClient::setTimeouts(long connectSeconds, long stallSeconds, long totalSeconds)
{
    CURL* easy = transfer_.easy();
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, totalSeconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    // Below one byte per second for this long counts as a dead transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
}

HttpAnswer HttpClient::get(const QString& url)
{
    HttpAnswer answer;
    if (busy()) {
        answer.error = QStringLiteral("上一個傳輸尚未結束");
        return answer;
    }
    CURL* easy = transfer_.easy();
    const QByteArray address = url.toUtf8();
    BodySink sink;
    QByteArrayList lengths;
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &lengths);
    const CURLcode code = transfer_.run();
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);

    if (code == CURLE_ABORTED_BY_CALLBACK) {
        answer.abandoned = true;
        answer.error = CurlTransfer::errorText(code);
    } else if (sink.tooLarge) {
        answer.overLimit = true;
        answer.error = CurlTransfer::tooLargeText();
    } else if (code != CURLE_OK) {
        // A body announced beyond the size limit is refused before it comes.
        answer.overLimit = code == CURLE_OPERATION_TIMEDOUT || code == CURLE_FILESIZE_EXCEEDED;
        answer.error = CurlTransfer::errorText(code);
    } else if (answer.status < 200 || answer.status > 299) {
        // An error page is not the answer that was asked for.
        answer.error = QStringLiteral("資料伺服器回應錯誤(HTTP 狀態碼 %1)").arg(answer.status);
    } else if (const QString fault = lengthFault(lengths, sink.body.size()); !fault.isEmpty()) {
        // What is left of the answer on the connection would be read as the next one.
        transfer_.close();
        answer.error = fault;
    } else {
        answer.ok = true;
        answer.body = std::move(sink.body);
    }
    return answer;
}
