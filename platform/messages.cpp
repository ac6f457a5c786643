#include "platform/messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <new>
#include <stdexcept>
#include <system_error>

namespace messages {
namespace {

Responder* g_responder = nullptr;

// The width a frame needs to show the title whole: its text in the title bar's
// font (taken bold, the wider of the two) and, beside it, the window icon and the
// three frame buttons, each as wide as the bar is tall.
int titleRoom(const QString& title, const QWidget* box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    return QFontMetrics(font).horizontalAdvance(title) + 4 * bar;
}

Answer present(Kind kind, const QString& text, QWidget* parent)
{
    if (g_responder) return g_responder->answer({kind, text});
    const auto box = makeBox(kind, QStringLiteral("Quorvia"), text, parent);
    return box->exec() == QMessageBox::No ? Answer::No : kind == Kind::Question ? Answer::Yes : Answer::Ok;
}

QMessageBox::Icon iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QMessageBox::Information;
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Question: return QMessageBox::Question;
    case Kind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> makeBox(Kind kind, const QString& title, const QString& text, QWidget* parent)
{
    const QMessageBox::StandardButtons buttons =
        kind == Kind::Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    auto box = std::make_unique<QMessageBox>(iconOf(kind), title, text, buttons, parent);
    // Texts quote what came from outside (a server's answer, a day file's line): one
    // that looks like markup is still shown as written.
    box->setTextFormat(Qt::PlainText);
    // The box sizes itself to its layout's least width whenever it is shown, over any
    // minimum set on it: a row as wide as the title keeps that width.
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (grid)
        grid->addItem(new QSpacerItem(titleRoom(title, box.get()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

void show(const QString& text, QWidget* parent) { present(Kind::Information, text, parent); }
void warning(const QString& text, QWidget* parent) { present(Kind::Warning, text, parent); }
bool ask(const QString& text, QWidget* parent) { return present(Kind::Question, text, parent) == Answer::Yes; }
void error(const QString& text, QWidget* parent) { present(Kind::Error, text, parent); }

QString failureText(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e)) return QStringLiteral("記憶體不足,這次的作業沒有完成。");
    // The standard library's runtime errors this program can meet (files, threads,
    // streams) are system errors; every other runtime error is ours.
    if (dynamic_cast<const std::runtime_error*>(&e) && !dynamic_cast<const std::system_error*>(&e))
        return QString::fromUtf8(e.what());
    return QStringLiteral("發生不明的錯誤!");
}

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
