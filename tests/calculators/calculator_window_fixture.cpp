/*
 * Helpers for calculator window tests: typing into an edit, reading a grid row, capturing the
 * window alone or with a message box drawn centred over it and saving each picture through
 * keepPicture, and checking layout by asking whether used grid columns are wide enough, whether
 * child controls stay inside the window, and which tick labels a chart draws along an axis. The
 * helpers are static and work on widgets the test already built. Those that measure layout or read
 * label positions first process pending events, so the sizes and places they read are settled.
 */
#include "tests/calculators/calculator_window_fixture.h"

#include "platform/grid_view.h"
#include "platform/text_grid.h"
#include "tests/support/screenshots.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

void CalculatorWindowTest::type(QLineEdit* edit, const QString& text)
{
    // Selecting all and deleting first makes the typed text replace the old contents instead of
    // being inserted into them.
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

QStringList CalculatorWindowTest::rowTexts(const TextGrid& grid, int row, int last)
{
    QStringList out;
    // Columns are counted from 1 and cell takes the column before the row; a `last` below 1 gives
    // an empty list.
    for (int c = 1; c <= last; ++c) out << grid.cell(c, row);
    return out;
}

QImage CalculatorWindowTest::grab(QWidget* window, const QString& name)
{
    const QImage image = window->grab().toImage();
    keepPicture(image, name);
    return image;
}

QImage CalculatorWindowTest::grabWithBox(QWidget* window, const messages::Shown& box, const QString& name)
{
    // What the window still has to lay out settles first.
    QCoreApplication::processEvents();
    QImage screen = window->grab().toImage();
    // The box gets the recorded kind and text and the window as its parent.
    const auto shown = messages::makeBox(box.kind, QStringLiteral("Quorvia"), box.text, window);
    shown->show();
    // Showing the box and handling its events lets it reach its final size before it is measured
    // and drawn.
    QCoreApplication::processEvents();
    // Centred on the captured image: an 800×600 window and a 300×100 box put the box's corner at
    // (250, 250).
    shown->render(&screen, QPoint((screen.width() - shown->width()) / 2, (screen.height() - shown->height()) / 2));
    keepPicture(screen, name);
    return screen;
}

void CalculatorWindowTest::expectReadable(SpreadView* view, const QString& name)
{
    // A view fits its columns once the events of a change are handled.
    QCoreApplication::processEvents();
    const TextGrid& grid = view->grid();
    QAbstractItemView* const items = view;
    int used = 0;
    for (int c = 1; c <= grid.maxCols(); ++c) {
        bool holdsText = !grid.cell(c, 0).isEmpty();
        // A column counts as used if its heading in row 0 or any row from 1 to maxRows holds text;
        // the scan stops at the first text found.
        for (int r = 1; r <= grid.maxRows() && !holdsText; ++r) holdsText = !grid.cell(c, r).isEmpty();
        if (!holdsText) continue;
        used = c;
        // Grid column c is view column c − 1, and the width needed is the larger of the contents'
        // hint and the header's hint.
        const int needed = std::max(items->sizeHintForColumn(c - 1), view->horizontalHeader()->sectionSizeHint(c - 1));
        EXPECT_GE(view->columnWidth(c - 1), needed)
            << name.toStdString() << " column " << c << " \"" << grid.cell(c, 0).toStdString() << "\"";
    }
    EXPECT_GE(view->verticalHeader()->width(), view->verticalHeader()->sizeHint().width()) << name.toStdString();
    // The no-scrolling check applies only to grids of at most eight columns with at least one used
    // column.
    if (grid.maxCols() <= 8 && used > 0) {
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << name.toStdString() << " needs scrolling";
    }
}

bool CalculatorWindowTest::controlsInside(QWidget* window)
{
    const QRect area = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow()) continue;
        // The child's corner is mapped into window coordinates; hidden children and separate
        // windows were already skipped, and the first child outside ends the search with false.
        const QRect r(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!area.contains(r)) return false;
    }
    return true;
}

QStringList CalculatorWindowTest::axisLabels(QChartView* view, QChart* chart, Qt::Orientation orientation)
{
    QApplication::processEvents();
    // The grabbed image is dropped; only the painting the call causes is wanted before positions
    // are read.
    view->grab();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QStringList titles;
    // Axis titles are gathered so their texts are not taken for tick labels.
    for (const QAbstractAxis* axis : chart->axes(orientation)) titles << axis->titleText();
    // By their place along the axis: left to right, or bottom to top.
    std::multimap<double, QString> labels;
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty() || titles.contains(text->toPlainText()))
            continue;
        const QRectF r = text->sceneBoundingRect();
        // A vertical label lies wholly left of the plot, with its centre within the plot's height,
        // each edge allowing one unit of slack; keying by −y puts the lowest label on screen
        // first.
        if (orientation == Qt::Vertical && r.right() <= plot.left() + 1 && r.center().y() >= plot.top() - 1 &&
            r.center().y() <= plot.bottom() + 1)
            labels.emplace(-r.center().y(), text->toPlainText());
        // A horizontal label lies below the plot, with its centre within the plot's width.
        if (orientation == Qt::Horizontal && r.top() >= plot.bottom() - 1 && r.center().x() >= plot.left() - 1 &&
            r.center().x() <= plot.right() + 1)
            labels.emplace(r.center().x(), text->toPlainText());
    }
    QStringList out;
    // The multimap keeps labels that share a place, in insertion order.
    for (const auto& [place, label] : labels) out << label;
    return out;
}
