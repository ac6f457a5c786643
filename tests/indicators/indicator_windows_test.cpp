/*
 * GUI tests for the quote-table view `Tfmstk002`, the CDP window `Tfmstk008`, the reading form
 * `Tfmstk003` and the settings window `Tfmstk303`. The settings window edits the periods in
 * `indtr` and the zone limits in `indtrBS`. Every window works on the global `quoteTable()`, the
 * shared state `fmstk998` and the data module `fmFnDb`, which the fixture creates for each test in
 * a work directory. `messages::Recorder` captures message boxes so tests can count and read them.
 * The helpers render whole table rows as joined texts, which lets the tests compare everything
 * that was stored in one comparison.
 */
#include "indicators/quote_table.h"
#include "indicators/tfmstk002.h"
#include "indicators/tfmstk003.h"
#include "indicators/tfmstk008.h"
#include "indicators/tfmstk303.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/support/test_workdir.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The shared state and the data module, as the start-up creates them.
class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals are assigned fresh objects for each test. `TearDown` deletes them in
        // reverse order and resets them to null.
        fmstk998 = new Tfmstk998;
        fmFnDb = new TfmFnDb(QString::fromLatin1(kDatabaseFile));
        for (int n = 1; n <= 4; ++n) {
            const QString name = QStringLiteral("gif/ShowType%1.jpg").arg(n);
            // The four preview pictures are copied into the work directory, where the settings
            // window loads them. One test deletes ShowType4.jpg to provoke the error.
            QFile::copy(QStringLiteral(QUORVIA_DATA_DIR "/") + name, dir.file(name));
        }
    }
    void TearDown() override
    {
        delete fmFnDb;
        fmFnDb = nullptr;
        delete fmstk998;
        fmstk998 = nullptr;
    }
    QStringList query(const QString& sql)
    {
        QStringList rows;
        Query q(fmFnDb->ADOConnection1);
        q.setSql(sql);
        for (q.open(); !q.eof(); q.next()) rows << q.firstText();
        q.close();
        return rows;
    }
    QString indtrRow()
    {
        // Lists the 21 stored columns with ShowType in eighteenth place, comma-joined, with one
        // entry per row joined by '|'.
        return query(QStringLiteral("select KD||','||Bias||','||WR||','||RSI1||','||RSI2||','||EMA1||','||EMA2||','||"
                                    "MACD||','||MTM||','||AVMTM||','||MAV1||','||MAV2||','||MAV3||','||MAV4||','||"
                                    "MAV5||','||MAV6||','||SAR||','||ShowType||','||V1||','||V2||','||V3 from indtr"))
            .join(QLatin1Char('|'));
    }
    QString zoneRows()
    {
        // Each zone row is shown as "IdNo:HP,MP2,MP1,LP" in IdNo order. Stored reals print with a
        // decimal, for example 80.0.
        return query(QStringLiteral("select IdNo||':'||HP||','||MP2||','||MP1||','||LP from indtrBS order by IdNo"))
            .join(QLatin1Char('|'));
    }

    TestWorkdir dir;
    messages::Recorder boxes;
};

// The defaults in `indtrRow` order, with ShowType 3 in eighteenth place. The zone rows hold
// 80/60/40/20 for IdNo 1 to 5, and 5/1/-1/-4.5 for IdNo 6 (BIAS).
const char* const kDefaultIndtr = "9,12,12,6,12,12,26,9,12,10,5,10,12,66,132,200,6,3,5,10,20";
const char* const kDefaultZones = "1:80.0,60.0,40.0,20.0|2:80.0,60.0,40.0,20.0|3:80.0,60.0,40.0,20.0|"
                                  "4:80.0,60.0,40.0,20.0|5:80.0,60.0,40.0,20.0|6:5.0,1.0,-1.0,-4.5";

TEST_F(Windows, QuoteTableWindowShowsTheTableAndRewritesItsHeadings)
{
    Tfmstk002 window;
    // Columns are open, close, high and low. Row 2 closes at 11 after row 1's close of 10.5, so
    // its change is (11 - 10.5) / 10.5 = +4.76 %.
    quoteTable().AddQuoteRow(1, "2024/05/02", 10, 10.5, 11, 9.5, 1000);
    quoteTable().AddQuoteRow(2, "2024/05/03", 10.5, 11, 11.5, 10, 2000);
    // The overwritten heading is restored when the window is activated.
    quoteTable().grid().setCell(2, 0, QStringLiteral("x"));
    // The view does not exist until the window is shown.
    EXPECT_EQ(window.vaSpread1, nullptr);
    window.show();
    window.activate();
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.fmstk002);
    const QStringList headings = {"開盤", "收盤", "最高價", "最低價", "總量", "漲跌幅%"};
    for (int col = 1; col <= 6; ++col) EXPECT_EQ(quoteTable().cell(col, 0), headings[col - 1]);
    GridModel* model = window.vaSpread1->gridModel();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "收盤");
    EXPECT_EQ(model->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "2024/05/03");
    EXPECT_EQ(model->data(model->index(1, 5), Qt::DisplayRole).toString(), "+4.76");
    // The view follows a load made while it is shown.
    quoteTable().AddQuoteRow(3, "2024/05/06", 11, 11, 11, 11, 10);
    EXPECT_EQ(model->rowCount(), 3);

    // Closing hides the window, drops the view and clears the open flag.
    window.Button1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.vaSpread1, nullptr);
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.fmstk002);
}

TEST_F(Windows, CdpWindowComputesOnItsButtonAndHidesOnClose)
{
    Tfmstk008 window;
    for (int i = 1; i <= 3; ++i)
        quoteTable().AddQuoteRow(i, QStringLiteral("2015/05/2%1").arg(i + 6), 51, 51, 52, 50, 100);
    window.show();
    // Showing the window computes nothing. Both the grid and the open flag wait for `Button1`.
    EXPECT_EQ(window.grid.maxRows(), 0);
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.fmstk008);
    window.Button1->click();
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.fmstk008);
    ASSERT_EQ(window.grid.maxRows(), 3);
    // The newest bar's next day is under the 10 % limit, the bar before's under 7 %.
    EXPECT_EQ(window.grid.cell(0, 1), "2015/05/29");
    EXPECT_EQ(window.grid.cell(1, 1), "56");
    EXPECT_EQ(window.grid.cell(7, 1), "45.9");
    EXPECT_EQ(window.grid.cell(0, 2), "2015/05/28");
    EXPECT_EQ(window.grid.cell(1, 2), "54.5");
    EXPECT_EQ(window.grid.cell(7, 2), "47.5");
    EXPECT_EQ(window.vaSpread1->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "今日均價");
    window.Button2->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.fmstk008);
}

// Shown over the frame without being activated (no window manager), the window
// has its headings at once, each column wide enough for its heading.
TEST_F(Windows, QuoteTableWindowHasItsHeadingsAsSoonAsItShows)
{
    Tfmstk002 window;
    quoteTable().AddQuoteRow(1, "2024/05/02", 10, 10.5, 11, 9.5, 1000);
    window.show();
    QHeaderView* headings = window.vaSpread1->horizontalHeader();
    const QStringList expected = {"開盤", "收盤", "最高價", "最低價", "總量", "漲跌幅%"};
    for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(window.vaSpread1->model()->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  expected[col - 1]);
        // Each column is at least as wide as its header's size hint, so the heading is not cut
        // off.
        EXPECT_GE(window.vaSpread1->columnWidth(col - 1), headings->sectionSizeHint(col - 1)) << col;
    }
}

// Twelve dates and the seven headings, each whole, all side by side in the window.
TEST_F(Windows, CdpWindowShowsItsHeadingsAndDatesWhole)
{
    Tfmstk008 window;
    window.resize(550, 305);
    for (int i = 1; i <= 12; ++i)
        quoteTable().AddQuoteRow(i, QStringLiteral("2026/12/%1").arg(i, 2, 10, QLatin1Char('0')), 51, 51, 52, 50, 100);
    window.show();
    window.Button1->click();
    SpreadView* view = window.vaSpread1;
    ASSERT_EQ(window.grid.cell(0, 1), "2026/12/12");
    int columns = 0;
    for (int c = 0; c < 7; ++c) {
        // Every column must fit its heading, and all seven together must fit in the viewport, with
        // the view and `Button2` inside the window.
        EXPECT_GE(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c)) << c;
        columns += view->columnWidth(c);
    }
    const QFontMetrics dates = view->verticalHeader()->fontMetrics();
    EXPECT_GT(view->verticalHeader()->width(), dates.horizontalAdvance(QStringLiteral("2026/12/12")));
    EXPECT_LE(columns, view->viewport()->width());
    EXPECT_LE(view->geometry().right(), window.width());
    EXPECT_LE(window.Button2->geometry().right(), window.width());
    // Saves a picture of the window into the work directory.
    window.grab().save(dir.file(QStringLiteral("cdp.png")));
}

TEST_F(Windows, ReadingFormUsesTheQuoteTable)
{
    Tfmstk003 form;
    quoteTable().AddQuoteRow(1, "2024/05/02", 10, 10, 10, 10, 1);
    // Column 20 of row 1 holds WR 85, which is at least 80, so the form reads the global table and
    // gives the overbought verdict.
    quoteTable().grid().setCell(20, 1, QStringLiteral("85.00"));
    form.ShowWilliamsSignal(1, 12);
    EXPECT_EQ(form.memoText(), "2024/05/02\n12 日威廉WR=85\nWR在80 以上代表買超,宜賣出");
}

class Settings : public Windows {
protected:
    void SetUp() override
    {
        Windows::SetUp();
        // The window is created, sized, shown and activated, so its edits already hold the stored
        // settings when each test starts.
        window = std::make_unique<Tfmstk303>();
        window->resize(450, 400);
        window->show();
        window->activate();
    }
    void TearDown() override
    {
        // The window is destroyed before `Windows::TearDown` deletes `fmFnDb` and `fmstk998`.
        window.reset();
        Windows::TearDown();
    }
    // The gray level of this pixel tells the dark preview of scheme 3 apart from the light one of
    // scheme 2.
    QRgb previewPixel() const { return window->Image1->pixmap().toImage().pixel(100, 30); }
    void choose(int item)
    {
        window->cmbShowType->setCurrentIndex(item);
        // `setCurrentIndex` alone does not emit `activated`, which Qt sends only on user choice,
        // so the test emits it. Item 0 is scheme "1".
        emit window->cmbShowType->activated(item);
    }

    std::unique_ptr<Tfmstk303> window;
};

TEST_F(Settings, ActivationLoadsBothTablesAndThePreview)
{
    EXPECT_EQ(window->windowTitle(), "技術分析貫用日設定");
    EXPECT_EQ(window->PageControl1->tabText(window->PageControl1->currentIndex()), "RSI");
    EXPECT_FALSE(window->PageControl1->isTabVisible(3));
    EXPECT_EQ(window->txtKD->text(), "9");
    EXPECT_EQ(window->txtMAV3->text(), "12");
    EXPECT_EQ(window->txtV3->text(), "20");
    EXPECT_EQ(window->cmbShowType->currentText(), "3");
    EXPECT_EQ(window->txtDTP->text(), "80");
    // The Bias edits show zone row 6, with -4.5 and -1 printed without the trailing ".0".
    EXPECT_EQ(window->txtBiasLP->text(), "-4.5");
    EXPECT_EQ(window->txtBiasMP1->text(), "-1");
    ASSERT_FALSE(window->Image1->pixmap().isNull());
    // Scheme 3 draws on a black pane.
    EXPECT_LT(qGray(previewPixel()), 40);
    EXPECT_TRUE(boxes.shown().empty());
    window->PageControl1->setCurrentIndex(8);
}

TEST_F(Settings, ThePreviewFollowsTheBoxBeforeConfirming)
{
    choose(1);  // scheme 2: white pane
    EXPECT_GT(qGray(previewPixel()), 215);
    // Only the preview changes. The stored ShowType stays 3 until the user confirms.
    EXPECT_EQ(indtrRow(), kDefaultIndtr);
}

TEST_F(Settings, AMissingPreviewIsReportedAndThePictureStays)
{
    QFile::remove(dir.file(QStringLiteral("gif/ShowType4.jpg")));
    const QRgb before = previewPixel();
    choose(3);
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("ShowType4.jpg")));
    EXPECT_EQ(previewPixel(), before);
}

TEST_F(Settings, ConfirmWritesEveryFieldAndReloads)
{
    window->txtKD->setText(QStringLiteral(" 14 "));
    window->txtEMA1->setText(QStringLiteral("10"));
    window->txtDTP->setText(QStringLiteral("5.50"));
    window->txtRSILP->setText(QStringLiteral(" 80 "));
    choose(0);
    window->Button1->click();
    EXPECT_TRUE(boxes.shown().empty());
    // " 14 " is stored as 14, EMA1 10 is still below EMA2 26, and choosing item 0 stores ShowType
    // 1.
    EXPECT_EQ(indtrRow(), "14,12,12,6,12,10,26,9,12,10,5,10,12,66,132,200,6,1,5,10,20");
    // DTP 5.50 becomes HP of zone row 2, and RSILP 80 becomes LP of zone row 4, equal to that
    // row's HP.
    EXPECT_EQ(zoneRows(), "1:80.0,60.0,40.0,20.0|2:5.5,60.0,40.0,20.0|3:80.0,60.0,40.0,20.0|"
                          "4:80.0,60.0,40.0,80.0|5:80.0,60.0,40.0,20.0|6:5.0,1.0,-1.0,-4.5");
    // After saving, the edits are reloaded from the tables, so " 14 ", "5.50" and " 80 " come back
    // as "14", "5.5" and "80".
    EXPECT_EQ(window->txtKD->text(), "14");
    EXPECT_EQ(window->txtDTP->text(), "5.5");
    EXPECT_EQ(window->txtRSILP->text(), "80");
}

TEST_F(Settings, RestoreThenLeaveChangesNothingAndRestoreThenConfirmStoresTheDefaults)
{
    Query query(fmFnDb->ADOConnection1);
    query.setSql(QStringLiteral("update indtr set KD='5', ShowType='1'"));
    query.execSql();
    query.setSql(QStringLiteral("update indtrBS set HP=70 where IdNo=6"));
    query.execSql();
    // Activation reloads the stored KD 5, ShowType 1 and zone 6 HP 70 into the edits.
    window->activate();
    EXPECT_EQ(window->txtKD->text(), "5");
    window->Button2->click();
    // `Button2` only puts the defaults into the edits. The row still holds KD 5 and ShowType 1.
    EXPECT_EQ(window->txtKD->text(), "9");
    EXPECT_EQ(window->txtBiasTP->text(), "5");
    EXPECT_EQ(window->cmbShowType->currentText(), "3");
    EXPECT_EQ(indtrRow(), "5,12,12,6,12,12,26,9,12,10,5,10,12,66,132,200,6,1,5,10,20");

    window->Button1->click();
    EXPECT_EQ(indtrRow(), kDefaultIndtr);
    // Confirming stores the restored defaults, and zone 6's HP goes back from 70 to 5.
    EXPECT_EQ(zoneRows(), kDefaultZones);
}

TEST_F(Settings, LeavingClosesTheWindow)
{
    window->txtKD->setText(QStringLiteral("3"));
    window->Button3->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(indtrRow(), kDefaultIndtr);
}

struct RefusedCase {
    const char* field;
    const char* text;
    const char* messagePart;
};

class RefusedEntries : public Settings, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedEntries, AreReportedAndNothingIsWritten)
{
    // A valid change elsewhere must not be written either.
    window->txtWR->setText(QStringLiteral("20"));
    // WR 20 and DIFTP 70 are valid on their own. They must stay unsaved, since every change is
    // refused together.
    window->txtDIFTP->setText(QStringLiteral("70"));
    QLineEdit* edits[] = {window->txtKD, window->txtEMA1,   window->txtEMA2,
                          window->txtV2, window->txtBiasLP, window->txtMTMMP2};
    const char* names[] = {"KD", "EMA1", "EMA2", "V2", "BiasLP", "MTMMP2"};
    // Only the edit whose name matches the case's field gets the bad text.
    for (int i = 0; i < 6; ++i)
        if (QString::fromLatin1(names[i]) == QString::fromLatin1(GetParam().field))
            edits[i]->setText(QString::fromUtf8(GetParam().text));
    window->Button1->click();
    ASSERT_EQ(boxes.texts(messages::Kind::Warning).size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QString::fromUtf8(GetParam().messagePart)))
        << boxes.texts().first().toStdString();
    EXPECT_EQ(indtrRow(), kDefaultIndtr);
    EXPECT_EQ(zoneRows(), kDefaultZones);
    // The edits keep what the user typed.
    EXPECT_EQ(window->txtWR->text(), "20");
}

// EMA1 26 equals EMA2 26 and EMA2 12 equals EMA1 12, so the short EMA must stay strictly below the
// long one. "6O" ends in the letter O, and "9'" carries a quote mark.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedEntries,
                         ::testing::Values(RefusedCase{"KD", "abc", "KD"}, RefusedCase{"KD", "0", "KD"},
                                           RefusedCase{"V2", "2.5", "V2"}, RefusedCase{"KD", "9'", "KD"},
                                           RefusedCase{"EMA1", "26", "短日EMA"}, RefusedCase{"EMA2", "12", "短日EMA"},
                                           RefusedCase{"BiasLP", "", "乖離率的賣超區"},
                                           RefusedCase{"MTMMP2", "6O", "MTM動量指標的盤整區上檔"},
                                           // Whole numbers the program cannot use as periods.
                                           RefusedCase{"KD", "10000", "KD指標(KD)的日數「10000」不是1到9999的整數"},
                                           RefusedCase{"V2", "2147483647", "移動平均量2(V2)的日數"},
                                           RefusedCase{"EMA2", "1073741825", "長日EMA(EMA2)的日數"},
                                           RefusedCase{"KD", "-1", "KD指標(KD)"}));

// The periods at both ends of the usable range are stored as typed.
TEST_F(Settings, StoresThePeriodsAtBothEndsOfTheRange)
{
    // Every period edit at one value, one EMA edit at another.
    const auto typeEvery = [this](const char* value, QLineEdit* ema, const char* emaValue) {
        // All twenty period edits get `value` except `ema`, which gets `emaValue` so that EMA1
        // stays below EMA2. Each call then confirms.
        for (QLineEdit* e : {window->txtKD,   window->txtBias, window->txtWR,   window->txtRSI1, window->txtRSI2,
                             window->txtEMA1, window->txtEMA2, window->txtMACD, window->txtMTM,  window->txtAVMTM,
                             window->txtMAV1, window->txtMAV2, window->txtMAV3, window->txtMAV4, window->txtMAV5,
                             window->txtMAV6, window->txtSAR,  window->txtV1,   window->txtV2,   window->txtV3})
            e->setText(QString::fromLatin1(e == ema ? emaValue : value));
        window->Button1->click();
    };
    typeEvery("1", window->txtEMA2, "2");
    EXPECT_TRUE(boxes.shown().empty());
    // ShowType is untouched at 3 in eighteenth place.
    EXPECT_EQ(indtrRow(), "1,1,1,1,1,1,2,1,1,1,1,1,1,1,1,1,1,3,1,1,1");
    typeEvery("9999", window->txtEMA1, "9998");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(indtrRow(),
              "9999,9999,9999,9999,9999,9998,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,3,9999,9999,9999");
}

// A typed text of any length is quoted short in the refusal.
TEST_F(Settings, ARefusalQuotesTheTypedTextShort)
{
    // 100000 '8's followed by an 'x' in RSI's top zone limit: the warning quotes only the start
    // and stays under 200 characters.
    window->txtRSITP->setText(QString(100000, QLatin1Char('8')) + QLatin1Char('x'));
    window->Button1->click();
    const QStringList warnings = boxes.texts(messages::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_LT(warnings.front().size(), 200);
    EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("RSI的買超區「888")))
        << warnings.front().left(200).toStdString();
    EXPECT_EQ(zoneRows(), kDefaultZones);
}

// The window reads and writes the same row of `indtr`: the one with ID '1', else
// the first; an empty table gets the row with ID '1'.
TEST_F(Settings, SavesTheRowItShows)
{
    fmFnDb->ADOConnection1.exec(QStringLiteral("update indtr set ID='7', KD='4'"));
    window->activate();
    // The only row now has ID '7', and it is both read and written back with KD 15.
    EXPECT_EQ(window->txtKD->text(), "4");
    window->txtKD->setText(QStringLiteral("15"));
    window->Button1->click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(indtrRow(), "15,12,12,6,12,12,26,9,12,10,5,10,12,66,132,200,6,3,5,10,20");
    EXPECT_EQ(window->txtKD->text(), "15");

    // With every row deleted, saving inserts a row with ID '1' holding all the edited values, and
    // the next activation reads it.
    fmFnDb->ADOConnection1.exec(QStringLiteral("delete from indtr"));
    window->txtKD->setText(QStringLiteral("16"));
    window->Button1->click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(indtrRow(), "16,12,12,6,12,12,26,9,12,10,5,10,12,66,132,200,6,3,5,10,20");
    EXPECT_EQ(query(QStringLiteral("select ID from indtr")), QStringList{"1"});
    window->activate();
    EXPECT_EQ(window->txtKD->text(), "16");
}

// A save the database refuses is reported; nothing of either table is written and
// the edits keep what the user typed.
TEST_F(Settings, AFailedSaveIsReportedAndWritesNothing)
{
    // The trigger aborts every update of `indtr`. `indtrBS` shows no trace of DTP 90 either, so
    // the refusal leaves both tables as they were.
    fmFnDb->ADOConnection1.exec(
        QStringLiteral("create trigger refuse before update on indtr begin select raise(abort, 'refused'); end"));
    window->txtKD->setText(QStringLiteral("14"));
    window->txtDTP->setText(QStringLiteral("90"));
    window->Button1->click();
    const QStringList errors = boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QStringLiteral("技術指標慣用日設定沒有存檔:資料庫拒絕了這項變更,資料維持原狀。"));
    EXPECT_EQ(indtrRow(), kDefaultIndtr);
    EXPECT_EQ(zoneRows(), kDefaultZones);
    EXPECT_EQ(window->txtKD->text(), "14");
    EXPECT_EQ(window->txtDTP->text(), "90");
}

// Every zone row is saved: a missing one is inserted with the name the shipped table gives it.
TEST_F(Settings, SavingInsertsMissingZoneRowsWithTheirNames)
{
    // Zone rows 3 and 6 are removed. Saving inserts them again with the names MTM and BIAS, and
    // row 3 takes the new top limit of 75.
    fmFnDb->ADOConnection1.exec(QStringLiteral("delete from indtrBS where IdNo in (3, 6)"));
    window->txtMTMTP->setText(QStringLiteral("75"));
    window->Button1->click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(zoneRows(), "1:80.0,60.0,40.0,20.0|2:80.0,60.0,40.0,20.0|3:75.0,60.0,40.0,20.0|"
                          "4:80.0,60.0,40.0,20.0|5:80.0,60.0,40.0,20.0|6:5.0,1.0,-1.0,-4.5");
    EXPECT_EQ(query(QStringLiteral("select IdName from indtrBS where IdNo in (3, 6) order by IdNo")),
              QStringList({"MTM", "BIAS"}));
}

// A stored zone row whose limit is no number shows the defaults, and the window
// names the indicator and the limit once, however often it is activated.
TEST_F(Settings, ARefusedZoneRowShowsItsDefaultsAndIsNamedOnce)
{
    // The window is rebuilt after the zone row is altered, so its first activation reads the
    // altered row.
    window.reset();
    // '85,5' uses a comma and is no number, so all of row 4 shows the defaults, including HP 80
    // instead of 70.
    fmFnDb->ADOConnection1.exec(QStringLiteral("update indtrBS set HP=70, MP1='85,5' where IdNo=4"));
    window = std::make_unique<Tfmstk303>();
    window->show();
    window->activate();
    EXPECT_EQ(window->txtRSITP->text(), "80");
    EXPECT_EQ(window->txtRSIMP1->text(), "40");
    const QStringList warnings = boxes.texts(messages::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("RSI的盤整區下檔(MP1)「85,5」")))
        << warnings.front().toStdString();
    window->activate();
    // A second activation shows no further box.
    EXPECT_EQ(boxes.shown().size(), 1u);
    // Confirming stores the defaults shown in place of the refused row.
    window->Button1->click();
    EXPECT_EQ(zoneRows(), kDefaultZones);
}

TEST_F(Settings, RowsWithOtherIdNumbersAreNeitherShownNorWritten)
{
    Query query(fmFnDb->ADOConnection1);
    query.setSql(QStringLiteral("insert into indtrBS values (7, 'X', 1, 2, 3, 4)"));
    query.execSql();
    window->activate();
    window->Button1->click();
    // The IdNo 7 row stays exactly as inserted, alongside the six saved rows.
    EXPECT_EQ(zoneRows(), QString::fromLatin1(kDefaultZones) + "|7:1.0,2.0,3.0,4.0");
}

}  // namespace
