#include "update/ftp_setup.h"

#include "platform/ftp_client.h"
#include "update/data_server_settings.h"

namespace {

// The main host may carry ":port" for HTTP; FTP has a port setting of its own.
QString hostWithoutPort(const QString& host)
{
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
    const int port = proxy.ProxyPort.trimmed().toInt(&ok);
    client.setProxy(proxy.ProxyHost, ok && port > 0 && port < 65536 ? port : 0);
}
