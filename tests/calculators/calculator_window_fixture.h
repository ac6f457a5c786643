#pragma once

#include "platform/messages.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>

class QChart;
class QChartView;
class QLineEdit;
class QWidget;
class SpreadView;
class TextGrid;

// A calculator window test: every message box recorded.
class CalculatorWindowTest {
public:
    // Types a text into an edit as the user would, replacing what it held.
    static void type(QLineEdit* edit, const QString& text);
    // A grid row's texts from column 1 to `last`.
    static QStringList rowTexts(const TextGrid& grid, int row, int last);
    // The window as the user sees it; also kept as a picture (see keepPicture).
    static QImage grab(QWidget* window, const QString& name);
    // The window as the user sees it while the message box stands over it, kept as
    // a picture like `grab`.
    static QImage grabWithBox(QWidget* window, const messages::Shown& box, const QString& name);
    // Whether every child control lies inside the window.
    static bool controlsInside(QWidget* window);
    // Each column that holds a heading or a text as wide as they need, and the row
    // headings too; a grid of at most eight columns shows them all without scrolling.
    // `name` names the grid in the failures.
    static void expectReadable(SpreadView* view, const QString& name);
    // The tick labels the chart shows along its axis of that orientation, as drawn:
    // the texts beside the plot area other than the axis' title, from the lowest
    // value up.
    static QStringList axisLabels(QChartView* view, QChart* chart, Qt::Orientation orientation);

    messages::Recorder boxes;
};
