#pragma once

#include "platform/form.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"

// What the two download windows share: their network clients, the proxy taken at
// every activation, and a close that waits for a running transfer.
class DownloadForm : public Form {
    Q_OBJECT
public:
    explicit DownloadForm(QWidget* parent = nullptr);

    FtpClient NMFTP1;
    HttpClient NMHTTP1;

protected:
    void FormActivate() override;
    void FormClose() override;
    // A run is on the stack below this event: the transfer is abandoned, the run
    // stops at its next step and closes the window then, so that no stock-day is
    // left half written.
    void closeEvent(QCloseEvent* event) override;

    bool running_ = false;
    bool closeRequested_ = false;
};
