/*
 * These tests drive the TfrmDbTrans maintenance window, which SetUp creates and shows and TearDown
 * deletes. Its buttons are exercised one by one. Button1 copies index days from AllStk into
 * AllStk1 with the week and month taken from table "2002". Button3 stores the grid's rows, while
 * Button8 adds the week and month columns to the listed codes and Button9 converts every day file
 * in Doc3. Results are read from the recorded boxes, from row counts taken through count(), and
 * from the window's memos, label and progress bar. The choice in rdsList1 decides whether a
 * repeated import inserts the same days again or replaces them.
 */
#include "platform/controls.h"
#include "tests/support/screenshots.h"
#include "tests/update/day_file_generator.h"
#include "tests/update/window_fixture.h"
#include "update/maintenance_conversion.h"
#include "update/tfrm_db_trans.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

class MaintenanceWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Creating the window makes frmDbTrans point at it, as the first test checks.
        window = new TfrmDbTrans;
        window->show();
    }
    void TearDown() override
    {
        // Closing only hides the window, so it has to be deleted here.
        delete window;
        WindowTest::TearDown();
    }
    void setRow(int row, const QStringList& cells)
    {
        // Grid columns and rows start at 1, so cells[0] lands in column 1. Row 1 holds the date,
        // week and month, and the securities begin at row 3.
        for (int c = 0; c < cells.size(); ++c) window->vaSpread1Grid.setCell(c + 1, row, cells[c]);
    }

    TfrmDbTrans* window = nullptr;
};

TEST_F(MaintenanceWindow, IsATopLevelWindowThatHidesWhenClosed)
{
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), "frmDbTrans");
    EXPECT_EQ(window->size(), QSize(828, 525));
    EXPECT_EQ(window->rdsList1->itemIndex(), 1);
    EXPECT_EQ(window->rdsList1->itemText(0), "檢查資枓並更新");
    EXPECT_EQ(window->rdsList1->itemText(1), "直接更新");
    EXPECT_EQ(window->cmbList1->count(), 48);
    // The global still names this same object after close, which confirms that closing neither
    // deletes nor replaces it.
    EXPECT_EQ(frmDbTrans, window);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(frmDbTrans, window);
}

TEST_F(MaintenanceWindow, IndexConversionCopiesTheCalendarsDays)
{
    // Without any day of the index there is nothing to copy, and the window says where the days come from.
    window->Button1->click();
    // AllStk starts empty here, so the click only reports that there is no day to copy and AllStk1
    // stays empty.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("資料表AllStk沒有加權指數的資料,沒有可轉檔的日期!\n"
                                                        "請先在表格填入代號WEIGT的列,按「收盤價轉檔」存入AllStk。")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1")), 0);
    boxes.clear();
    // Table "2002" has two days but AllStk has one, so exactly one day is copied. The count
    // follows the days in AllStk, and its week 18 and month 5 come from "2002".
    fmFnDb->ADOConnection1.exec(QStringLiteral(
        "insert into \"2002\" (日期, 開盤價, 收盤價, 最高價, 最低價, 總量, 週別, 月別) values"
        " ('2002-05-03', 20, 21, 21, 20, 9, 18, 5), ('2002-05-06', 20, 21, 21, 20, 9, 19, 5);"
        "insert into AllStk (日期, 開盤價, 收盤價, 最高價, 最低價, 總量) values ('2002-05-03', 1, 2, 3, 1, 9)"));
    window->Button1->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("轉換完成!已將1天的加權指數資料轉入AllStk1。")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1 where 日期='2002-05-03' and 週別=18 and 月別=5")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1")), 1);
}

// Days whose numbers are no finite numbers are not copied; the message counts the
// days stored and names the ones left out.
TEST_F(MaintenanceWindow, IndexConversionNamesTheDaysItLeavesOut)
{
    // The three bad days fail in different ways: a text open price, a volume too large to be
    // finite, and a null close.
    fmFnDb->ADOConnection1.exec(QStringLiteral(
        "insert into \"2002\" (日期, 週別, 月別) values ('2002-05-02', 18, 5), ('2002-05-03', 18, 5),"
        " ('2002-05-06', 19, 5), ('2002-05-07', 19, 5);"
        "insert into AllStk (日期, 開盤價, 收盤價, 最高價, 最低價, 總量) values ('2002-05-02', 1, 2, 3, 1, 9),"
        " ('2002-05-03', 'abc', 2, 3, 1, 9), ('2002-05-06', 1, 2, 3, 1, '1e400'), ('2002-05-07', 1, null, 3, 1, 9)"));
    window->Button1->click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("轉換完成!已將1天的加權指數資料轉入AllStk1。\n"
                                                        "另有3天的資料不是有效的數字,沒有轉入:2002/05/03、"
                                                        "2002/05/06、2002/05/07。")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from AllStk1 where 日期='2002-05-02'")), 1);

    // Many days left out: the first ten are named, the rest counted.
    auto day =
        fmFnDb->ADOConnection1.prepare(QStringLiteral("insert into \"2002\" (日期, 週別, 月別) values (?1, 20, 5)"));
    auto bad = fmFnDb->ADOConnection1.prepare(QStringLiteral(
        "insert into AllStk (日期, 開盤價, 收盤價, 最高價, 最低價, 總量) values (?1, 1, 2, 3, 1, null)"));
    // Eleven more days, the 13th to the 23rd, each with a null volume, raise the left-out count to
    // 3 + 11 = 14. The list then stops at 2002/05/19, the tenth day named, and ends in "等".
    for (int d = 13; d <= 23; ++d) {
        const QString date = QStringLiteral("2002-05-%1").arg(d);
        day->bind(1, date);
        day->run();
        bad->bind(1, date);
        bad->run();
    }
    boxes.clear();
    window->Button1->click();
    const QString many = QStringLiteral(
        "轉換完成!已將1天的加權指數資料轉入AllStk1。\n"
        "另有14天的資料不是有效的數字,沒有轉入:2002/05/03、2002/05/06、2002/05/07、2002/05/13、2002/05/14、"
        "2002/05/15、2002/05/16、2002/05/17、2002/05/18、2002/05/19等。");
    EXPECT_EQ(boxes.texts(), QStringList{many});

    // As the user reads it, over the window at the size of the screen.
    window->resize(1280, 1024);
    // The test builds a box with the same text and paints it centred on a grab of the 1280-wide
    // window, checking that the box fits inside.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quorvia"), many, QMessageBox::Ok, window);
    box.show();
    QCoreApplication::processEvents();
    QImage screen = window->grab().toImage();
    QPainter painter(&screen);
    painter.drawPixmap((screen.width() - box.width()) / 2, (screen.height() - box.height()) / 2, box.grab());
    painter.end();
    EXPECT_LT(box.width(), screen.width());
    keepPicture(screen, QStringLiteral("maintenance_index_left_out"));
}

TEST_F(MaintenanceWindow, GridImportStoresTheRowsAndListsOldTables)
{
    // Table "0050" is created without the week and month columns. The grid code "50" is stored
    // into "0050", and that table is then listed in Memo3.
    fmFnDb->ADOConnection1.exec(QStringLiteral(
        "create table \"0050\" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER);"
        "insert into 證券別 values('0050', '台灣50', '3')"));
    setRow(1, {"2002/05/03", "18", "5"});
    setRow(3, {"50", "台灣50", "40", "41", "39", "40.5", "", "100"});
    // The WEIGT row goes to AllStk. Its volume of 3000000000 is above 2147483647, so it only reads
    // back whole if kept as a 64-bit integer.
    setRow(4, {"WEIGT", "", "5000", "5100", "4900", "5050", "", "3000000000"});
    setRow(5, {"2330", "台積電", "60", "62", "59", "61", "", "5000"});
    window->Button3->click();
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    EXPECT_EQ(window->Memo3->toPlainText(), "0050");
    // Label1 ends at 5, matching the last filled grid row.
    EXPECT_EQ(window->Label1->text(), "5");
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"0050\" where 收盤價=40.5 and 最高價=41")), 1);
    EXPECT_EQ(count(QStringLiteral("select 總量 from AllStk where 日期='2002-05-03'")), 3000000000LL);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2330\" where 週別=18")), 1);

    // The preset "直接更新" inserts again; "檢查資枓並更新" replaces.
    window->Button3->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2330\"")), 2);
    window->rdsList1->setItemIndex(0);
    // The replacing mode leaves one row for the day, even though the two earlier runs had stored
    // two.
    window->Button3->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"2330\"")), 1);
}

TEST_F(MaintenanceWindow, GridImportFailureShowsTheErrorAndKeepsEarlierRows)
{
    setRow(1, {"2002/05/03", "18", "5"});
    setRow(3, {"1101", "a", "1", "1", "1", "1", "", "1"});
    // The empty sixth cell is the close of row 4, so that row fails while row 3 is already stored,
    // and the button is enabled again afterwards.
    setRow(4, {"1102", "b", "1", "1", "1", "", "", "1"});
    window->Button3->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(boxes.texts(messages::Kind::Information).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
    EXPECT_TRUE(window->Button3->isEnabled());
}

TEST_F(MaintenanceWindow, PastedRowsFillTheGridFromItsCurrentCell)
{
    // Cells are split on tabs and rows on CRLF. The empty second line leaves grid row 2 blank, and
    // the seventh cell is empty, so the volume "7" lands in column 8.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("2002/05/03\t18\t5\r\n\r\n1101\t台泥\t1\t2\t0.5\t1.5\t\t7\r\n"));
    window->vaSpread1Paste();
    EXPECT_EQ(window->vaSpread1Grid.cell(3, 1), "5");
    EXPECT_EQ(window->vaSpread1Grid.cell(2, 3), "台泥");
    EXPECT_EQ(window->vaSpread1Grid.cell(8, 3), "7");
    window->Button3->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\" where 收盤價=1.5 and 總量=7")), 1);
}

TEST_F(MaintenanceWindow, ColumnUpgradeCoversAllFortyEightCodes)
{
    // An old-layout table is created for every code the upgrade covers before the button is
    // clicked.
    for (const QString& code : maintenance::weekMonthUpgradeCodes())
        fmFnDb->ADOConnection1.exec(
            QStringLiteral(
                "create table \"%1\" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER)")
                .arg(code));
    window->Button8->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from pragma_table_info('99071') where name in ('週別', '月別')")),
              2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from pragma_table_info('0026') where name in ('週別', '月別')")),
              2);
    // On tables that already have both columns, a second run shows one error box.
    window->Button8->click();
    EXPECT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
}

TEST_F(MaintenanceWindow, AutomaticConversionImportsEveryFileWithoutMovingTheWorkingFolder)
{
    // The run must leave the process's current folder where it was, even after a failure.
    const QString workdir = QDir::currentPath();
    // The first file uses CRLF line ends and a Big5 name, while the second uses bare LF; both must
    // be read.
    dir.write(QStringLiteral("Doc3/20020503.txt"),
              "2002/05/03#18$5\r\n1101#1%2^3&1,10*" + toBig5(QStringLiteral("台泥")) + "!\r\n");
    dir.write(QStringLiteral("Doc3/20020506.txt"), "2002/05/06#19$5\n1101#2%3^4&2,20*x!\n1102#0%0^0&0,0*y!\n");
    window->Button9->click();
    EXPECT_EQ(boxes.texts(), QStringList({"轉換完成!"}));
    EXPECT_EQ(window->Memo3->toPlainText(), "20020503.txt\n20020506.txt");
    EXPECT_EQ(window->Memo1->toPlainText(), "2002/05/06#19$5\n1101#2%3^4&2,20*x!\n1102#0%0^0&0,0*y!");
    // Memo2 shows only the traded lines of the last file. The zero line of 1102 is left out, yet
    // the bar's maximum of 3 counts all three lines.
    EXPECT_EQ(window->Memo2->toPlainText(), "1101#2%3^4&2,20*x!");
    // The last line did not trade; the bar still ends full.
    EXPECT_EQ(window->PBar1->maximum(), 3);
    EXPECT_EQ(window->PBar1->value(), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 證券別 where 證券編號='1101' and 證券名稱=''")), 1);
    EXPECT_EQ(QDir::currentPath(), workdir);

    // "直接更新": a second run adds the same days again.
    window->Button9->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 4);

    // A bad file ends the run; the working folder stays.
    boxes.clear();
    // A file with a header and one blank line ends the run with one error box naming the file.
    dir.write(QStringLiteral("Doc3/20020507.txt"), "2002/05/07#19$5\n\n");
    window->Button9->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("20020507.txt")));
    EXPECT_EQ(QDir::currentPath(), workdir);
}

// Under "直接更新" a day file naming a security twice would give its table two rows
// of one day: the run ends naming both lines and the code, and the later line is
// not stored.
TEST_F(MaintenanceWindow, AutomaticConversionRefusesASecurityNamedTwice)
{
    // Both lines name 1101, so only the first is stored. The close read back is therefore that of
    // the first line.
    dir.write(QStringLiteral("Doc3/20020503.txt"), "2002/05/03#18$5\r\n1101#1%2^3&1,10*x!\r\n1101#2%3^4&2,20*x!\r\n");
    window->Button9->click();
    const QStringList errors = boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("20020503.txt 第 2 行與第 3 行都是代號「1101」的資料")))
        << errors[0].toStdString();
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("轉換完成!")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"1101\"")), 1);
    EXPECT_EQ(count(QStringLiteral("select 收盤價 from \"1101\"")), 2);
}

}  // namespace
