#pragma once

#include <QFileDevice>
#include <QString>

// Why a file could not be read or written, in the user's words: a message never
// carries the system's own text of the failure.
QString fileFailureText(QFileDevice::FileError error);
