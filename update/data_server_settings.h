#pragma once

#include <QString>

// Where the data server is and the account of its FTP site, read from
// "Quorvia.ini" in the working folder; nothing of it is built into the program.
struct DataServerSettings {
    QString MainHost;    // may carry ":port"
    QString SecondHost;  // may carry ":port"
    int FtpPort = 21;
    QString FtpUser;
    QString FtpPassword;

    static DataServerSettings load(const QString& iniPath = QStringLiteral("Quorvia.ini"));
};
