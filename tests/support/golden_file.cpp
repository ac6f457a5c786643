/*
 * Reads and writes expected outputs by name under the golden folder fixed at build time, and
 * reports the first line where two outputs part.
 */
#include "tests/support/golden_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace {

QString pathOf(const QString& name) { return QStringLiteral(QUORVIA_GOLDEN_DIR "/") + name; }

}  // namespace

bool updatingGolden() { return qEnvironmentVariable("QUORVIA_UPDATE_GOLDEN") == QLatin1String("1"); }

QByteArray readGolden(const QString& name)
{
    QFile f(pathOf(name));
    // A missing or unreadable golden file reads as empty, so a test comparing against it sees a
    // difference.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeGolden(const QString& name, const QByteArray& bytes)
{
    const QString path = pathOf(name);
    // Creates any missing subfolders of the name before writing; a failed open writes nothing and
    // reports nothing.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QString firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    if (expected == actual) return {};
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray y = i < b.size() ? b[i] : QByteArray("<none>");
        if (x != y)
            return QStringLiteral("line %1: %2 | %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(x.left(300)), QString::fromUtf8(y.left(300)));
    }
    return QStringLiteral("same lines, different bytes");
}
