#pragma once

#include <QString>

class QLabel;
class QWidget;

// The strip across the top of a data window: its title, white bold on blue.
QLabel* makeTitleStrip(const QString& text, QWidget* parent);
