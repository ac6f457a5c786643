/*
 * Reads the data server's hosts and FTP account from the [DataServer] group of an INI file.
 * hostOfSite picks the host for a site number and refuses an unset one with a message saying where
 * to set it.
 */
#include "update/data_server_settings.h"

#include <QSettings>
#include <stdexcept>

DataServerSettings DataServerSettings::load(const QString& iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DataServer"));
    DataServerSettings s;
    s.MainHost = ini.value(QStringLiteral("MainHost")).toString().trimmed();
    s.SecondHost = ini.value(QStringLiteral("SecondHost")).toString().trimmed();
    // A missing FtpPort key gives 21; a key that is present but not a number gives 0 through
    // QVariant::toInt.
    s.FtpPort = ini.value(QStringLiteral("FtpPort"), 21).toInt();
    s.FtpUser = ini.value(QStringLiteral("FtpUser")).toString();
    s.FtpPassword = ini.value(QStringLiteral("FtpPassword")).toString();
    return s;
}

QString DataServerSettings::hostOfSite(int site) const
{
    // Every site number other than 2, including 0 and negative numbers, uses MainHost.
    const bool second = site == 2;
    QString host = second ? SecondHost : MainHost;
    if (host.isEmpty()) {
        const QString key = second ? QStringLiteral("SecondHost") : QStringLiteral("MainHost");
        throw std::runtime_error(
            QStringLiteral("尚未設定資料伺服器:請在工作資料夾的 Quorvia.ini 的 [DataServer] 一節填入 %1"
                           "(資料伺服器營運者提供的主機名稱)後再試。")
                .arg(key)
                .toStdString());
    }
    return host;
}
