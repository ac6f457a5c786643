#include "update/download_form.h"

#include "state/tfmstk998.h"
#include "update/ftp_setup.h"

#include <QCloseEvent>

DownloadForm::DownloadForm(QWidget* parent) : Form(parent) {}

void DownloadForm::FormActivate() { applyProxySettings(NMFTP1, fmstk998->ProxySettings); }

void DownloadForm::FormClose()
{
    NMFTP1.close();
    NMHTTP1.close();
}

void DownloadForm::closeEvent(QCloseEvent* event)
{
    if (running_) {
        closeRequested_ = true;
        NMFTP1.abandon();
        NMHTTP1.abandon();
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}
