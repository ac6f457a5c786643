// A security whose code the day files write in one letter case on some days and in
// another on others ("0050A", "0050a": one table, as the store names tables) is the
// same security on every day it trades: 自動更新資料 and 手動轉檔 store each of its
// days into its one table, under the name that table already has, with one `證券別`
// row and no line logged as failed.
#include "platform/date_field.h"
#include "tests/update/day_file_generator.h"
#include "tests/update/download_fixture.h"
#include "update/tfmstk306.h"
#include "update/tfmstk308.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The days from 2024/01/08 on, each with a line of the security in its spelling, and
// the close it carries that day.
struct SpelledDay {
    const char* file;
    const char* iso;
    const char* code;
    const char* close;
};
const SpelledDay kSpelledDays[] = {
    {"20240108.txt", "2024-01-08", "0050A", "40.5"},
    {"20240201.txt", "2024-02-01", "0050a", "41.5"},
    {"20240202.txt", "2024-02-02", "0050A", "42.5"},
};

enum class Road { HttpUpdate, FtpUpdate, ManualConversion };

struct SpellingCase {
    const char* name;
    Road road;
    // The security as the database knows it before the run, in its own spelling; or
    // nullptr for a security the run meets first.
    const char* known;
    const char* stored;  // the code its table and its `證券別` row carry afterwards
};

void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.name; }

class CodeSpelling : public DownloadTest, public ::testing::WithParamInterface<SpellingCase> {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        if (HasFatalFailure()) return;
        storeIndexDays({"2024-01-02", "2024-01-03", "2024-01-05"});
        for (const SpelledDay& d : kSpelledDays) {
            const QString name = QString::fromLatin1(d.file);
            files[name] +=
                QByteArray(d.code) + "#40%" + d.close + "^43&39,1000*" + toBig5(QStringLiteral("元大台灣50")) + "!\r\n";
            server.addDayFile(name, files[name]);
        }
    }

    // The names a query lists for a code in any letter case, joined.
    QString namesOf(const char* sql, const QString& key)
    {
        auto st = fmFnDb->ADOConnection1.prepare(QString::fromUtf8(sql));
        st->bind(1, key);
        st->step();
        const QString names = st->text(0);
        st->reset();
        return names;
    }
    QStringList daysOf(const QString& table)
    {
        auto st = fmFnDb->ADOConnection1.prepare(
            QStringLiteral("select 日期 || ' ' || 收盤價 from \"%1\" order by 日期").arg(table));
        QStringList days;
        while (st->step()) days << st->text(0);
        st->reset();
        return days;
    }
};

TEST_P(CodeSpelling, EveryDayOfTheSecurityIsStoredInItsOneTable)
{
    const SpellingCase& c = GetParam();
    if (c.known) {
        const QString known = QString::fromLatin1(c.known);
        stocktable::create(fmFnDb->ADOConnection1, known);
        fmFnDb->ADOConnection1.exec(QStringLiteral("insert into 證券別 values('%1', '元大台灣50', '3')").arg(known));
    }
    QPlainTextEdit* log = nullptr;
    switch (c.road) {
    case Road::HttpUpdate:
    case Road::FtpUpdate: {
        auto* window = open<Tfmstk306>("N29");
        ASSERT_NE(window, nullptr);
        (c.road == Road::FtpUpdate ? window->cmbAuto3 : window->cmbAuto1)->click();
        EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
        log = window->Memo4;
        break;
    }
    case Road::ManualConversion: {
        for (const SpelledDay& d : kSpelledDays)
            dir.write(QStringLiteral("Doc3/") + QString::fromLatin1(d.file), files[QString::fromLatin1(d.file)]);
        auto* window = open<Tfmstk308>("K1");
        ASSERT_NE(window, nullptr);
        window->dtDate1->setDate(QDate(2024, 1, 8));
        window->dtDate2->setDate(QDate(2024, 2, 2));
        window->Button1->click();
        ASSERT_EQ(window->vaSpread1Grid.maxRows(), 3);
        window->Button4->click();
        window->Button2->click();
        EXPECT_EQ(boxes.texts(), QStringList({"轉檔完成!"}));
        log = window->Memo4;
        break;
    }
    }
    EXPECT_FALSE(log->toPlainText().contains(QStringLiteral("轉檔錯誤"))) << log->toPlainText().toStdString();

    const QString stored = QString::fromLatin1(c.stored);
    EXPECT_EQ(namesOf("select group_concat(name) from sqlite_master where type='table' and lower(name)=?1",
                      QStringLiteral("0050a")),
              stored);
    EXPECT_EQ(namesOf("select group_concat(證券編號) from 證券別 where lower(證券編號)=?1", QStringLiteral("0050a")),
              stored);
    QStringList expected;
    for (const SpelledDay& d : kSpelledDays)
        expected << QString::fromLatin1(d.iso) + QLatin1Char(' ') + QString::fromLatin1(d.close);
    EXPECT_EQ(daysOf(stored), expected);
    EXPECT_EQ(indexDays(),
              QStringList({"2024-01-02", "2024-01-03", "2024-01-05", "2024-01-08", "2024-02-01", "2024-02-02"}));
}

const SpellingCase kSpellingCases[] = {
    {"HttpUpdateOfANewSecurity", Road::HttpUpdate, nullptr, "0050A"},
    {"FtpUpdateOfANewSecurity", Road::FtpUpdate, nullptr, "0050A"},
    {"ManualConversionOfANewSecurity", Road::ManualConversion, nullptr, "0050A"},
    {"HttpUpdateOfAKnownSecurity", Road::HttpUpdate, "0050a", "0050a"},
    {"ManualConversionOfAKnownSecurity", Road::ManualConversion, "0050a", "0050a"},
};

INSTANTIATE_TEST_SUITE_P(Roads, CodeSpelling, ::testing::ValuesIn(kSpellingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
