#include "platform/http_client.h"

#include "platform/message_quote.h"

#include <QByteArrayList>
#include <chrono>
#include <optional>

namespace {

// What the final response says of its body (an interim response before it says
// nothing of it): every value of every Content-Length, Content-Encoding and
// Content-Range header.
struct BodyHeaders {
    QByteArrayList lengths;
    QByteArrayList encodings;
    QByteArrayList ranges;
    bool tooLarge = false;
    // The headers ended on a status that is not the answer asked for; the body is not read.
    bool refusedStatus = false;
};

// The answer's header lines as they come, every response's (interim ones too).
struct HeaderSink {
    CURL* easy = nullptr;  // whose status libcurl read: the one the answer is judged by
    BodyHeaders final;     // of the response in hand
    qint64 bytes = 0;
    bool tooLarge = false;  // more header bytes than kMaxHeaderBytes came
    bool ended = false;     // the final response's headers have ended
};

// A data server's headers take a few hundred bytes. More is refused before libcurl's
// own limit on the whole (300 KB, not in every build) turns it into a broken
// connection; libcurl refuses a single line of more than 100 KB by itself.
constexpr qint64 kMaxHeaderBytes = 64 * 1024;

// A body with exactly the one length announced for it that stops coming for this
// long is whole, though the server keeps the connection open.
constexpr auto kWholeBodyQuiet = std::chrono::milliseconds(1000);

struct BodySink {
    const HeaderSink* headers = nullptr;
    QByteArray body;
    bool tooLarge = false;
    std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();
    bool wholeAtLength = false;  // ended by the client once the announced length had come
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
    sink->lastData = std::chrono::steady_clock::now();
    return bytes;
}

// The body is read to the end of the connection; a server that keeps it open after
// the announced length has come and sent nothing since is not waited out.
int watchBody(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<BodySink*>(target);
    const QByteArrayList& lengths = sink->headers->final.lengths;
    if (lengths.size() != 1 || lengths.first().toLongLong() != sink->body.size() || sink->body.isEmpty()) return 0;
    if (std::chrono::steady_clock::now() - sink->lastData < kWholeBodyQuiet) return 0;
    sink->wholeAtLength = true;
    return 1;  // libcurl ends the transfer as abandoned by this callback
}

// An answer other than the whole body asked for: any status but a 2xx, and a 206,
// a part of the body, which this client never asks for.
bool refusedStatus(long status) { return status < 200 || status > 299 || status == 206; }

// The status libcurl read from the response in hand, as it reads it: a status line
// of odd spacing is read as libcurl reads it, never as no status.
long statusOf(CURL* easy)
{
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t readHeader(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<HeaderSink*>(target);
    const std::size_t bytes = size * count;
    sink->bytes += static_cast<qint64>(bytes);
    if (sink->bytes > kMaxHeaderBytes) {
        sink->tooLarge = true;
        return 0;
    }
    BodyHeaders* headers = &sink->final;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(bytes)).trimmed();
    if (line.startsWith("HTTP/")) {
        *headers = {};
        return bytes;
    }
    // The end of the final answer's headers: its status alone says it is not the
    // answer asked for, without waiting for a body that may never end.
    if (line.isEmpty()) {
        const long status = statusOf(sink->easy);
        if (status < 200) return bytes;  // an interim response; the final one follows
        sink->ended = true;
        if (!refusedStatus(status)) return bytes;
        headers->refusedStatus = true;
        return 0;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return bytes;
    const QByteArray name = line.left(colon).trimmed().toLower();
    QByteArrayList* values = name == "content-length"     ? &headers->lengths
                             : name == "content-encoding" ? &headers->encodings
                             : name == "content-range"    ? &headers->ranges
                                                          : nullptr;
    if (!values) return bytes;
    if (values == &headers->ranges) {
        values->append(line.mid(colon + 1).trimmed());
        return bytes;
    }
    for (const QByteArray& value : line.mid(colon + 1).split(',')) values->append(value.trimmed());
    // The body is read to the end of the connection, so a size announced beyond the
    // limit is refused here, before the body comes.
    if (values == &headers->lengths && values->last().toLongLong() > CurlTransfer::kMaxResponseBytes) {
        headers->tooLarge = true;
        return 0;
    }
    return bytes;
}

QString unknownLengthText() { return QStringLiteral("資料伺服器回應的資料長度無法辨識,收到的資料不可信,已放棄"); }

// The whole length a "Content-Range: bytes <first>-<last>/<whole>" gives; nothing
// when it gives none that can be read.
std::optional<qint64> wholeLengthOfRange(const QByteArray& range)
{
    const qsizetype slash = range.lastIndexOf('/');
    if (!range.toLower().startsWith("bytes ") || slash < 0) return std::nullopt;
    bool number = false;
    const qint64 whole = range.mid(slash + 1).trimmed().toLongLong(&number);
    if (!number) return std::nullopt;
    return whole;
}

// Why a body that came whole is still not the answer: encoded in a way the client
// never asked for (it asks for none), announced as two lengths, or announced as a
// length other than what came, in its Content-Length or as the whole of a range.
QString bodyFault(const BodyHeaders& headers, qsizetype received)
{
    for (const QByteArray& encoding : headers.encodings)
        if (!encoding.isEmpty() && encoding.toLower() != "identity")
            return QStringLiteral("資料伺服器傳來以%1編碼的資料,程式並未要求這種編碼,收到的內容無法使用,已放棄")
                .arg(messagetext::quote(QString::fromLatin1(encoding)));
    for (const QByteArray& range : headers.ranges) {
        const std::optional<qint64> whole = wholeLengthOfRange(range);
        if (!whole) return unknownLengthText();
        if (*whole != received) return CurlTransfer::lengthMismatchText(*whole, received);
    }
    if (headers.lengths.isEmpty()) return {};
    const QByteArray& first = headers.lengths.first();
    for (const QByteArray& length : headers.lengths)
        if (length != first) return QStringLiteral("資料伺服器回應的資料長度前後不一,收到的資料不可信,已放棄");
    bool number = false;
    const qint64 announced = first.toLongLong(&number);
    if (!number) return unknownLengthText();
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
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, watchBody);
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
    HeaderSink headers;
    headers.easy = easy;
    BodySink sink;
    sink.headers = &headers;
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &headers);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    CURLcode code = transfer_.run();
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
    if (code == CURLE_ABORTED_BY_CALLBACK && sink.wholeAtLength) code = CURLE_OK;

    // libcurl refuses a header line too long for it as if memory had run out.
    const bool headersTooLarge = headers.tooLarge || (code == CURLE_OUT_OF_MEMORY && !headers.ended);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        answer.abandoned = true;
        answer.error = CurlTransfer::errorText(code);
    } else if (headersTooLarge) {
        answer.overLimit = true;
        answer.error = QStringLiteral("資料伺服器傳來的回應標頭過大,已放棄");
    } else if (sink.tooLarge || headers.final.tooLarge) {
        answer.overLimit = true;
        answer.error = CurlTransfer::tooLargeText();
    } else if (headers.final.refusedStatus || (code == CURLE_OK && refusedStatus(answer.status))) {
        // Judged at the end of the headers and again by the status libcurl kept.
        answer.refused = answer.status == 206;
        answer.error = answer.refused
                           ? QStringLiteral("資料伺服器只傳來檔案的一部分(HTTP 狀態碼 206),程式並未要求部分內容,已放棄")
                           // An error page is not the answer that was asked for.
                           : QStringLiteral("資料伺服器回應錯誤(HTTP 狀態碼 %1)").arg(answer.status);
    } else if (code != CURLE_OK) {
        answer.overLimit = code == CURLE_OPERATION_TIMEDOUT || code == CURLE_FILESIZE_EXCEEDED;
        answer.error = CurlTransfer::errorText(code);
    } else if (const QString fault = bodyFault(headers.final, sink.body.size()); !fault.isEmpty()) {
        answer.refused = true;
        answer.error = fault;
    } else {
        answer.ok = true;
        answer.body = std::move(sink.body);
    }
    return answer;
}
