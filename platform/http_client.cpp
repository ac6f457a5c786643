#include "http_client.h"

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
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

void HttpClient::setTimeouts(long connectSeconds, long stallSeconds)
{
    CURL* easy = transfer_.easy();
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    // Below one byte per second for this long counts as a dead transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
}

HttpAnswer HttpClient::get(const QString& url)
{
    HttpAnswer answer;
    if (busy()) {
        answer.error = QStringLiteral("A request is already in progress");
        return answer;
    }
    CURL* easy = transfer_.easy();
    const QByteArray address = url.toUtf8();
    QByteArray body;
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode code = transfer_.run();
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);

    if (code == CURLE_ABORTED_BY_CALLBACK) {
        answer.abandoned = true;
        answer.error = QStringLiteral("Transfer abandoned");
    } else if (code != CURLE_OK) {
        answer.error = transfer_.errorText(code);
    } else if (answer.status < 200 || answer.status > 299) {
        // An error page is not the answer that was asked for.
        answer.error = QStringLiteral("HTTP status %1").arg(answer.status);
    } else {
        answer.ok = true;
        answer.body = std::move(body);
    }
    return answer;
}
