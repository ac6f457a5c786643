#include "platform/http_client.h"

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

}  // namespace

HttpClient::HttpClient()
{
    CURL* easy = transfer_.easy();
    // An empty proxy switches off every proxy, the environment's included.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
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
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = transfer_.run();
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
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
    } else {
        answer.ok = true;
        answer.body = std::move(sink.body);
    }
    return answer;
}
