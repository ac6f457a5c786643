#pragma once

#include "store/database.h"
#include "store/stock_table.h"
#include "tests/support/test_workdir.h"
#include "tests/update/data_server_fixture.h"
#include "tests/update/day_file_generator.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

// A working folder with the shipped database, and a data server with a generated data set
// and the settings that point the program at it. The server holds the day files of
// `serverDays`; the database holds the index days a test stores.
class ServedDaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ready());
        server.writeSettings();
        DayFileGenerator generator(3);
        for (const char* day :
             {"20231228", "20240102", "20240103", "20240104", "20240105", "20240108", "20240201", "20240202"}) {
            const QString name = QString::fromLatin1(day) + QStringLiteral(".txt");
            files[name] = generator.next(QDate::fromString(QString::fromLatin1(day), QStringLiteral("yyyyMMdd")));
            server.addDayFile(name, files[name]);
        }
    }

    static void storeIndexDays(Database& db, const QStringList& isoDays)
    {
        stocktable::ensure(db, QStringLiteral("1000"));
        for (const QString& day : isoDays) {
            auto st = db.prepare(QStringLiteral("insert into \"1000\" values(?,1,1,1,1,1,1,1)"));
            st->bind(1, day);
            st->run();
        }
    }
    static QStringList indexDays(Database& db)
    {
        auto st = db.prepare(QStringLiteral("select 日期 from \"1000\" order by 日期"));
        QStringList out;
        while (st->step()) out << st->text(0);
        st->reset();
        return out;
    }

    TestWorkdir dir;
    DataServer server;
    std::map<QString, QByteArray> files;
};
