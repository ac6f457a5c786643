#include "platform/messages.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>

// A box whose text is short still shows a long title whole in its frame: the
// frame's title bar holds the title's text beside the window icon and the three
// frame buttons, each a square as tall as the bar.
TEST(MessageBoxes, AreWideEnoughForTheirTitle)
{
    const QString title = QStringLiteral("資本市場定價理論 — 預期報酬率與必要報酬率的比較結果");
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    ASSERT_GT(bar, 10);
    const int titleWidth = titleFont.horizontalAdvance(title) + 4 * bar;
    const struct {
        messages::Kind kind;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    } kinds[] = {{messages::Kind::Information, QMessageBox::Information, QMessageBox::Ok},
                 {messages::Kind::Warning, QMessageBox::Warning, QMessageBox::Ok},
                 {messages::Kind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
                 {messages::Kind::Error, QMessageBox::Critical, QMessageBox::Ok}};
    for (const auto& [kind, icon, buttons] : kinds) {
        const auto box = messages::makeBox(kind, title, QStringLiteral("轉換完成!"), nullptr);
        box->show();
        QApplication::processEvents();
        EXPECT_EQ(box->windowTitle(), title);
        EXPECT_EQ(box->icon(), icon);
        EXPECT_EQ(box->standardButtons(), buttons);
        EXPECT_GE(box->width(), titleWidth) << static_cast<int>(kind);
        if (kind == messages::Kind::Warning) {
            // Over a 1280 × 1024 screen, under a title bar drawn as a frame draws one
            // (the offscreen screen draws no frames): icon, title, three buttons.
            QImage screen(1280, 1024, QImage::Format_RGB32);
            screen.fill(Qt::darkGray);
            const QPoint at((1280 - box->width()) / 2, (1024 - box->height()) / 2);
            QPainter painter(&screen);
            painter.fillRect(at.x(), at.y() - bar, box->width(), bar, QColor(0, 0, 128));
            painter.setPen(Qt::white);
            painter.drawText(QRect(at.x() + bar, at.y() - bar, box->width(), bar), Qt::AlignVCenter, title);
            for (int b = 1; b <= 3; ++b)
                painter.fillRect(at.x() + box->width() - b * bar + 2, at.y() - bar + 2, bar - 4, bar - 4,
                                 Qt::lightGray);
            painter.end();
            box->render(&screen, at);
            keepPicture(screen, QStringLiteral("message_box_long_title"));
        }
    }
}

// A box shows its text as written: a quoted answer of a server that happens to be an
// HTML page is read as the page's text, not drawn as a page.
TEST(MessageBoxes, ShowTheirTextAsWritten)
{
    const QString text = QStringLiteral("第一行「<html><body><h1>Not Found</h1></body></html>」不是表頭");
    const auto box = messages::makeBox(messages::Kind::Error, QStringLiteral("Quorvia"), text, nullptr);
    box->show();
    QApplication::processEvents();
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
}
