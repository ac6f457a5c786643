#pragma once

#include "platform/messages.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QWidget>

// The window as the user sees it with a box it showed over its middle, kept as <name>.png.
inline void keepWithBox(QWidget* window, const messages::Shown& shown, const QString& name)
{
    QApplication::processEvents();
    QImage screen = window->grab().toImage();
    const auto box = messages::makeBox(shown.kind, QStringLiteral("Quorvia"), shown.text, window);
    box->show();
    QApplication::processEvents();
    box->render(&screen, QPoint((screen.width() - box->width()) / 2, (screen.height() - box->height()) / 2));
    keepPicture(screen, name);
}
