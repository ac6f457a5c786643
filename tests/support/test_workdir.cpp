/*
 * Builds a temporary working folder with the data subfolders and, on request, a database run
 * through the shipped schema script. It then moves the current directory into that folder until
 * the object is destroyed.
 */
#include "tests/support/test_workdir.h"

#include "store/database.h"
#include "store/fm_fn_db.h"

#include <QDir>
#include <QFile>

QString schemaScript()
{
    QFile f(QStringLiteral(QUORVIA_DATA_DIR "/schema.sql"));
    // A missing schema file gives an empty script instead of an error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

TestWorkdir::TestWorkdir(bool withDatabase) : previous_(QDir::currentPath())
{
    QDir d(dir_.path());
    for (const char* sub : {"Doc", "Doc3", "doc1", "gif", "htm"}) d.mkdir(QString::fromLatin1(sub));
    if (withDatabase) {
        Database db(dir_.filePath(QString::fromLatin1(kDatabaseFile)), Database::OpenMode::Create);
        db.exec(schemaScript());
    }
    // previous_ is taken in the initializer, before this change, so the destructor can return to
    // it.
    QDir::setCurrent(dir_.path());
}

TestWorkdir::~TestWorkdir() { QDir::setCurrent(previous_); }

void TestWorkdir::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(dir_.filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}
