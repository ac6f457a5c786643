#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` whole or not at all: into a temporary file beside it,
// every write and the flush checked and the size on disk read back, which then
// replaces `path`. A full disk or a file-size limit can cut a file while the
// library's own commit still reports success, so nothing found short is renamed into
// place and a file of that name already there then stays as it was; a file found
// short only after the rename is removed, never left as if whole. Returns why the file
// could not be written, in the user's words and naming its folder (the caller names
// the file); empty when it was.
[[nodiscard]] QString writeWholeFile(const QString& path, const QByteArray& bytes);
