#include "platform/whole_file.h"

#include "platform/file_failure.h"
#include "platform/message_quote.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("無法完整寫入資料夾%1:%2;這個檔案沒有存下")
        .arg(messagetext::quote(QDir::toNativeSeparators(QFileInfo(path).absolutePath())), why);
}

}  // namespace

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return cannotWrite(path, fileFailureText(file.error()));
    const auto failed = [&](const QString& why) {
        file.cancelWriting();
        return cannotWrite(path, why);
    };
    if (file.write(bytes) != bytes.size() || !file.flush()) return failed(fileFailureText(file.error()));
    // What the system holds of the temporary file, after the flush.
    if (file.size() != bytes.size())
        return failed(QStringLiteral("%1 位元組中只寫入了 %2 位元組,磁碟可能已滿").arg(bytes.size()).arg(file.size()));
    if (!file.commit()) return cannotWrite(path, fileFailureText(file.error()));
    // The commit has been seen to report success over a short file: what counts is
    // what lies on disk under the name.
    if (QFileInfo(path).size() != bytes.size()) {
        QFile::remove(path);
        return cannotWrite(path, QStringLiteral("寫入後的檔案不完整,磁碟可能已滿,已刪除"));
    }
    return {};
}
