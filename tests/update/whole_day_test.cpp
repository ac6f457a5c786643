// The automatic update stores a day whole or not at all: a day file with a line that
// does not convert is refused as it is downloaded, one whose store stops part of the
// way leaves nothing of that day, the run says so, and the next run against a good
// server fetches it again and leaves the database as a clean import of every good file
// leaves it.
#include "tests/update/download_fixture.h"
#include "update/day_file_importer.h"
#include "update/tfmstk306.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

const QString kDay = QStringLiteral("20240108.txt");
const QString kImportWarning = QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!");

// Every table's schema and every row, rows in sorted order, each value quoted so
// that its type shows: two databases that hold the same give the same dump.
QStringList dumpOf(Database& db)
{
    QStringList dump;
    QStringList tables;
    auto schema = db.prepare(QStringLiteral("select name, type, sql from sqlite_master order by name"));
    while (schema->step()) {
        dump << schema->text(2);
        if (schema->text(1) == QLatin1String("table")) tables << schema->text(0);
    }
    schema->reset();
    for (const QString& table : tables) {
        QStringList columns;
        auto info = db.prepare(QStringLiteral("select name from pragma_table_info(?1)"));
        info->bind(1, table);
        while (info->step()) columns << QStringLiteral("quote(\"%1\")").arg(info->text(0));
        info->reset();
        QStringList rows;
        auto st =
            db.prepare(QStringLiteral("select %1 from \"%2\"").arg(columns.join(QStringLiteral("||'|'||")), table));
        while (st->step()) rows << table + QLatin1Char(':') + st->text(0);
        st->reset();
        std::sort(rows.begin(), rows.end());
        dump << rows;
    }
    return dump;
}

// Every write of the process past `bytes` fails, as on a full disk: a real write
// failure for the database's files, lifted when the object goes.
class FileSizeLimit {
public:
    FileSizeLimit() { getrlimit(RLIMIT_FSIZE, &saved_); }
    ~FileSizeLimit() { lift(); }
    void impose(rlim_t bytes)
    {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    void lift() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

class WholeDay;

struct WholeDayCase {
    const char* name;
    bool ftp;
    // Bends the server or the machine for the first run.
    std::function<void(WholeDay&)> bend;
    // What the run's one error box says of the day, and a line of its log.
    const char* box;
    const char* logLine;
};

// A day refused as it is downloaded, and a day whose store failed.
const char* const kRefusedDashes = "20240108.txt下載失敗:資料伺服器傳來的日資料檔第 4 行:開盤價「--」不是數字";
const char* const kRefusedCut = "20240108.txt下載失敗:資料伺服器傳來的日資料檔第 5 行:總量「」不是數字";
const char* const kNotStored = "20240108.txt 這一天的資料未存入,下次自動更新時會重新下載並轉檔這一天及其後的檔案。";

void PrintTo(const WholeDayCase& c, std::ostream* os) { *os << c.name; }

class WholeDay : public DownloadTest, public ::testing::WithParamInterface<WholeDayCase> {
public:
    void SetUp() override
    {
        DownloadTest::SetUp();
        if (HasFatalFailure()) return;
        storeIndexDays({"2024-01-02", "2024-01-03", "2024-01-05"});
        // The database before any run, for the clean import to start from.
        fmFnDb->ADOConnection1.exec(QStringLiteral("VACUUM INTO '%1'").arg(dir.file(QStringLiteral("clean.mdb"))));
        before = dumpOf(fmFnDb->ADOConnection1);
        window = open<Tfmstk306>("N29");
        ASSERT_NE(window, nullptr);
    }

    void serveDay(const QByteArray& bytes) { server.addDayFile(kDay, bytes); }
    // The day file as served with one of its lines changed by `change`.
    QByteArray dayWithLine(int index, const std::function<QByteArray(const QByteArray&)>& change)
    {
        QList<QByteArray> lines = files[kDay].split('\n');
        lines[index] = change(lines[index]);
        return lines.join('\n');
    }
    // What a clean import of every good day file newer than the stored days leaves.
    QStringList cleanImport()
    {
        Database clean(dir.file(QStringLiteral("clean.mdb")));
        DayFileImporter importer(clean, nullptr);
        QDir().mkpath(dir.file(QStringLiteral("clean")));
        for (const char* name : {"20240108.txt", "20240201.txt", "20240202.txt"}) {
            const QString path = QStringLiteral("clean/") + QString::fromLatin1(name);
            dir.write(path, files[QString::fromLatin1(name)]);
            importer.importFile(dir.file(path));
        }
        EXPECT_TRUE(importer.finish().isEmpty());
        return dumpOf(clean);
    }
    QStringList memo3() const { return window->Memo3->toPlainText().split('\n', Qt::SkipEmptyParts); }
    QPushButton* site() const { return GetParam().ftp ? window->cmbAuto3 : window->cmbAuto1; }

    Tfmstk306* window = nullptr;
    QStringList before;
    FileSizeLimit fileSize;
    QMetaObject::Connection limitOnImport;
};

const WholeDayCase kCases[] = {
    {"HttpLaterLineWithoutOpen", false,
     [](WholeDay& t) {
         // The fourth line, after the index and one security, has "--" for its open.
         t.serveDay(t.dayWithLine(
             3, [](const QByteArray& l) { return l.left(l.indexOf('#') + 1) + "--" + l.mid(l.indexOf('%')); }));
     },
     kRefusedDashes, kRefusedDashes},
    {"FtpLaterLineWithoutOpen", true,
     [](WholeDay& t) {
         t.serveDay(t.dayWithLine(
             3, [](const QByteArray& l) { return l.left(l.indexOf('#') + 1) + "--" + l.mid(l.indexOf('%')); }));
     },
     kRefusedDashes, kRefusedDashes},
    {"HttpLastLineCutInItsVolume", false,
     [](WholeDay& t) {
         // Cut after the volume's first digit; the line still ends.
         t.serveDay(t.dayWithLine(4, [](const QByteArray& l) { return l.left(l.indexOf(',') + 2) + "\r"; }));
     },
     kRefusedCut, kRefusedCut},
    {"FtpLastLineCutInItsVolume", true,
     [](WholeDay& t) {
         t.serveDay(t.dayWithLine(4, [](const QByteArray& l) { return l.left(l.indexOf(',') + 2) + "\r"; }));
     },
     kRefusedCut, kRefusedCut},
    {"HttpDatabaseWriteFailsMidDay", false,
     [](WholeDay& t) {
         // Once the files are in, no write of the process may pass 4 KB into a file.
         t.limitOnImport =
             QObject::connect(t.window->StatusBar1, &QStatusBar::messageChanged, t.window, [&t](const QString& text) {
                 if (text == kImportWarning) t.fileSize.impose(4096);
             });
     },
     "下次自動更新時會重新下載並轉檔這一天及其後的檔案。", kNotStored},
};

TEST_P(WholeDay, ADayNotStoredWholeIsNotStoredAtAllAndTheNextRunStoresIt)
{
    GetParam().bend(*this);
    site()->click();
    QObject::disconnect(limitOnImport);
    fileSize.lift();

    // Nothing of that day or after it is stored, and the run says so.
    EXPECT_EQ(dumpOf(fmFnDb->ADOConnection1), before);
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
    EXPECT_TRUE(memo3().filter(QStringLiteral("更新完成")).isEmpty()) << memo3().join('|').toStdString();
    const QStringList errors = boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(errors[0].contains(kDay)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QString::fromUtf8(GetParam().box))) << errors[0].toStdString();
    EXPECT_TRUE(memo3().contains(QString::fromUtf8(GetParam().logLine))) << memo3().join('|').toStdString();
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().front(),
                QStringLiteral("whole_day_") + QString::fromLatin1(GetParam().name));

    // A good server: the day is fetched again and the database is a clean import.
    server.addDayFile(kDay, files[kDay]);
    server.setRules("{}");
    server.clearRequests();
    boxes.clear();
    site()->click();
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    if (GetParam().ftp)
        EXPECT_TRUE(server.requests("ftp").contains(QStringLiteral("RETR ") + kDay));
    else
        EXPECT_TRUE(server.requests("http1").contains(QStringLiteral("/stkdata1/202401/") + kDay));
    EXPECT_EQ(dumpOf(fmFnDb->ADOConnection1), cleanImport());
}

INSTANTIATE_TEST_SUITE_P(Faults, WholeDay, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every day is committed and only the last step, copying the write-ahead log into
// the database file, finds no room: nothing is lost, and the run says that the days
// are stored and what is left, not that the conversion failed.
class LastCheckpoint : public WholeDay {};

const WholeDayCase kLastCheckpointCases[] = {
    {"Http", false, nullptr, nullptr, nullptr},
    {"Ftp", true, nullptr, nullptr, nullptr},
};

TEST_P(LastCheckpoint, FindingNoRoomSaysTheDaysAreStoredAndTheFileUntidied)
{
    QStringList statuses;
    recordStatus(window->StatusBar1, &statuses);
    // Once the last day is committed, the database file may grow no more.
    const QString database = fmFnDb->ADOConnection1.path();
    limitOnImport = QObject::connect(window->Memo3, &QPlainTextEdit::textChanged, window, [this, database] {
        if (memo3().contains(QStringLiteral("20240202.txt更新完成...")))
            fileSize.impose(static_cast<rlim_t>(QFileInfo(database).size()));
    });
    site()->click();
    QObject::disconnect(limitOnImport);
    fileSize.lift();

    EXPECT_EQ(dumpOf(fmFnDb->ADOConnection1), cleanImport());
    const QString words = QStringLiteral("這次轉檔的資料都已存入資料庫,並未遺失;但磁碟空間不足,資料庫檔案未能整理,"
                                         "存入的資料仍暫存在記錄檔 stock2002.db-wal 中。請清出磁碟空間,"
                                         "程式會在之後寫入資料庫或結束時再整理。");
    EXPECT_EQ(boxes.texts(messages::Kind::Warning), QStringList({words})) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(memo3().contains(words)) << memo3().join('|').toStdString();
    for (const char* name : {"20240108.txt", "20240201.txt", "20240202.txt"})
        EXPECT_TRUE(memo3().contains(QString::fromLatin1(name) + QStringLiteral("更新完成..."))) << name;
    EXPECT_EQ(statuses.last(), QStringLiteral("資料已存入,但資料庫檔案未能整理!"));
    const QStringList said = boxes.texts() + memo3() + statuses;
    EXPECT_TRUE(said.filter(QStringLiteral("轉檔失敗")).isEmpty()) << said.join('|').toStdString();
    EXPECT_TRUE(said.filter(QStringLiteral("作業中止")).isEmpty()) << said.join('|').toStdString();
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(window->parentWidget(), boxes.shown().front(),
                QStringLiteral("last_checkpoint_") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(NoRoom, LastCheckpoint, ::testing::ValuesIn(kLastCheckpointCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
