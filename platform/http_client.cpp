#include "platform/http_client.h"

#include "platform/message_quote.h"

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

// What the final response says of its body (an interim response before it says
// nothing of it): every value of every Content-Length and Content-Encoding header.
struct BodyHeaders {
    QByteArrayList lengths;
    QByteArrayList encodings;
    bool tooLarge = false;
};

size_t readHeader(char* data, size_t size, size_t count, void* target)
{
    auto* headers = static_cast<BodyHeaders*>(target);
    const std::size_t bytes = size * count;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(bytes)).trimmed();
    const qsizetype colon = line.indexOf(':');
    if (line.startsWith("HTTP/")) {
        *headers = {};
        return bytes;
    }
    if (colon <= 0) return bytes;
    const QByteArray name = line.left(colon).trimmed().toLower();
    QByteArrayList* values = name == "content-length"     ? &headers->lengths
                             : name == "content-encoding" ? &headers->encodings
                                                          : nullptr;
    if (!values) return bytes;
    for (const QByteArray& value : line.mid(colon + 1).split(',')) values->append(value.trimmed());
    // The body is read to the end of the connection, so a size announced beyond the
    // limit is refused here, before the body comes.
    if (values == &headers->lengths && values->last().toLongLong() > CurlTransfer::kMaxResponseBytes) {
        headers->tooLarge = true;
        return 0;
    }
    return bytes;
}

// Why a body that came whole is still not the answer: encoded in a way the client
// never asked for (it asks for none), announced as two lengths, or announced as a
// length other than what came.
QString bodyFault(const BodyHeaders& headers, qsizetype received)
{
    for (const QByteArray& encoding : headers.encodings)
        if (!encoding.isEmpty() && encoding.toLower() != "identity")
            return QStringLiteral("資料伺服器傳來以%1編碼的資料,程式並未要求這種編碼,收到的內容無法使用,已放棄")
                .arg(messagetext::quote(QString::fromLatin1(encoding)));
    if (headers.lengths.isEmpty()) return {};
    const QByteArray& first = headers.lengths.first();
    for (const QByteArray& length : headers.lengths)
        if (length != first) return QStringLiteral("資料伺服器回應的資料長度前後不一,收到的資料不可信,已放棄");
    bool number = false;
    const qint64 announced = first.toLongLong(&number);
    if (!number) return QStringLiteral("資料伺服器回應的資料長度無法辨識,收到的資料不可信,已放棄");
    if (announced != received) return CurlTransfer::lengthMismatchText(announced, received);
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
    // The server closes the connection after each answer and the body is read to
    // that end, whatever length it announced: a body longer than announced would
    // otherwise be cut at the announced length and taken as whole.
    headers_ = curl_slist_append(nullptr, "Connection: close");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    setTimeouts(20, 60);
}

HttpClient::~HttpClient()
{
    curl_easy_setopt(transfer_.easy(), CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers_);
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
    BodyHeaders headers;
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &headers);
    const CURLcode code = transfer_.run();
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);

    if (code == CURLE_ABORTED_BY_CALLBACK) {
        answer.abandoned = true;
        answer.error = CurlTransfer::errorText(code);
    } else if (sink.tooLarge || headers.tooLarge) {
        answer.overLimit = true;
        answer.error = CurlTransfer::tooLargeText();
    } else if (code != CURLE_OK) {
        answer.overLimit = code == CURLE_OPERATION_TIMEDOUT || code == CURLE_FILESIZE_EXCEEDED;
        answer.error = CurlTransfer::errorText(code);
    } else if (answer.status < 200 || answer.status > 299) {
        // An error page is not the answer that was asked for.
        answer.error = QStringLiteral("資料伺服器回應錯誤(HTTP 狀態碼 %1)").arg(answer.status);
    } else if (const QString fault = bodyFault(headers, sink.body.size()); !fault.isEmpty()) {
        answer.refused = true;
        answer.error = fault;
    } else {
        answer.ok = true;
        answer.body = std::move(sink.body);
    }
    return answer;
}
