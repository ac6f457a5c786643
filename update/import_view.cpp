#include "update/import_view.h"

#include "platform/messages.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>

namespace {

constexpr int kBatchLines = 300;

}  // namespace

ImportView::ImportView(QPlainTextEdit* memo2, QPlainTextEdit* memo4, QProgressBar* pbar1, QWidget* window)
    : memo2_(memo2), memo4_(memo4), pbar1_(pbar1), window_(window)
{}

void ImportView::fileStarted(int lineCount)
{
    stored_.clear();
    position_ = 0;
    memo2_->clear();
    // A bar of no length would be one that shows work going on without end; an empty
    // file still takes one step, so that the bar stands still when its run ends.
    pbar1_->setRange(0, std::max(lineCount, 1));
    pbar1_->setValue(0);
}

void ImportView::logLine(const QString& text)
{
    // The log is rare (one line per file and per failed stock-day) and keeps its
    // order with the stored lines only loosely; it is drawn at once.
    if (memo4_) memo4_->appendPlainText(text);
}

void ImportView::lineStored(const QString& line, int position)
{
    stored_ << line;
    position_ = position;
    if (stored_.size() >= kBatchLines) flush();
}

void ImportView::fileFinished() { flush(); }

void ImportView::fileStored(const QString& source)
{
    // A file stored whole is done, also when its last lines had nothing to store.
    pbar1_->setValue(pbar1_->maximum());
    if (onFileStored_) onFileStored_(source);
}

void ImportView::nameUpdateFailed() { messages::show(QStringLiteral("證券名稱更新錯誤!"), window_); }

void ImportView::flush()
{
    if (!stored_.isEmpty()) memo2_->appendPlainText(stored_.join(QLatin1Char('\n')));
    stored_.clear();
    pbar1_->setValue(position_);
    // The run holds the user-interface thread; let the window draw what it shows,
    // but take no clicks until the run ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
