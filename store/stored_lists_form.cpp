#include "store/stored_lists_form.h"

#include "platform/message_quote.h"
#include "platform/messages.h"
#include "store/data_changes.h"

#include <exception>

namespace {

// What a window says when its lists could not be read again: its caption and what
// it could not read.
QString refreshFailureText(const QString& caption, const QString& failure)
{
    return QStringLiteral(
               "%1視窗的清單無法依資料庫的新資料更新。\n%2\n這份清單維持原來的內容;已存入資料庫的資料不受影響。")
        .arg(messagetext::quote(caption), failure);
}

}  // namespace

StoredListsForm::StoredListsForm(QWidget* parent) : Form(parent)
{
    // The news comes through the event loop, long after the window is built.
    connect(&DataChanges::instance(), &DataChanges::stored, this, [this] { hearStored(); });
}

void StoredListsForm::hearStored()
{
    QString failure;
    // Nothing may leave this window's hearing: the windows after it hear the same news.
    try {
        failure = refreshStoredLists();
    } catch (const std::exception& e) {
        failure = messages::failureText(e);
    }
    if (failure == saidFailure_) return;
    saidFailure_ = failure;
    if (failure.isEmpty()) return;
    // Said once every window has heard the news, so that no box holds the others back.
    QMetaObject::invokeMethod(
        this, [this, failure] { messages::warning(refreshFailureText(windowTitle(), failure), this); },
        Qt::QueuedConnection);
}
