#pragma once

#include "platform/form.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <tuple>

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
};
