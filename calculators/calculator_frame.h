#pragma once

#include "platform/form.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class SpreadView;
class TextGrid;

// "標楷體" at the given pixel size, or the nearest brush script the system has:
// the font of the calculators' title strips and buttons.
QFont calculatorFont(int pixels, bool bold);

// The sunken bar of 計算 / 加入分析 / 清除 / 離開 every calculator ends with:
// the panel and its four buttons, in that order.
std::tuple<QFrame*, QPushButton*, QPushButton*, QPushButton*, QPushButton*> makeCalculatorButtons(QWidget* parent);

// The view of a calculator's grid: each column as wide as the grid sets it, or as
// its heading and values need where that is more, again after every change.
SpreadView* makeCalculatorGrid(TextGrid* grid, QWidget* parent);

// The 1-based place of the ticked choice among `choices`, or 0 when none is.
int tickedChoice(std::initializer_list<const QRadioButton*> choices);

// The frame of a calculator window: the title strip across the top, the window's
// own controls in the body, and the button bar near the bottom with "計算",
// "加入分析", "清除" and "離開". Every calculator is a new child window of the
// main window at its built size and frees itself when closed.
class CalculatorFrame : public Form {
    Q_OBJECT
public:
    CalculatorFrame(const QString& caption, const QString& title, QSize builtSize, QWidget* parent = nullptr);

    // The outer size the window is built with.
    QSize builtSize() const { return builtSize_; }

    QLabel* txtTitle;
    QFrame* Panel1;
    QPushButton* btnOk;     // 計算
    QPushButton* btnAddSp;  // 加入分析
    QPushButton* btnRPT;    // 清除
    QPushButton* Button3;   // 離開

protected:
    // How the last "計算" ended: it passed its checks with no field to solve, it
    // solved its field, or it was refused.
    enum class [[nodiscard]] Outcome{Nothing, Solved, Refused};

    // Ends one "計算". A computation refused, for whatever reason, leaves nothing
    // that reads as a result: what it would have filled is emptied (`clearFilled`),
    // so that no earlier result stands as its own, and no analysis row is recorded
    // (`recordsRows`) until a computation succeeds again.
    void settle(Outcome outcome);
    Outcome outcome() const { return outcome_; }
    // Whether an analysis row may be recorded now: not after a refusal.
    bool recordsRows() const { return outcome_ != Outcome::Refused; }
    // Empties what the window's computation fills: here the edit of the field chosen
    // in the field grid; a window that fills more says so.
    virtual void clearFilled();
    // Follows each "計算" once it has settled, for the controls that hang on it.
    virtual void settled() {}

    // Where the window lays out its fields, choices and tables.
    QVBoxLayout* body() const { return body_; }

    // One quantity of the field grid: the radio button that chooses it as the
    // field to solve, captioned, and its edit beside it.
    struct FieldRow {
        QString caption;
        QRadioButton*& radio;
        QLineEdit*& edit;
    };
    // The field grid: a radio button and its edit per row, in the order given;
    // the window places the grid in its body.
    QWidget* makeFieldGrid(std::initializer_list<FieldRow> rows);

private:
    QSize builtSize_;
    QVBoxLayout* body_;
    Outcome outcome_ = Outcome::Nothing;
    // The field grid's rows, each radio button with its edit.
    std::vector<std::pair<QRadioButton*, QLineEdit*>> fieldRows_;
};
