#pragma once

#include "platform/messages.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/support/test_workdir.h"
#include "tests/update/data_server_fixture.h"
#include "tests/update/day_file_generator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <gtest/gtest.h>
#include <map>

// The program as started, a data server with a generated data set, and the
// settings that point the program at it. The server holds the day files of
// `serverDays`; the database holds the index days of `storedDays`.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ready());
        server.writeSettings();
        createPermanentWindows();
        DayFileGenerator generator(3);
        for (const char* day :
             {"20231228", "20240102", "20240103", "20240104", "20240105", "20240108", "20240201", "20240202"}) {
            const QString name = QString::fromLatin1(day) + QStringLiteral(".txt");
            files[name] = generator.next(QDate::fromString(QString::fromLatin1(day), QStringLiteral("yyyyMMdd")));
            server.addDayFile(name, files[name]);
        }
    }
    void TearDown() override { destroyPermanentWindows(); }

    void storeIndexDays(const QStringList& isoDays)
    {
        Database& db = fmFnDb->ADOConnection1;
        stocktable::ensure(db, QStringLiteral("1000"));
        for (const QString& day : isoDays) {
            auto st = db.prepare(QStringLiteral("insert into \"1000\" values(?,1,1,1,1,1,1,1)"));
            st->bind(1, day);
            st->run();
        }
    }
    QStringList indexDays()
    {
        auto st = fmFnDb->ADOConnection1.prepare(QStringLiteral("select 日期 from \"1000\" order by 日期"));
        QStringList out;
        while (st->step()) out << st->text(0);
        st->reset();
        return out;
    }
    template <class Window>
    Window* open(const char* item)
    {
        frm000->item(QString::fromLatin1(item))->trigger();
        QMdiSubWindow* sub = frm000->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList dayFolder() { return QDir(QStringLiteral("Doc3")).entryList(QDir::Files, QDir::Name); }
    // Every status text in the order shown.
    static void recordStatus(QStatusBar* bar, QStringList* texts)
    {
        QObject::connect(bar, &QStatusBar::messageChanged, bar, [texts](const QString& t) {
            if (!t.isEmpty()) texts->append(t);
        });
    }

    TestWorkdir dir;
    messages::Recorder boxes;
    DataServer server;
    std::map<QString, QByteArray> files;
};
