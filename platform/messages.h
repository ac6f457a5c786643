#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

// Message boxes and the application's error box behind one interface, so that a
// test can read every text the program shows and answer its questions.
namespace messages {

enum class Answer { Ok, Yes, No, Cancel };
enum class Kind { Information, Warning, Question, Error };

struct Shown {
    Kind kind;
    QString text;
};

// Answers in place of the user: a Recorder that a test makes installs itself; absent,
// real boxes are shown.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer answer(const Shown& shown) = 0;
};

// A plain message with an OK button.
void show(const QString& text, QWidget* parent = nullptr);
void warning(const QString& text, QWidget* parent = nullptr);
// A yes/no question; true for yes.
bool ask(const QString& text, QWidget* parent = nullptr);
// The application's error box: a failure that ended an event handler.
void error(const QString& text, QWidget* parent = nullptr);

// What a caught exception says, in the user's words. Ours, the database's included,
// carry them; one the standard library throws (out of memory, a bad index, a system
// call) carries the library's own English, which no box shows.
QString failureText(const std::exception& e);

// The box each of the calls above shows when no responder answers, not yet shown:
// the icon and buttons of its kind, and at least as wide as its title and the
// buttons of its frame, so that the frame shows the title whole.
std::unique_ptr<QMessageBox> makeBox(Kind kind, const QString& title, const QString& text, QWidget* parent);

// Records every box and answers from a queue (default: Ok / Yes).
class Recorder : public Responder {
public:
    Recorder();
    ~Recorder() override;
    Answer answer(const Shown& shown) override;
    void queue(Answer a) { answers_.push_back(a); }
    QStringList texts() const;
    QStringList texts(Kind kind) const;
    void clear() { shown_.clear(); }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    std::vector<Shown> shown_;
    std::deque<Answer> answers_;
    Responder* previous_;
};

}  // namespace messages
