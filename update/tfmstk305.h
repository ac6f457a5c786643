#pragma once

#include "platform/text_grid.h"
#include "update/download_form.h"
#include "update/manual_download.h"

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SpreadView;

// The manual download window "收盤價下載": lists the day files of one month from
// a chosen site and downloads the ticked ones into ".\Doc3\".
class Tfmstk305 : public DownloadForm, private manualdownload::StepEvents {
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
    QPlainTextEdit* Memo1;

    void Button1Click() { listMonth(autoupdate::Site::HttpMain); }
    void Button2Click() { listMonth(autoupdate::Site::HttpSecond); }
    void btnConnectClick() { listMonth(autoupdate::Site::FtpMain); }
    void Button4Click() { setTicks(true); }
    void Button6Click() { setTicks(false); }
    void btnHttpClick();
    void btnCancelClick();

private:
    void listMonth(autoupdate::Site site);
    void setTicks(bool ticked);
    void updateButtons();
    void connectFtpEvents();
    // What a step tells, shown in the status bar and the log.
    void status(const QString& text) override;
    void log(const QString& line) override;
    void transferStarting() override;
    bool stopRequested() const override;

    bool downloading_ = false;
    // The site and host of the last listing, which the download asks; no site
    // before the first listing.
    std::optional<autoupdate::Site> site_;
    QString host_;
    int rowCount_ = 0;
};
