/*
 * Points an FtpClient at the data server from its settings, applies a proxy choice to the client,
 * and stores a proxy choice in the `Tolvane` table.
 */
#include "update/ftp_setup.h"

#include "platform/ftp_client.h"
#include "store/database.h"
#include "update/data_server_settings.h"

namespace {

// The main host may carry ":port" for HTTP; FTP has a port setting of its own.
QString hostWithoutPort(const QString& host)
{
    // This is the last colon: "host:21" gives "host", and a host without a colon is kept whole.
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? host : host.left(colon);
}

}  // namespace

void setUpFtpClient(FtpClient& client, const DataServerSettings& settings)
{
    client.setServer(hostWithoutPort(settings.MainHost), settings.FtpPort, settings.FtpUser, settings.FtpPassword);
}

void applyProxySettings(FtpClient& client, const tProxySettings& proxy)
{
    if (proxy.ProxyLinkType != QLatin1String("2")) return;
    bool ok = false;
    // Surrounding spaces are trimmed first. " 8021 " gives 8021, while "70000", "0" or "abc" give
    // 0.
    const int port = proxy.ProxyPort.trimmed().toInt(&ok);
    client.setProxy(proxy.ProxyHost, ok && port > 0 && port < 65536 ? port : 0);
}

void writeProxySettings(Database& db, const tProxySettings& choice)
{
    const bool proxy = choice.ProxyLinkType == QLatin1String("2");
    // Without a where clause, the statement writes every row of `Tolvane`.
    const auto update = db.prepare(QStringLiteral("update Tolvane set IP=?, PORT=?, LinkType=?"));
    update->bind(1, proxy ? choice.ProxyHost : QString());
    update->bind(2, proxy ? choice.ProxyPort : QString());
    update->bind(3, proxy ? QStringLiteral("2") : QStringLiteral("1"));
    update->run();
}
