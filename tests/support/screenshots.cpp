/*
 * Saves images into the folder QUORVIA_SHOT_DIR names; the widget overload grabs the widget only
 * when that variable is set.
 */
#include "tests/support/screenshots.h"

#include <QDir>
#include <QWidget>

void keepPicture(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVIA_SHOT_DIR");
    if (!folder.isEmpty()) image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void keepPicture(QWidget* widget, const QString& name)
{
    if (!qEnvironmentVariableIsEmpty("QUORVIA_SHOT_DIR")) keepPicture(widget->grab().toImage(), name);
}
