#pragma once

#include "store/database.h"
#include "store/fm_fn_db.h"
#include "tests/support/test_workdir.h"
#include "tests/update/day_file_generator.h"
#include "update/import_observer.h"

#include <QStringList>
#include <memory>

// An import's reports, as a window would show them.
struct RecordingObserver : ImportObserver {
    QStringList log;     // Memo4
    QStringList stored;  // Memo2 of the last file
    int maximum = -1;
    int position = -1;
    int nameFailures = 0;
    void fileStarted(int lineCount) override
    {
        stored.clear();
        maximum = lineCount;
        position = 0;
    }
    void logLine(const QString& text) override { log << text; }
    void lineStored(const QString& line, int p) override
    {
        stored << line;
        position = p;
    }
    void nameUpdateFailed() override { ++nameFailures; }
};

// A working folder with the shipped database and a connection to it.
struct ImportDb {
    TestWorkdir dir;
    std::unique_ptr<Database> db = std::make_unique<Database>(QString::fromLatin1(kDatabaseFile));

    // Writes a day file into ".\Doc3\": lines joined with CR LF, each ended by one.
    QString writeDayFile(const QString& name, const QStringList& lines) const
    {
        QByteArray bytes;
        for (const QString& l : lines) bytes += toBig5(l) + "\r\n";
        dir.write(QStringLiteral("Doc3/") + name, bytes);
        return QStringLiteral("Doc3/") + name;
    }
    qint64 count(const QString& sql)
    {
        auto st = db->prepare(sql);
        st->step();
        const qint64 n = st->integer(0);
        st->reset();
        return n;
    }
    QString text(const QString& sql)
    {
        auto st = db->prepare(sql);
        const QString t = st->step() ? st->text(0) : QStringLiteral("<none>");
        st->reset();
        return t;
    }
};
