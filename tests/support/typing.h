#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

// Types `text` into `widget` as a user does: ASCII by its keys, and what no key
// types (the full-width digits of a Chinese input method) as the input method
// commits it.
inline void typeText(QWidget* widget, const QString& text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        const bool ascii = text[start].unicode() < 0x80;
        qsizetype end = start;
        while (end < text.size() && (text[end].unicode() < 0x80) == ascii) ++end;
        const QString part = text.mid(start, end - start);
        if (ascii) {
            QTest::keyClicks(widget, part);
        } else {
            QInputMethodEvent committed;
            committed.setCommitString(part);
            QCoreApplication::sendEvent(widget, &committed);
        }
        start = end;
    }
}
