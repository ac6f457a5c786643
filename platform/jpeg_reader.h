#pragma once

#include <QImage>
#include <QString>

// Decodes a JPEG file with libjpeg into an RGB image; a null image when the file
// is missing or not a JPEG.
QImage readJpeg(const QString& path);
