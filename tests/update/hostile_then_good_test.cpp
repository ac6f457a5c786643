#include "store/database.h"
#include "tests/update/download_fixture.h"
#include "tests/update/file_size_limit.h"
#include "tests/update/hostile_answers.h"
#include "update/day_file_importer.h"
#include "update/tfmstk306.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

// The days the data server holds after those the database starts with.
const QStringList kSeedDays{"20231228.txt", "20240102.txt", "20240103.txt"};
const QStringList kLaterDays{"20240104.txt", "20240105.txt", "20240108.txt", "20240201.txt", "20240202.txt"};

// Every row of every table, and the schema, one line each: "<table>\t<cell>\t...",
// a cell as its type and its text. Rows are sorted within their table, so that two
// databases that hold the same rows give the same lines whatever the order of their
// writes.
QStringList dump(Database& db)
{
    QStringList lines;
    QStringList tables;
    auto schema = db.prepare(QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by type, name"));
    while (schema->step()) {
        lines << QStringLiteral("schema\t%1\t%2\t%3\t%4")
                     .arg(schema->text(0), schema->text(1), schema->text(2), schema->text(3));
        if (schema->text(0) == QLatin1String("table")) tables << schema->text(1);
    }
    schema->reset();
    for (const QString& table : tables) {
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        auto rows = db.prepare(QStringLiteral("select * from \"%1\"").arg(quoted));
        QStringList tableLines;
        while (rows->step()) {
            QStringList cells{table};
            for (int i = 0; i < rows->columnCount(); ++i)
                cells << QString::number(sqlite3_column_type(rows->handle(), i)) + QLatin1Char(':') + rows->text(i);
            tableLines << cells.join(QLatin1Char('\t'));
        }
        rows->reset();
        tableLines.sort();
        lines += tableLines;
    }
    return lines;
}

// The rows of one day ("yyyy-mm-dd") in every stock table.
QStringList rowsOfDay(const QStringList& dump, const QString& isoDay)
{
    QStringList rows;
    for (const QString& line : dump)
        if (line.section(QLatin1Char('\t'), 1, 1).section(QLatin1Char(':'), 1) == isoDay) rows << line;
    return rows;
}

QString isoDayOf(const QString& name)
{
    return name.left(4) + QLatin1Char('-') + name.mid(4, 2) + QLatin1Char('-') + name.mid(6, 2);
}

QString firstDifference(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString a = actual.value(i, QStringLiteral("<none>"));
        const QString e = expected.value(i, QStringLiteral("<none>"));
        if (a != e) return QStringLiteral("line %1: has %2, a clean import has %3").arg(i).arg(a, e);
    }
    return {};
}

// The day file with its last line broken as `fault` says.
QByteArray broken(QByteArray file, RunFault fault)
{
    QByteArrayList lines = file.split('\n');
    if (lines.last().isEmpty()) lines.removeLast();
    QByteArray& last = lines.last();
    if (fault == RunFault::OpenPriceDashes) {
        const qsizetype hash = last.indexOf('#');
        last = last.left(hash + 1) + "--" + last.mid(last.indexOf('%'));
        return lines.join('\n') + '\n';
    }
    last = last.left(last.indexOf(',') + 2);  // one digit of the volume, then the end
    return lines.join('\n');
}

// A run of 自動更新資料 against a hostile server, the disk or a broken day file,
// then a run against a good server: each day is stored whole or not at all after
// the first run, the first run says so and never says done, and after the second the
// database holds exactly what a clean import of every good day file holds.
class HostileThenGood : public DownloadTest, public ::testing::WithParamInterface<HostileRun> {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QFile::copy(QString::fromLatin1(kDatabaseFile), QStringLiteral("clean.db")));
        importInto(fmFnDb->ADOConnection1, kSeedDays);
        window = open<Tfmstk306>("N29");
        ASSERT_NE(window, nullptr);
    }
    void importInto(Database& db, const QStringList& names)
    {
        QDir().mkpath(QStringLiteral("seed"));
        DayFileImporter importer(db, nullptr);
        for (const QString& name : names) {
            dir.write(QStringLiteral("seed/") + name, files[name]);
            importer.importFile(dir.file(QStringLiteral("seed/") + name));
        }
        EXPECT_TRUE(importer.finish().isEmpty());
    }
    QStringList memo3() const { return window->Memo3->toPlainText().split('\n', Qt::SkipEmptyParts); }
    void runUpdate(bool ftp) { (ftp ? window->cmbAuto3 : window->cmbAuto1)->click(); }

    Tfmstk306* window = nullptr;
};

TEST_P(HostileThenGood, LeavesEveryDayWholeOrMissingAndTheNextRunMendsIt)
{
    const HostileRun& r = GetParam();
    const QString day = QString::fromLatin1(kHostileDay);
    QStringList expected;
    {
        Database clean(QStringLiteral("clean.db"));
        importInto(clean, kSeedDays + kLaterDays);
        expected = dump(clean);
    }

    if (r.served) server.addDayFile(day, QByteArray(r.served));
    if (r.fault == RunFault::OpenPriceDashes || r.fault == RunFault::LastLineCutInVolume)
        server.addDayFile(day, broken(files[day], r.fault));
    server.setRules(r.rules);
    {
        std::optional<FileSizeLimit> fullDisk;
        if (r.fault == RunFault::FullDisk) fullDisk.emplace(64);
        runUpdate(r.ftp);
    }

    const QStringList first = dump(fmFnDb->ADOConnection1);
    const QStringList said = memo3();
    if (r.fails) {
        EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!"))) << boxes.texts().join('|').toStdString();
        EXPECT_FALSE(boxes.texts().isEmpty());
        const QString status = window->StatusBar1->currentMessage();
        EXPECT_TRUE(status.contains(QStringLiteral("失敗")) || status.contains(QStringLiteral("未能完整")))
            << status.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("轉換完成..."))) << said.join('|').toStdString();
    } else {
        EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    }
    // Each later day whole or missing, and none stored after a missing one.
    bool missing = false;
    for (const QString& name : kLaterDays) {
        SCOPED_TRACE(name.toStdString());
        const QStringList rows = rowsOfDay(first, isoDayOf(name));
        const QStringList whole = rowsOfDay(expected, isoDayOf(name));
        EXPECT_TRUE(rows.isEmpty() || rows == whole) << rows.size() << " of " << whole.size() << " rows stored";
        EXPECT_FALSE(missing && !rows.isEmpty()) << "stored after a missing day";
        if (rows.isEmpty()) {
            missing = true;
            EXPECT_FALSE(said.contains(name + QStringLiteral("更新完成..."))) << said.join('|').toStdString();
        }
    }
    EXPECT_EQ(missing, r.fails);

    server.addDayFile(day, files[day]);
    server.setRules("{}");
    boxes.clear();
    runUpdate(r.ftp);
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"})) << memo3().join('|').toStdString();
    const QStringList second = dump(fmFnDb->ADOConnection1);
    EXPECT_TRUE(second == expected) << firstDifference(second, expected).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileThenGood, ::testing::ValuesIn(hostileRuns()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
