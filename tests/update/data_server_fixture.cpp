/*
 * Runs the test data server script as a child process over a temporary root, and lets tests drive
 * it through files in that root. The constructor starts the script and reads the ports it reports.
 * addDayFile and setRules write what the server serves, requests reads the log the server appends
 * to, and whenRequested polls that log on timers the fixture owns.
 */
#include "tests/update/data_server_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

DataServer::DataServer(const QString& listingStyle)
{
    // The day-file tree exists before the server starts.
    QDir(root_.path()).mkpath(QStringLiteral("stkdata"));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // Debian's own interpreter: the one that sees python3-pyftpdlib.
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(QUORVIA_DATA_SERVER_SCRIPT), QStringLiteral("--root"), root_.path(),
                    QStringLiteral("--user"), QString::fromLatin1(kUser), QStringLiteral("--password"),
                    QString::fromLatin1(kPassword), QStringLiteral("--listing"), listingStyle,
                    QStringLiteral("--lifetime"), QStringLiteral("240")});
    QByteArray out;
    const QDeadlineTimer deadline(15000);
    // Reads output until a full line arrives, for at most 15 seconds in 200 ms waits, and stops
    // early if the script exits.
    while (!out.contains('\n') && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(200);
        out += process_.readAllStandardOutput();
    }
    const QRegularExpression ready(QStringLiteral("READY http1=(\\d+) http2=(\\d+) ftp=(\\d+) proxy=(\\d+)"));
    const auto m = ready.match(QString::fromLatin1(out));
    // Without the ready line every port stays 0, so ready() is false.
    if (!m.hasMatch()) {
        qWarning("data server did not start: %s %s", out.constData(), process_.readAllStandardError().constData());
        return;
    }
    http1 = m.captured(1).toInt();
    http2 = m.captured(2).toInt();
    ftp = m.captured(3).toInt();
    proxy = m.captured(4).toInt();
}

DataServer::~DataServer()
{
    process_.closeWriteChannel();  // the server ends when its input closes
    // A server still running 3 seconds after its input closes is killed.
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

void DataServer::addDayFile(const QString& name, const QByteArray& bytes) const
{
    // The first six characters pick the month folder: "20240103.txt" goes under stkdata/202401.
    const QString folder = root_.filePath(QStringLiteral("stkdata/") + name.left(6));
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void DataServer::setRules(const QByteArray& json) const
{
    QFile f(root_.filePath(QStringLiteral("rules.json")));
    if (f.open(QIODevice::WriteOnly)) f.write(json);
}

QStringList DataServer::requests(const QString& server) const
{
    QFile f(root_.filePath(QStringLiteral("requests.log")));
    // No log yet means no requests.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    const QString prefix = server + QLatin1Char(' ');
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix.toLatin1())) out << QString::fromUtf8(line.mid(prefix.size()));
    return out;
}

void DataServer::whenRequested(const QString& server, const QString& prefix, int count, std::function<void()> action)
{
    // The timer lives in watches_ until the fixture ends; as the connection's context, it takes
    // the lambda with it.
    QTimer* watch = watches_.emplace_back(std::make_unique<QTimer>()).get();
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, watch, [this, watch, server, prefix, count, action] {
        if (requests(server).filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))).size() <
            count)
            return;
        // Stopping first keeps the action to one run, even if the action handles events itself.
        watch->stop();
        action();
    });
    watch->start();
}

void DataServer::clearRequests() const { QFile::remove(root_.filePath(QStringLiteral("requests.log"))); }

void DataServer::writeSettings() const
{
    // A relative path, so the file is written in the working folder; sync at the end writes it out
    // at once.
    QSettings ini(QStringLiteral("Quorvia.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DataServer"));
    ini.setValue(QStringLiteral("MainHost"), QStringLiteral("127.0.0.1:%1").arg(http1));
    ini.setValue(QStringLiteral("SecondHost"), QStringLiteral("127.0.0.1:%1").arg(http2));
    ini.setValue(QStringLiteral("FtpPort"), ftp);
    ini.setValue(QStringLiteral("FtpUser"), QString::fromLatin1(kUser));
    ini.setValue(QStringLiteral("FtpPassword"), QString::fromLatin1(kPassword));
    ini.endGroup();
    ini.sync();
}
