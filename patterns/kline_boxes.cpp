/*
 * Builds the widgets of the K-line boxes: tab pages, read-only text boxes with a fixed 12-pixel
 * font, a forced vertical scroll bar and a given background, and a one-row layout for a radio
 * group's buttons.
 */
#include "patterns/kline_boxes.h"

#include "platform/controls.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace kline {

QWidget* tabPage(QTabWidget* tabs, const QString& name, const QString& caption)
{
    // Made without a parent; addTab gives the tab widget ownership of the page.
    auto* w = new QWidget;
    w->setObjectName(name);
    tabs->addTab(w, caption);
    return w;
}

QTextEdit* textBox(const QString& name, QWidget* parent, const QRect& place, const QColor& back)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setGeometry(place);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = box->font();
    font.setPixelSize(12);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    return box;
}

void arrangeInRow(RadioGroup* group)
{
    // A widget holds only one layout. Deleting the old one leaves its buttons children of the
    // group, so the row can take them.
    delete group->layout();
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < group->count(); ++i) row->addWidget(group->button(i));
}

}  // namespace kline
