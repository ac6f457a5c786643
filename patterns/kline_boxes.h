#pragma once

#include "patterns/kline_readings.h"

#include <QColor>
#include <QRect>
#include <QString>

class QTabWidget;
class QTextEdit;
class QWidget;
class RadioGroup;

// The text boxes of the explanation window and the K-line page: read-only, small
// type, a vertical scroll bar; the reading boxes aqua, the virtual candles' lime.
namespace kline {

inline const QColor kAqua{0x00, 0xFF, 0xFF};
inline const QColor kLime{0x00, 0xFF, 0x00};

QTextEdit* textBox(const QString& name, QWidget* parent, const QRect& place, const QColor& back = Qt::white);

// A new page of the tabs, named and captioned.
QWidget* tabPage(QTabWidget* tabs, const QString& name, const QString& caption);

// The box a reading goes to: the explanation window and the K-line page name
// their boxes alike.
template <class Panel>
QTextEdit* readingBoxOf(const Panel& panel, CandlePage page)
{
    switch (page) {
    case CandlePage::Single: return panel.RichEdit2;
    case CandlePage::Virtual2: return panel.RichEdit4;
    case CandlePage::Virtual3: return panel.RichEdit6;
    case CandlePage::Virtual4: return panel.RichEdit8;
    case CandlePage::Virtual5: return panel.RichEdit10;
    }
    return nullptr;
}
template <class Panel>
QTextEdit* readingBoxOf(const Panel& panel, PatternBox box)
{
    switch (box) {
    case PatternBox::TwoBar: return panel.RichEdit3;
    case PatternBox::ThreeBar: return panel.RichEdit5;
    case PatternBox::User: return panel.RichEdit11;
    }
    return nullptr;
}
template <class Panel>
QTextEdit* readingBoxOf(const Panel& panel, KLineBox box)
{
    return std::visit([&](auto b) { return readingBoxOf(panel, b); }, box);
}
// "高檔", "盤整", "低檔" side by side.
void arrangeInRow(RadioGroup* group);

}  // namespace kline
