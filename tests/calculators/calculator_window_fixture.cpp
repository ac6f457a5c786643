#include "tests/calculators/calculator_window_fixture.h"

#include "platform/text_grid.h"
#include "tests/support/screenshots.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

void CalculatorWindowTest::type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

QStringList CalculatorWindowTest::rowTexts(const TextGrid& grid, int row, int last)
{
    QStringList out;
    for (int c = 1; c <= last; ++c) out << grid.cell(c, row);
    return out;
}

QImage CalculatorWindowTest::grab(QWidget* window, const QString& name)
{
    const QImage image = window->grab().toImage();
    keepPicture(image, name);
    return image;
}

bool CalculatorWindowTest::controlsInside(QWidget* window)
{
    const QRect area = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow()) continue;
        const QRect r(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!area.contains(r)) return false;
    }
    return true;
}
