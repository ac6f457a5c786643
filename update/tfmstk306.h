#pragma once

#include "download_form.h"
#include "import_view.h"

#include <QStringList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class PlProxy;

// The automatic update window "收盤資料自動更新": downloads from the chosen site
// every day file that the database lacks and stores every day file of ".\Doc3\"
// newer than the newest stored day.
class Tfmstk306 : public DownloadForm {
    Q_OBJECT
public:
    explicit Tfmstk306(QWidget* parent = nullptr);
    ~Tfmstk306() override;

    QLabel* txtTitle;
    QPushButton* cmbAuto1;  // "自動化更新站一": HTTP, the main host
    QPushButton* cmbAuto2;  // "自動化更新站二": HTTP, the second host
    QPushButton* cmbAuto3;  // "自動化更新站三": FTP, the main host
    QPushButton* btnProxy;  // opens the FTP proxy setting
    QPlainTextEdit* Memo3;  // the run's log
    QPlainTextEdit* Memo4;  // the importer's log
    QPlainTextEdit* Memo2;  // the stock lines handed to the store
    QProgressBar* PBar1;
    QStatusBar* StatusBar1;

    void cmbAuto1Click() { UpdateRun(1); }
    void cmbAuto2Click() { UpdateRun(2); }
    void cmbAuto3Click() { UpdateRun(3); }

protected:

private:
    void UpdateRun(int site);
    void HttpUpdateRoad();
    void FtpUpdateRoad();
    void StoreNewFiles();
    // The request and its success and failure handling, by the request phase;
    // true when it succeeded.
    bool httpRequest(const QString& phase, const QString& url);
    void NMHTTP1Success(const QByteArray& body);
    void NMHTTP1Failure(const HttpAnswer& answer);
    void NMFTP1ListItem(const QString& line);
    void ftpCall(bool ok);
    void listingFailed(const QString& what);
    void skipped(const QString& entry);
    void status(const QString& text);
    void log(const QString& text);
    void updateButtons();
    void openProxySetting();

    ImportView importView_;
    PlProxy* proxyPanel_ = nullptr;
    // State of one run.
    QString host_;
    int lastStoredDate_ = 0;
    int lastStoredMonth_ = 0;
    QStringList storedDates_;
    QStringList months_;
    QStringList queue_;
    QString requestPhase_;
    QString ftpListPhase_;
    QString pendingEntry_;
    QByteArray memoHttpDic_;
    // A listing or a day file that failed: the run must not end as if all went well.
    bool incomplete_ = false;
    // The earliest day whose file could not be fetched; no later file is stored,
    // so that the next run still finds that day missing.
    int firstFailedDate_ = 0;
};
