#pragma once

#include "platform/text_grid.h"
#include "update/download_form.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class PlProxy;
class SpreadView;

// The manual download window "收盤價下載": lists the day files of one month from
// a chosen site and downloads the ticked ones into ".\Doc3\".
class Tfmstk305 : public DownloadForm {
    Q_OBJECT
public:
    explicit Tfmstk305(QWidget* parent = nullptr);
    ~Tfmstk305() override;

    QLabel* txtTitle;
    QLabel* Label1;
    QLabel* lbTime;
    QComboBox* cmbYY;
    QComboBox* cmbMM;
    QPushButton* Button1;     // "連接站一": HTTP, the main host
    QPushButton* Button2;     // "連接站二": HTTP, the second host
    QPushButton* btnConnect;  // "連接站三": FTP, the main host
    TextGrid vaSpread2Grid;   // column 1 the tick, column 2 the day-file name
    SpreadView* vaSpread2;
    QPushButton* Button4;    // "全選"
    QPushButton* Button6;    // "取消"
    QPushButton* btnHttp;    // "下載"
    QPushButton* btnCancel;  // "取消下載"
    QPushButton* btnProxy;   // opens the FTP proxy setting
    QPlainTextEdit* Memo1;
    QStatusBar* StatusBar1;

    void Button1Click() { HttpListing(QStringLiteral("1")); }
    void Button2Click() { HttpListing(QStringLiteral("2")); }
    void btnConnectClick();
    void Button4Click() { setTicks(true); }
    void Button6Click() { setTicks(false); }
    void btnHttpClick();
    void btnCancelClick();

protected:
private:
    void HttpListing(const QString& site);
    void HttpDownload();
    void FtpDownload();
    void NMFTP1ListItem(const QString& line);
    void addRow(const QString& name);
    void setTicks(bool ticked);
    void ftpCall(bool ok);
    void status(const QString& text);
    void updateButtons();
    void openProxySetting();
    void connectFtpEvents();

    PlProxy* proxyPanel_ = nullptr;
    bool downloading_ = false;
    QString site_;
    QString host_;
    int rowCount_ = 0;
    // "1" while listing, "2" while downloading: only a listing fills the grid.
    QString ftpListPhase_;
};
