/*
 * Maps a Qt file error code to a fixed message in the user's language, so only these texts reach
 * the user.
 */
#include "platform/file_failure.h"

QString fileFailureText(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::OpenError: return QStringLiteral("無法開啟,資料夾不存在或沒有存取權限");
    case QFileDevice::PermissionsError: return QStringLiteral("沒有存取權限");
    case QFileDevice::ReadError: return QStringLiteral("讀取失敗");
    case QFileDevice::WriteError: return QStringLiteral("寫入失敗,磁碟可能已滿");
    case QFileDevice::ResourceError: return QStringLiteral("磁碟空間或系統資源不足");
    // Rename, copy and remove failures share one message about replacing the existing file.
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
    case QFileDevice::RemoveError: return QStringLiteral("無法以新的檔案取代原有的檔案");
    default: return QStringLiteral("檔案存取失敗");
    }
}
