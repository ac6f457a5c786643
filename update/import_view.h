#pragma once

#include "update/import_observer.h"

#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QProgressBar;
class QWidget;

// Shows an import in the controls of the window that runs it: the stored lines in
// `Memo2`, the log in `Memo4` (none in the maintenance window) and the progress in
// `PBar1`, full once a file is stored whole. Lines are drawn in batches: drawing each line would cost more than
// storing it.
class ImportView : public ImportObserver {
public:
    ImportView(QPlainTextEdit* memo2, QPlainTextEdit* memo4, QProgressBar* pbar1, QWidget* window);

    void fileStarted(int lineCount) override;
    void logLine(const QString& text) override;
    void lineStored(const QString& line, int position) override;
    void fileFinished() override;
    void fileStored(const QString& source) override;
    void nameUpdateFailed() override;

    // What the window adds to its own log for each stored file.
    void setFileStoredHandler(std::function<void(const QString& source)> handler)
    {
        onFileStored_ = std::move(handler);
    }

private:
    void flush();

    QPlainTextEdit* memo2_;
    QPlainTextEdit* memo4_;
    QProgressBar* pbar1_;
    QWidget* window_;
    QStringList stored_;
    int position_ = 0;
    std::function<void(const QString&)> onFileStored_;
};
