#include "platform/controls.h"
#include "platform/date_field.h"
#include "tests/support/screenshots.h"
#include "tests/support/typing.h"
#include "tests/update/box_picture.h"
#include "tests/update/day_file_generator.h"
#include "tests/update/window_fixture.h"
#include "update/tfmstk308.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

class ManualConversion : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = new Tfmstk308;
        window->setOpenFlag(&fmstk998->ToolWindowOpenFlag.Tfmstk308);
        window->resize(600, 480);
        window->show();
    }
    void TearDown() override
    {
        delete window;
        WindowTest::TearDown();
    }
    void writeDay(const char* name, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines) bytes += toBig5(l) + "\r\n";
        dir.write(QStringLiteral("Doc3/") + QString::fromLatin1(name), bytes);
    }
    void setRange(QDate from, QDate to)
    {
        window->dtDate1->setDate(from);
        window->dtDate2->setDate(to);
    }
    QStringList listed() const
    {
        QStringList names;
        for (int r = 1; r <= window->vaSpread1Grid.maxRows(); ++r) names << window->vaSpread1Grid.cell(2, r);
        return names;
    }
    void tick(const QString& base)
    {
        for (int r = 1; r <= window->vaSpread1Grid.maxRows(); ++r)
            if (window->vaSpread1Grid.cell(2, r) == base) window->vaSpread1Grid.setCheckCell(1, r, true);
    }
    // Types into a date field as a user does: all of it selected, then the text over
    // it, or the selection deleted when there is no text.
    static void typeDate(QWidget* field, const QString& text)
    {
        QWidget* keys = field->focusProxy() ? field->focusProxy() : field;
        keys->setFocus();
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(keys, Qt::Key_Backspace);
        typeText(keys, text);
    }
    // What the field shows.
    static QString shown(QWidget* field) { return field->findChild<QLineEdit*>()->text(); }
    void writeThreeDays()
    {
        writeDay("20020502.txt", {"2002/05/02#18$5", "1000#5%6^7&5,99*加權指數!", "1101#1%2^3&1,10*台泥!"});
        writeDay("20020503.txt",
                 {"2002/05/03#18$5", "1000#6%7^8&6,99*加權指數!", "1101#2%3^4&2,20*台泥!", "1102#5%5^5&5,50*亞泥!"});
        writeDay("20020506.txt", {"2002/05/06#19$5", "1000#7%8^9&7,99*加權指數!", "1101#3%4^5&3,30*台灣水泥!",
                                  "2330#0%0^0&0,0*台積電!"});
        writeDay("notadate.txt", {"2002/05/06#19$5"});
    }

    Tfmstk308* window = nullptr;
};

TEST_F(ManualConversion, HasItsCaptionControlsAndDefaults)
{
    EXPECT_EQ(window->windowTitle(), "收盤資料手動更新");
    EXPECT_EQ(window->Button1->text(), "載入檔案");
    EXPECT_EQ(window->Button2->text(), "轉檔");
    EXPECT_EQ(window->Button4->text(), "全選");
    EXPECT_EQ(window->Button6->text(), "取消");
    EXPECT_EQ(window->rdsStkTypeUpdate->title(), "是否更新證券名稱");
    EXPECT_EQ(window->rdsStkTypeUpdate->itemIndex(), 1);
    EXPECT_EQ(window->rdsStkTypeUpdate->itemText(1), "No");
    EXPECT_TRUE(window->Memo2->isReadOnly());
    window->activate();
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk308);
    window->close();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk308);
}

TEST_F(ManualConversion, ListsTheDayFilesBetweenTheDatesInclusive)
{
    writeThreeDays();
    dir.write(QStringLiteral("Doc3/20020507.csv"), "x");
    struct Case {
        QDate from, to;
        QStringList expected;
    };
    for (const Case& c :
         {Case{QDate(2002, 5, 3), QDate(2002, 5, 6), {"20020503", "20020506"}},
          Case{QDate(2002, 5, 3), QDate(2002, 5, 3), {"20020503"}}, Case{QDate(2002, 5, 6), QDate(2002, 5, 2), {}},
          Case{QDate(2002, 1, 1), QDate(2002, 12, 31), {"20020502", "20020503", "20020506", "20020507"}}}) {
        setRange(c.from, c.to);
        window->Button1->click();
        EXPECT_EQ(listed(), c.expected) << c.from.toString().toStdString();
    }
    window->Button4->click();
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(window->vaSpread1Grid.cell(1, r), "1");
    window->Button6->click();
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(window->vaSpread1Grid.cell(1, r), "0");
}

// A date typed over the whole field is read whole, the year included (the README's
// first import types dates that may lie in another year than today's), or refused
// in words; a range without a day file says so.
TEST_F(ManualConversion, ATypedDateIsReadWholeOrRefusedInWords)
{
    for (const char* name : {"20021103.txt", "20021208.txt", "20031208.txt"})
        dir.write(QStringLiteral("Doc3/") + QString::fromLatin1(name), "x");
    struct Case {
        bool typedIntoLast;  // 迄 typed, 起 set; else the other way round
        QString typed;
        QDate other;
        QStringList listed;  // the listing when the typed date is taken
        QString box;         // the words of the one box, or empty for none
    };
    const QDate anyDay(2002, 7, 1);
    const Case cases[] = {
        {false, "2002/12/08", QDate(2002, 12, 31), {"20021208"}, {}},
        {true, "2002/12/08", QDate(2002, 1, 1), {"20021103", "20021208"}, {}},
        {false, "2002/11/3", QDate(2002, 11, 30), {"20021103"}, {}},
        {false, "２００２／１２／０８", QDate(2002, 12, 31), {"20021208"}, {}},
        {true, "２００３/１２/０８", QDate(2002, 1, 1), {"20021103", "20021208", "20031208"}, {}},
        {true, "2003-12-08", QDate(2002, 1, 1), {"20021103", "20021208", "20031208"}, {}},
        {false, "2002/06/01", QDate(2002, 6, 30), {}, "Doc3」資料夾中沒有 2002/06/01 至 2002/06/30 之間的日資料檔"},
        {false, "2002/12/31", QDate(2002, 12, 1), {}, "起日 2002/12/31 晚於迄日 2002/12/01"},
        {true, "2002/13/01", anyDay, {}, "「迄」欄的「2002/13/01」不是有效的日期"},
        {true, "2002/12", anyDay, {}, "「迄」欄的「2002/12」不是有效的日期"},
        {false, "20021208", anyDay, {}, "「起」欄的「20021208」不是有效的日期"},
        {false, "", anyDay, {}, "「起」欄的「」不是有效的日期"},
        {false, "2002/02/30", anyDay, {}, "「起」欄的「2002/02/30」不是有效的日期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.clear();
        // A listing of another range first: a refused date leaves it as it was.
        setRange(QDate(2003, 12, 1), QDate(2003, 12, 31));
        window->Button1->click();
        ASSERT_EQ(listed(), QStringList({"20031208"}));
        QWidget* typedField = c.typedIntoLast ? static_cast<QWidget*>(window->dtDate2) : window->dtDate1;
        (c.typedIntoLast ? window->dtDate1 : window->dtDate2)->setDate(c.other);
        typeDate(typedField, c.typed);
        EXPECT_EQ(shown(typedField).toStdString(), c.typed.toStdString());
        window->Button1->click();
        const bool refused = c.box.contains(QStringLiteral("不是有效的日期"));
        EXPECT_EQ(listed().join(',').toStdString(),
                  (refused ? QStringList({"20031208"}) : c.listed).join(',').toStdString());
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Warning);
            EXPECT_TRUE(boxes.shown()[0].text.contains(c.box)) << boxes.shown()[0].text.toStdString();
        }
    }
    window->resize(1280, 1024);
    keepWithBox(window, boxes.shown().at(0), QStringLiteral("manual_conversion_typed_date_refused"));
}

TEST_F(ManualConversion, ConvertsTheTickedFilesEndToEnd)
{
    writeThreeDays();
    setRange(QDate(2002, 5, 1), QDate(2002, 5, 31));
    window->Button1->click();
    tick(QStringLiteral("20020503"));
    tick(QStringLiteral("20020506"));
    window->Button2->click();

    EXPECT_EQ(boxes.texts(), QStringList({"轉檔完成!"}));
    EXPECT_EQ(window->StatusBar1->currentMessage(), "轉檔完成!");
    EXPECT_EQ(window->Memo4->toPlainText(), "正在轉換 2002/05/03 收盤資料 ...\n正在轉換 2002/05/06 收盤資料 ...");
    // the last file's stored lines
    EXPECT_EQ(window->Memo2->toPlainText(), "1000#7%8^9&7,99*加權指數!\n1101#3%4^5&3,30*台灣水泥!");
    // The last line did not trade; the bar still ends full.
    EXPECT_EQ(window->PBar1->maximum(), 4);
    EXPECT_EQ(window->PBar1->value(), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1102\"")), 1);
    EXPECT_FALSE(tableExists(QStringLiteral("2330")));
    EXPECT_TRUE(window->Button2->isEnabled());

    // Converting again stores the days again: one row per security and day.
    window->Button2->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 2);
    EXPECT_EQ(window->Memo4->toPlainText().count(QStringLiteral("正在轉換")), 4);  // never cleared
    auto name = fmFnDb->ADOConnection1.prepare(QStringLiteral("select 證券名稱 from 證券別 where 證券編號='1101'"));
    ASSERT_TRUE(name->step());
    EXPECT_EQ(name->text(0), "台泥");
    name->reset();

    // With "Yes" the names of the files are taken.
    window->rdsStkTypeUpdate->setItemIndex(0);
    window->Button2->click();
    ASSERT_TRUE(name->step());
    EXPECT_EQ(name->text(0), "台灣水泥");
    name->reset();
}

// The first import of the README: the last security of the last file did not
// trade that day, and the bar ends full all the same.
TEST_F(ManualConversion, TheShippedFilesEndWithAFullProgressBar)
{
    for (const char* name : {"20261127.txt", "20261130.txt", "20261201.txt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVIA_DATA_DIR "/Doc3/") + QString::fromLatin1(name),
                                dir.file(QStringLiteral("Doc3/") + QString::fromLatin1(name))));
    setRange(QDate(2026, 11, 27), QDate(2026, 12, 1));
    window->Button1->click();
    ASSERT_EQ(listed().size(), 3);
    window->Button4->click();
    window->Button2->click();
    EXPECT_EQ(boxes.texts(), QStringList({"轉檔完成!"}));
    EXPECT_EQ(window->PBar1->maximum(), 7);
    EXPECT_EQ(window->PBar1->value(), 7);
    EXPECT_EQ(window->PBar1->text(), QStringLiteral("100%"));
}

// A day file with no line at all, or its header alone, holds no day: the run ends
// saying so, never "轉檔完成!", and the bar stands still rather than moving on as
// a bar of no length does.
TEST_F(ManualConversion, AnEmptyOrHeaderOnlyDayFileIsNoDayAndTheBarStandsStill)
{
    writeDay("20020503.txt", {"2002/05/03#18$5"});
    setRange(QDate(2002, 5, 3), QDate(2002, 5, 3));
    window->Button1->click();
    window->Button4->click();
    window->Button2->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("20020503.txt 檔案中沒有任何一天的資料:只有表頭")))
        << boxes.texts()[0].toStdString();
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉檔完成!")));

    boxes.clear();
    dir.write(QStringLiteral("Doc3/20020502.txt"), QByteArray());
    setRange(QDate(2002, 5, 2), QDate(2002, 5, 2));
    window->Button1->click();
    window->Button4->click();
    window->Button2->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("20020502.txt 檔案中沒有任何一天的資料:檔案是空的")))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("20020502.txt 轉檔失敗,作業中止!"));
    EXPECT_LT(window->PBar1->minimum(), window->PBar1->maximum());
    // The bar as drawn now and a while later: a busy bar would have moved.
    const QImage before = window->PBar1->grab().toImage();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(window->PBar1->grab().toImage(), before);
    keepPicture(window, QStringLiteral("manual_conversion_empty_file"));
}

// A day file naming a security on two lines is refused, the box naming both lines
// and the code, and no later line of it is stored. A day without the weighted
// index's price is stored for its stocks, and the box says that the update, which
// counts the days stored by the index, still finds it missing.
TEST_F(ManualConversion, ASecurityNamedTwiceOrADayWithoutTheIndexIsSaidInTheBox)
{
    struct Case {
        const char* name;
        QStringList lines;
        messages::Kind kind;
        QString words;
        qint64 close1101;  // the close stored for "1101" that day: one row, of the first line
    };
    const Case cases[] = {
        {"20020603.txt",
         {"2002/06/03#22$6", "1000#6%7^8&6,99*加權指數!", "1101#2%3^4&2,20*台泥!", "1102#5%5^5&5,50*亞泥!",
          "1101#9%9^9&9,90*台泥!"},
         messages::Kind::Error,
         "Doc3/20020603.txt 第 3 行與第 5 行都是代號「1101」的資料,一個日資料檔中每檔證券只能有一行\n"
         "2002/06/03 只存入了第 5 行之前的 3 檔證券,這一天的資料只存入一部分,並不完整。",
         3},
        {"20020604.txt",
         {"2002/06/04#22$6", "1101#2%3^4&2,20*台泥!", "1101#0%0^0&0,0*台泥!"},
         messages::Kind::Error,
         "Doc3/20020604.txt 第 2 行與第 3 行都是代號「1101」的資料",
         3},
        {"20020605.txt",
         {"2002/06/05#22$6", "1101#2%4^4&2,20*台泥!", "1102#5%5^5&5,50*亞泥!"},
         messages::Kind::Warning,
         "轉檔完成!\n2002/06/05 的日資料檔沒有加權指數(代號 1000)這一天的價格,而自動更新以加權指數的日子記下資料庫"
         "已有哪些日子,這些日子的個股已存入,自動更新卻不會把這些日子算作已存入。",
         4},
        {"20020606.txt",
         {"2002/06/06#22$6", "1000#0%0^0&0,0*加權指數!", "1101#2%5^5&2,20*台泥!"},
         messages::Kind::Warning,
         "轉檔完成!\n2002/06/06 的日資料檔沒有加權指數",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        writeDay(c.name, c.lines);
        const QDate day = QDate::fromString(QString::fromLatin1(c.name).left(8), QStringLiteral("yyyyMMdd"));
        setRange(day, day);
        window->Button1->click();
        window->Button4->click();
        window->Button2->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.shown()[0].kind, c.kind);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(c.words)) << boxes.shown()[0].text.toStdString();
        const QString iso = day.toString(Qt::ISODate);
        EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\" where 日期='%1'").arg(iso)), 1);
        EXPECT_EQ(count(QStringLiteral("select 收盤價 from \"1101\" where 日期='%1'").arg(iso)), c.close1101);
        if (c.kind == messages::Kind::Warning) {
            window->resize(1280, 1024);
            keepWithBox(window, boxes.shown()[0], QStringLiteral("manual_conversion_day_without_index"));
        }
    }
}

// "轉檔" with no file listed, or none ticked, stores nothing and says so, never
// "轉檔完成!" as though a day had been stored.
TEST_F(ManualConversion, NothingListedOrTickedConvertsNothingAndSaysSo)
{
    writeThreeDays();
    struct Case {
        QDate from, to;
        QString words;
    };
    for (const Case& c : {Case{QDate(2002, 5, 1), QDate(2002, 5, 31), "沒有勾選任何日資料檔,沒有轉檔"},
                          Case{QDate(2002, 6, 1), QDate(2002, 6, 30), "清單中沒有日資料檔,沒有轉檔"}}) {
        SCOPED_TRACE(c.words.toStdString());
        setRange(c.from, c.to);
        window->Button1->click();
        boxes.clear();
        window->Button2->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Warning);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(c.words)) << boxes.shown()[0].text.toStdString();
        EXPECT_NE(window->StatusBar1->currentMessage(), QStringLiteral("轉檔完成!"));
        EXPECT_TRUE(window->Memo4->toPlainText().isEmpty());
        EXPECT_FALSE(tableExists(QStringLiteral("1101")));
    }
    window->resize(1280, 1024);
    keepWithBox(window, boxes.shown().at(0), QStringLiteral("manual_conversion_nothing_listed"));
}

// After a run, each 載入檔案 starts from a clear status line and an empty bar,
// whether it lists files, finds none or refuses a date: "轉檔完成!" and a full bar
// never stand beside a list they do not speak of.
TEST_F(ManualConversion, ANewListingStartsFromAClearStatus)
{
    writeThreeDays();
    const struct {
        const char* name;
        QDate from, to;
        const char* typedFirst;  // typed over 起, when not empty
        int rows;
    } cases[] = {
        {"files listed", QDate(2002, 5, 2), QDate(2002, 5, 3), "", 2},
        {"no file", QDate(2002, 6, 1), QDate(2002, 6, 30), "", 0},
        {"first after last", QDate(2002, 5, 6), QDate(2002, 5, 2), "", 0},
        {"a refused date", QDate(2002, 5, 2), QDate(2002, 5, 3), "2002/13/01", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRange(QDate(2002, 5, 2), QDate(2002, 5, 2));
        window->Button1->click();
        window->Button4->click();
        window->Button2->click();
        ASSERT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("轉檔完成!"));
        ASSERT_EQ(window->PBar1->text(), QStringLiteral("100%"));
        const QImage fullBar = window->PBar1->grab().toImage();

        boxes.clear();
        setRange(c.from, c.to);
        if (*c.typedFirst != 0) typeDate(window->dtDate1, QString::fromLatin1(c.typedFirst));
        window->Button1->click();
        EXPECT_EQ(window->vaSpread1Grid.maxRows(), c.rows);
        EXPECT_EQ(boxes.shown().size(), c.rows == 2 ? 0u : 1u) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(window->StatusBar1->currentMessage().isEmpty())
            << window->StatusBar1->currentMessage().toStdString();
        EXPECT_TRUE(window->PBar1->text().isEmpty()) << window->PBar1->text().toStdString();
        EXPECT_LT(window->PBar1->value(), window->PBar1->minimum());
        EXPECT_NE(window->PBar1->grab().toImage(), fullBar);
    }
    window->resize(1280, 1024);
    keepWithBox(window, boxes.shown().at(0), QStringLiteral("manual_conversion_listing_after_a_run"));
}

TEST_F(ManualConversion, AFailedNameUpdateShowsItsBoxOncePerRun)
{
    writeThreeDays();
    fmFnDb->ADOConnection1.exec(
        QStringLiteral("create trigger noRename before update on 證券別 begin select raise(abort, 'locked'); end"));
    setRange(QDate(2002, 5, 1), QDate(2002, 5, 31));
    window->Button1->click();
    window->Button4->click();
    window->rdsStkTypeUpdate->setItemIndex(0);
    window->Button2->click();
    EXPECT_EQ(boxes.texts(), QStringList({"證券名稱更新錯誤!", "轉檔完成!"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 3);
}

TEST_F(ManualConversion, AFileThatFailsEndsTheRunAndKeepsWhatWasStored)
{
    writeThreeDays();
    writeDay("20020504.txt", {"2002/05/04#18$5", "1101#1%2^3&1,10*台泥!", "1102#x%2^3&1,10*亞泥!"});
    dir.write(QStringLiteral("Doc3/20020505.csv"), "x");  // listed, but its ".txt" does not exist
    setRange(QDate(2002, 5, 1), QDate(2002, 5, 31));
    window->Button1->click();
    ASSERT_EQ(listed(), QStringList({"20020502", "20020503", "20020504", "20020505", "20020506"}));
    window->Button4->click();
    window->Button2->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Error);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("20020504.txt 第 3 行:開盤價「x」不是數字")))
        << boxes.shown()[0].text.toStdString();
    // The line before the failure stays stored, and the box says the day is not whole.
    EXPECT_TRUE(boxes.shown()[0].text.contains(
        QStringLiteral("2002/05/04 只存入了第 3 行之前的 1 檔證券,這一天的資料只存入一部分,並不完整。")))
        << boxes.shown()[0].text.toStdString();
    window->resize(1280, 1024);
    keepWithBox(window, boxes.shown()[0], QStringLiteral("manual_conversion_day_in_part"));
    // The run says where it stopped, and no longer that it is converting.
    EXPECT_TRUE(window->Memo4->toPlainText().endsWith(QStringLiteral("20020504.txt 轉檔失敗,作業中止!")));
    EXPECT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("20020504.txt 轉檔失敗,作業中止!"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 3);  // 05/02, 05/03 and 05/04
    EXPECT_FALSE(tableExists(QStringLiteral("2330")));
    EXPECT_TRUE(window->Button2->isEnabled());

    boxes.clear();
    window->Button6->click();
    tick(QStringLiteral("20020505"));
    window->Button2->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("20020505.txt")));
}

}  // namespace
