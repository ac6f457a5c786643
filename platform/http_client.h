#pragma once

#include "platform/curl_transfer.h"

#include <QByteArray>
#include <QString>

// The answer to one GET: the body is held in memory, never written by the client.
struct [[nodiscard]] HttpAnswer {
    bool ok = false;         // a 2xx status with its whole body
    bool abandoned = false;  // ended by abandon() or close()
    bool overLimit = false;  // stopped by the size or a time limit; `error` says which
    // An answer came but is not what was asked for: a part of the body (206),
    // encoded though no encoding was asked for, or of another length than announced
    // (as its Content-Length or as the whole of its Content-Range); `error` says how.
    bool refused = false;
    long status = 0;  // the HTTP status, 0 when none came
    QByteArray body;  // empty unless ok
    QString error;    // why the request failed
};

// HTTP GET on libcurl, one connection per request, the body read to the end of
// the connection (or, once exactly the one length announced has come, to a second
// in which nothing more comes) and held to what the headers announced. An answer
// whose status, as libcurl reads it, is not a 2xx, or is a 206, fails as its
// headers end, and is never ok. Headers of more than 64 KB fail. Always direct:
// proxy settings of the environment are ignored. get() returns only after the
// answer has arrived, while the program's events keep being handled.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpAnswer get(const QString& url);
    bool busy() const { return transfer_.running(); }
    void abandon() { transfer_.abandon(); }
    void close() { transfer_.close(); }

    // Seconds allowed for connecting, for a transfer that stops moving, and for the
    // whole transfer.
    void setTimeouts(long connectSeconds, long stallSeconds, long totalSeconds = CurlTransfer::kMaxTransferSeconds);

private:
    CurlTransfer transfer_;
    curl_slist* headers_ = nullptr;
};
