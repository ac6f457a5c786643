#pragma once

#include "platform/curl_transfer.h"

#include <QByteArray>
#include <QString>

// The answer to one GET: the body is held in memory, never written by the client.
struct HttpAnswer {
    bool ok = false;         // a 2xx status with its whole body
    bool abandoned = false;  // ended by abandon() or close()
    bool overLimit = false;  // stopped by the size or a time limit; `error` says which
    long status = 0;         // the HTTP status, 0 when none came
    QByteArray body;         // empty unless ok
    QString error;           // why the request failed
};

// HTTP GET on libcurl. Always direct: proxy settings of the environment are
// ignored. get() returns only after the answer has arrived, while the program's
// events keep being handled.
class HttpClient {
public:
    HttpClient();

    HttpAnswer get(const QString& url);
    bool busy() const { return transfer_.running(); }
    void abandon() { transfer_.abandon(); }
    void close() { transfer_.close(); }

    // Seconds allowed for connecting, for a transfer that stops moving, and for the
    // whole transfer.
    void setTimeouts(long connectSeconds, long stallSeconds, long totalSeconds = CurlTransfer::kMaxTransferSeconds);

private:
    CurlTransfer transfer_;
};
