#pragma once

#include "update/auto_update.h"
#include "update/download_form.h"
#include "update/import_view.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The automatic update window "收盤資料自動更新": downloads from the chosen site
// every day file that the database lacks and stores every day file of ".\Doc3\"
// newer than the newest stored day.
class Tfmstk306 : public DownloadForm, private autoupdate::RunEvents {
    Q_OBJECT
public:
    explicit Tfmstk306(QWidget* parent = nullptr);
    ~Tfmstk306() override;

    QLabel* txtTitle;
    QPushButton* cmbAuto1;  // "自動化更新站一": HTTP, the main host
    QPushButton* cmbAuto2;  // "自動化更新站二": HTTP, the second host
    QPushButton* cmbAuto3;  // "自動化更新站三": FTP, the main host
    QPlainTextEdit* Memo3;  // the run's log
    QPlainTextEdit* Memo4;  // the importer's log
    QPlainTextEdit* Memo2;  // the stock lines handed to the store
    QProgressBar* PBar1;

    void cmbAuto1Click() { updateRun(autoupdate::Site::HttpMain); }
    void cmbAuto2Click() { updateRun(autoupdate::Site::HttpSecond); }
    void cmbAuto3Click() { updateRun(autoupdate::Site::FtpMain); }

private:
    void updateRun(autoupdate::Site site);
    // What the run tells, shown in the log, the status bar and boxes.
    void started() override;
    void status(const QString& text) override;
    void log(const QString& text) override;
    void requestFailed(const HttpAnswer& answer, const QString& said) override;
    bool stopRequested() const override;
    void updateButtons();
    // The refused answers of the run, in one box.
    void sayRefused();

    ImportView importView_;
    QStringList refused_;
};
