#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QTextEdit;
class QWidget;
class RadioGroup;

// The text boxes of the explanation window and the K-line page: read-only, small
// type, a vertical scroll bar; the reading boxes aqua, the virtual candles' lime.
namespace kline {

inline const QColor kAqua{0x00, 0xFF, 0xFF};
inline const QColor kLime{0x00, 0xFF, 0x00};

QTextEdit* textBox(const QString& name, QWidget* parent, const QRect& place, const QColor& back = Qt::white);
// "高檔", "盤整", "低檔" side by side.
void arrangeInRow(RadioGroup* group);

}  // namespace kline
