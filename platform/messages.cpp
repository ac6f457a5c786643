#include "platform/messages.h"

#include <QMessageBox>

namespace messages {
namespace {

Responder* g_responder = nullptr;

Answer present(Kind kind, const QString& text, QWidget* parent)
{
    if (g_responder) return g_responder->answer({kind, text});
    const QString title = QStringLiteral("Quorvia");
    switch (kind) {
    case Kind::Information: QMessageBox::information(parent, title, text); return Answer::Ok;
    case Kind::Warning: QMessageBox::warning(parent, title, text); return Answer::Ok;
    case Kind::Error: QMessageBox::critical(parent, title, text); return Answer::Ok;
    case Kind::Question:
        return QMessageBox::question(parent, title, text) == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

}  // namespace

void show(const QString& text, QWidget* parent) { present(Kind::Information, text, parent); }
void warning(const QString& text, QWidget* parent) { present(Kind::Warning, text, parent); }
bool ask(const QString& text, QWidget* parent) { return present(Kind::Question, text, parent) == Answer::Yes; }
void error(const QString& text, QWidget* parent) { present(Kind::Error, text, parent); }

Recorder::Recorder() : previous_(g_responder) { g_responder = this; }
Recorder::~Recorder() { g_responder = previous_; }

Answer Recorder::answer(const Shown& shown)
{
    shown_.push_back(shown);
    if (answers_.empty()) return shown.kind == Kind::Question ? Answer::Yes : Answer::Ok;
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

QStringList Recorder::texts() const
{
    QStringList out;
    for (const Shown& s : shown_) out << s.text;
    return out;
}

QStringList Recorder::texts(Kind kind) const
{
    QStringList out;
    for (const Shown& s : shown_)
        if (s.kind == kind) out << s.text;
    return out;
}

}  // namespace messages
