#pragma once

#include "platform/form.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"

#include <functional>

class PlProxy;
class QPushButton;
class QStatusBar;

// What the two download windows share: their network clients, the proxy setting
// and the proxy taken at every activation, the status bar, and runs that are one
// at a time and let a close wait for them.
class DownloadForm : public Form {
    Q_OBJECT
public:
    explicit DownloadForm(QWidget* parent = nullptr);

    FtpClient NMFTP1;
    HttpClient NMHTTP1;
    QPushButton* btnProxy;  // opens the FTP proxy setting
    QStatusBar* StatusBar1;

protected:
    void FormActivate() override;
    void FormClose() override;
    // A run is on the stack below this event: the transfer is abandoned, the run
    // stops at its next step and closes the window then, so that no stock-day is
    // left half written.
    void closeEvent(QCloseEvent* event) override;

    void status(const QString& text);
    // Runs `step` unless another download or import run is going on; a failure
    // ends it in the application's error box, and a close asked for meanwhile
    // closes the window once it has ended.
    void runStep(const std::function<void()>& step);
    bool stopRequested() const { return closeRequested_; }

private:
    void openProxySetting();

    PlProxy* proxyPanel_ = nullptr;
    bool running_ = false;
    bool closeRequested_ = false;
};
