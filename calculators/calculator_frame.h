#pragma once

#include "form.h"

#include <QFont>
#include <QSize>
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "標楷體" at the given pixel size, or the nearest brush script the system has:
// the font of the calculators' title strips and buttons.
QFont calculatorFont(int pixels, bool bold);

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

private:
    QSize builtSize_;
    QVBoxLayout* body_;
};
