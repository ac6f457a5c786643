#include "data_server_settings.h"

#include <QSettings>

DataServerSettings DataServerSettings::load(const QString& iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DataServer"));
    DataServerSettings s;
    s.MainHost = ini.value(QStringLiteral("MainHost")).toString().trimmed();
    s.SecondHost = ini.value(QStringLiteral("SecondHost")).toString().trimmed();
    s.FtpPort = ini.value(QStringLiteral("FtpPort"), 21).toInt();
    s.FtpUser = ini.value(QStringLiteral("FtpUser")).toString();
    s.FtpPassword = ini.value(QStringLiteral("FtpPassword")).toString();
    return s;
}
