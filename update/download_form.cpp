/*
 * The base of the download windows builds the proxy button and the status bar, and it takes the
 * FTP proxy each time the window is activated. FormClose closes both network clients. runStep
 * guards each download step. While a step runs, a close request abandons the transfers and is put
 * off until runStep has cleared `running_`.
 */
#include "update/download_form.h"

#include "platform/messages.h"
#include "state/tfmstk998.h"
#include "update/ftp_setup.h"
#include "update/pl_proxy.h"
#include "update/update_run_guard.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <exception>

DownloadForm::DownloadForm(QWidget* parent)
    : Form(parent), btnProxy(new QPushButton(QStringLiteral("FTP代理伺服器設定"), this)),
      StatusBar1(new QStatusBar(this))
{
    StatusBar1->setSizeGripEnabled(false);
    connect(btnProxy, &QPushButton::clicked, this, &DownloadForm::openProxySetting);
}

void DownloadForm::FormActivate() { applyProxySettings(NMFTP1, fmstk998->ProxySettings); }

void DownloadForm::FormClose()
{
    NMFTP1.close();
    NMHTTP1.close();
}

void DownloadForm::closeEvent(QCloseEvent* event)
{
    // While a step runs, the close is only recorded and ignored. runStep calls close() after
    // `running_` falls, and that call then reaches Form::closeEvent.
    if (running_) {
        closeRequested_ = true;
        NMFTP1.abandon();
        NMHTTP1.abandon();
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

void DownloadForm::status(const QString& text) { StatusBar1->showMessage(text); }

void DownloadForm::runStep(const std::function<void()>& step)
{
    // When started() is false, another run holds the guard: `step` is not called and `running_`
    // stays as it was.
    UpdateRunGuard::Run run;
    if (!run.started()) return;
    running_ = true;
    try {
        step();
    } catch (const std::exception& e) {
        messages::error(messages::failureText(e), this);
    }
    // `running_` is cleared before close(), so the deferred close passes through closeEvent
    // instead of being ignored again.
    running_ = false;
    if (closeRequested_) close();
}

void DownloadForm::openProxySetting()
{
    // The panel is built once and reused. Connecting only here gives one FormActivate per finished
    // dialog.
    if (!proxyPanel_) {
        proxyPanel_ = new PlProxy(this);
        // Back from the setting the window is active again and takes the proxy.
        connect(proxyPanel_, &QDialog::finished, this, &DownloadForm::FormActivate);
    }
    proxyPanel_->open();
}
