// A day file with a line that does not convert is no whole day: 手動下載資料 refuses
// it in words, as 自動更新資料 does, and keeps nothing of it. A copy that reached
// the day-file folder all the same is stored by 手動轉檔 in part, and its words say
// that 自動更新資料 counts the day as stored and how to complete it; done as they
// say, the day is whole.
#include "platform/date_field.h"
#include "tests/update/download_fixture.h"
#include "update/day_file_importer.h"
#include "update/tfmstk305.h"
#include "update/tfmstk306.h"
#include "update/tfmstk308.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kDay = QStringLiteral("20240108.txt");
const QStringList kCodes{"1000", "1101", "1102", "1103"};

class DayInPart : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(DayFileGenerator(3).codes(), kCodes);
        ASSERT_TRUE(QFile::copy(QString::fromLatin1(kDatabaseFile), QStringLiteral("clean.db")));
        storeIndexDays({"2024-01-02", "2024-01-03", "2024-01-05"});
        // The fourth line, 1102's, has "--" for its open; the index and 1101 come before it.
        QList<QByteArray> lines = files[kDay].split('\n');
        ASSERT_TRUE(lines[3].startsWith("1102#"));
        lines[3] = lines[3].left(lines[3].indexOf('#') + 1) + "--" + lines[3].mid(lines[3].indexOf('%'));
        broken = lines.join('\n');
    }

    // Lists January 2024 from a site in 手動下載資料 and downloads the day.
    QStringList downloadTheDay(bool ftp)
    {
        auto* window = open<Tfmstk305>("N38");
        window->cmbYY->setEditText(QStringLiteral("2024"));
        window->cmbMM->setEditText(QStringLiteral("01"));
        (ftp ? window->btnConnect : window->Button1)->click();
        if (window->vaSpread2Grid.cell(2, 5) != kDay) return {QStringLiteral("<not listed>")};
        window->vaSpread2Grid.setCheckCell(1, 5, true);
        window->btnHttp->click();
        const QStringList log = window->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
        window->parentWidget()->close();
        return log;
    }
    // Converts the day in 手動轉檔.
    void convertTheDay()
    {
        auto* window = open<Tfmstk308>("K1");
        window->dtDate1->setDate(QDate(2024, 1, 8));
        window->dtDate2->setDate(QDate(2024, 1, 8));
        window->Button1->click();
        window->Button4->click();
        window->Button2->click();
    }
    // Every row of the day in the tables of the day file's securities.
    static QStringList rowsOfTheDay(Database& db)
    {
        QStringList rows;
        for (const QString& code : kCodes) {
            if (!db.tableExists(code)) continue;
            auto st = db.prepare(
                QStringLiteral(
                    "select quote(日期) || quote(開盤價) || quote(收盤價) || quote(最高價) || quote(最低價) || "
                    "quote(總量) || quote(週別) || quote(月別) from \"%1\" where 日期='2024-01-08'")
                    .arg(code));
            while (st->step()) rows << code + QLatin1Char(':') + st->text(0);
            st->reset();
        }
        return rows;
    }

    QByteArray broken;
};

TEST_F(DayInPart, NeitherDownloadKeepsItAndADayStoredInPartIsCompletedAsTheWordsSay)
{
    // 手動下載資料 refuses the day as 自動更新資料 does, over HTTP and FTP: not "已下載",
    // nothing in the day-file folder.
    server.addDayFile(kDay, broken);
    const QString refused = kDay + QStringLiteral(" 下載失敗:資料伺服器傳來的日資料檔第 4 行:開盤價「--」不是數字");
    for (const bool ftp : {false, true}) {
        SCOPED_TRACE(ftp ? "FTP" : "HTTP");
        boxes.clear();
        EXPECT_EQ(downloadTheDay(ftp), QStringList({refused}));
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Warning);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("下載未完成!\n") + refused);
        EXPECT_TRUE(dayFolder().isEmpty()) << dayFolder().join(',').toStdString();
    }

    // A copy in the folder all the same: 手動轉檔 stores the lines before the bad one,
    // and says what 自動更新資料 will make of the day and how to complete it.
    dir.write(QStringLiteral("Doc3/") + kDay, broken);
    boxes.clear();
    convertTheDay();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts()[0],
              QStringLiteral("Doc3/20240108.txt 第 4 行:開盤價「--」不是數字\n"
                             "2024/01/08 只存入了第 4 行之前的 2 檔證券,這一天的資料只存入一部分,並不完整。\n"
                             "這一天的加權指數(代號 1000)已存入,自動更新資料以加權指數的日子記下資料庫已有哪些日子,"
                             "會把這一天算作已存入,不會再下載或轉檔它。\n"
                             "要補齊這一天,請修正這個日資料檔,或以「手動下載資料」重新下載這一天,再以「手動轉檔」"
                             "轉檔這一天。"));
    frm000->setGeometry(0, 0, 1280, 1024);
    keepWithBox(frm000, boxes.shown().front(), QStringLiteral("manual_conversion_day_in_part_words"));

    // 自動更新資料 counts the day as stored, as the words say: it stores the later days
    // and leaves the day in part.
    boxes.clear();
    auto* update = open<Tfmstk306>("N29");
    update->cmbAuto1->click();
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    EXPECT_EQ(indexDays(),
              QStringList({"2024-01-02", "2024-01-03", "2024-01-05", "2024-01-08", "2024-02-01", "2024-02-02"}));
    const QStringList inPart = rowsOfTheDay(fmFnDb->ADOConnection1);
    EXPECT_EQ(inPart.size(), 2) << inPart.join('|').toStdString();
    update->parentWidget()->close();

    // Done as the words say: the day downloaded again from a good server and converted.
    server.addDayFile(kDay, files[kDay]);
    boxes.clear();
    EXPECT_EQ(downloadTheDay(false), QStringList({kDay + QStringLiteral(" 已下載...")}));
    EXPECT_EQ(boxes.texts(), QStringList({"下載完成!"}));
    boxes.clear();
    convertTheDay();
    EXPECT_EQ(boxes.texts(), QStringList({"轉檔完成!"}));
    Database clean(QStringLiteral("clean.db"));
    {
        DayFileImporter importer(clean, nullptr);
        importer.importFile(QStringLiteral("Doc3/") + kDay);
        EXPECT_TRUE(importer.finish().isEmpty());
    }
    const QStringList whole = rowsOfTheDay(clean);
    EXPECT_EQ(whole.size(), 4) << whole.join('|').toStdString();
    EXPECT_EQ(rowsOfTheDay(fmFnDb->ADOConnection1), whole);
}

}  // namespace
