#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Saves what a user would see as <name>.png in the folder QUORVIA_SHOT_DIR names, to be
// looked at; saves nothing when the variable is unset.
void keepPicture(const QImage& image, const QString& name);
void keepPicture(QWidget* widget, const QString& name);
