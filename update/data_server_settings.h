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

    // The host of a site: the main host for sites 1 and 3, the second host for site
    // 2. Throws std::runtime_error, saying where to set it, when it is not set.
    QString hostOfSite(int site) const;
};
