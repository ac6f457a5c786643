/*
 * Builds a centred, bold title label named "txtTitle", at least 28 pixels tall, owned by the given
 * parent.
 */
#include "shell/title_strip.h"

#include <QLabel>

QLabel* makeTitleStrip(const QString& text, QWidget* parent)
{
    auto* strip = new QLabel(text, parent);
    strip->setObjectName(QStringLiteral("txtTitle"));
    strip->setAlignment(Qt::AlignCenter);
    strip->setMinimumHeight(28);
    strip->setStyleSheet(QStringLiteral("background-color: blue; color: white; font-weight: bold; font-size: 12pt;"));
    return strip;
}
