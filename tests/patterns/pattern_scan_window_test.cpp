/*
 * Drives the pattern-scan window through its widgets in GoogleTest. Before each test, two
 * securities sharing one short history are stored in the database and the window is opened from
 * its menu item. Tests pick a category and a stock in the combo boxes, choose two-bar or three-bar
 * in the radio group, and click Button4 to run. They then read the hits grid, the row grid, the
 * memo and the message boxes the window fixture collects. Some checks depend on state kept between
 * calls: hits accumulate across runs, and a double-clicked hit opens a chart window that becomes
 * the active sub-window.
 */
#include "chart/chart_view.h"
#include "chart/tfmstk001.h"
#include "patterns/bar_patterns.h"
#include "patterns/tfmstk995.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "shell/tfrm000.h"
#include "store/fm_fn_db.h"
#include "tests/chart/window_fixture.h"
#include "tests/patterns/scan_fixture.h"
#include "tests/support/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// The date for entry 0 of each stored history; storeSecurity moves it to a weekday if needed and
// puts later entries on following weekdays.
const QDate kFirst(2002, 11, 1);
// Five short red days, then "上漲三白" ending on the stock's last stored day.
const std::vector<StoredDay> kHistory{{{50, 50.5}}, {{50, 50.5}}, {{50, 50.5}}, {{50, 50.5}},
                                      {{50, 50.5}}, {{50, 53}},   {{52, 55.5}}, {{54, 58}}};
// Index 7 is the eighth and last entry of kHistory, so this is the date of the last stored row and
// the end date the window offers for 2345.
const QDate kLastDay = tradingDay(kFirst, 7);

// A user's choice in a list: the item, then the list's click handler.
void choose(QComboBox* list, const QString& text)
{
    // Matching on a prefix lets callers pass a code such as "23 " or "2345" instead of the whole
    // item text.
    const int i = list->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << qPrintable(text);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // signal is emitted by hand to run the window's handler as a click would.
    list->setCurrentIndex(i);
    emit list->activated(i);
}

// Returns every item text in list order, so a whole list can be compared with one QStringList.
QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// SetUp stores 2345 and 8001 with identical histories before opening the window, so every test
// starts with the scan window active and both codes in the database.
class PatternScanWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Database& db = fmFnDb->ADOConnection1;
        storeSecurity(db, QStringLiteral("2345"), QStringLiteral("智邦"), kFirst, kHistory);
        storeSecurity(db, QStringLiteral("8001"), QStringLiteral("管理甲"), kFirst, kHistory);
        w = open();
    }
    Tfmstk995* open()
    {
        // Triggers menu item N67 through the fixture and takes whatever widget the active MDI
        // sub-window holds; qobject_cast yields null when that widget is not a Tfmstk995, which
        // the first test checks.
        f.trigger("N67");
        return qobject_cast<Tfmstk995*>(frm000->mdiArea()->activeSubWindow()->widget());
    }
    // A real left click on Button4, so the run uses whatever the lists, dates and names hold at
    // that moment.
    void run() { QTest::mouseClick(w->Button4, Qt::LeftButton); }
    // The stocks of the electronics industry, 2303 (no table), 2330 and 2345, from
    // the first to the last day of 2345, three-bar.
    void chooseElectronics()
    {
        choose(w->cmbStkType, QStringLiteral("23 "));
        choose(w->cmbStk, QStringLiteral("2345"));
        // Button 1 of the kind group is the three-bar choice, whose text the first test checks;
        // button 0, the default, is two-bar.
        w->rdsKtype->button(1)->click();
    }
    // Searches hits rows 1 through HitCount for the code in column 1 and the date in column 2,
    // returning the first match or -1, so callers need not depend on the order in which stocks
    // were scanned.
    int hitRowOf(const QString& code, const QString& date) const
    {
        for (int row = 1; row <= w->HitCount; ++row)
            if (w->hits.cell(1, row) == code && w->hits.cell(2, row) == date) return row;
        return -1;
    }

    // Its boxes record the text of each message box the window shows; tests clear them before an
    // action and then count or compare them.
    WindowFixture f;
    // Set once by SetUp; later open() calls return new windows without changing it.
    Tfmstk995* w = nullptr;
};

TEST_F(PatternScanWindow, OpensNewAtItsSizeWithTheDefaultNames)
{
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(frm000->item(QStringLiteral("N67"))->isEnabled());
    // The size is read from the MDI sub-window, frame included, not from the form.
    EXPECT_EQ(frm000->mdiArea()->activeSubWindow()->size(), QSize(823, 600));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("fmstk995"));
    // The default names fill ten lines of memoKName, the list of names a run scans for.
    EXPECT_EQ(w->memoKName->toPlainText().split(QLatin1Char('\n')).size(), 10);
    EXPECT_TRUE(w->memoKName->toPlainText().contains(QStringLiteral("三陽開泰")));
    EXPECT_EQ(w->rdsKtype->itemIndex(), 0);
    EXPECT_EQ(w->rdsKtype->itemText(1), QStringLiteral("三根"));
    // Opening again gives a second window rather than raising the first, and the global fmstk995
    // then refers to the newer one.
    Tfmstk995* second = open();
    EXPECT_NE(second, w);
    EXPECT_EQ(fmstk995, second);
    keepPicture(frm000, QStringLiteral("pattern_scan_new"));
}

TEST_F(PatternScanWindow, CategoriesUseTheTwoCharacterPrefixForEveryIndustry)
{
    const QStringList categories = itemsOf(w->cmbStkType);
    EXPECT_EQ(categories.first(), QStringLiteral("All 全部"));
    EXPECT_TRUE(categories.contains(QStringLiteral("SF 自選")));
    // The trailing space matches the item whose code is exactly 80, since item texts are a code, a
    // space and a name, as in "All 全部".
    choose(w->cmbStkType, QStringLiteral("80 "));
    EXPECT_EQ(itemsOf(w->cmbStk), QStringList{QStringLiteral("8001 管理甲")});  // not 8101
    choose(w->cmbStkType, QStringLiteral("SF "));
    // SF holds only 2330 here, a code SetUp does not store.
    EXPECT_EQ(itemsOf(w->cmbStk), QStringList{QStringLiteral("2330 台積電")});
    // Every activation lists the categories afresh and leaves none chosen.
    w->activate();
    // After activate the category has no current item, yet the stock list still shows what the
    // last category filled in.
    EXPECT_EQ(w->cmbStkType->currentIndex(), -1);
    EXPECT_EQ(itemsOf(w->cmbStk), QStringList{QStringLiteral("2330 台積電")});
}

TEST_F(PatternScanWindow, FindsThePatternOnTheLastDayAndOpensItInANewAnalysisWindow)
{
    chooseElectronics();
    // With 2345 chosen, the date boxes default to its first and last stored day.
    EXPECT_EQ(w->cmbStkBgDate->currentText(), datetext::format(kFirst));
    EXPECT_EQ(w->cmbStkEndDate->currentText(), datetext::format(kLastDay));
    run();
    // 2303 is listed but has no table: it is named, the others are scanned.
    ASSERT_EQ(f.boxes.texts().size(), 1);
    EXPECT_TRUE(f.boxes.texts().first().contains(QStringLiteral("2303")));
    // hitRowOf is used because other scanned stocks may add hits before those of 2345.
    const int row = hitRowOf(QStringLiteral("2345"), datetext::format(kLastDay));
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->hits.cell(3, row), QStringLiteral("上漲三白"));
    // One 正在處理 line per scanned stock, 2303 included, and no closing line, because this run found
    // something.
    EXPECT_EQ(w->Memo1->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("正在處理2303 下跌三黑"), QStringLiteral("正在處理2330 下跌三黑"),
                           QStringLiteral("正在處理2345 下跌三黑")}));
    // The row grid holds the last stock's rows with their change.
    EXPECT_EQ(w->scanRows.lastRow(), 8);
    EXPECT_EQ(w->scanRows.cell(0, 8), datetext::format(kLastDay));
    // Column 6 is the percent change from the previous close. Row 1 has no previous day and is
    // blank, and row 2 goes from 50.5 to 50.5, shown as " 0.00" with a space in the sign's place.
    // Row 6 goes from 50.5 to 53: (53 − 50.5) / 50.5 × 100 = 4.95.
    EXPECT_EQ(w->scanRows.cell(6, 1), QString());
    EXPECT_EQ(w->scanRows.cell(6, 2), QStringLiteral(" 0.00"));
    EXPECT_EQ(w->scanRows.cell(6, 6), QStringLiteral("+4.95"));
    keepPicture(frm000, QStringLiteral("pattern_scan_found"));

    // The date of the find is read in the program's own form whatever the locale.
    const QLocale previous;
    // A German default locale formats dates unlike the cell text, so opening the find must not
    // depend on the default locale; the saved default is restored after the click so later tests
    // see the usual one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Hits rows count from 1 and model rows from 0, so hit row r is model row r − 1; the column
    // index is the same, 1 for the code.
    const QModelIndex cell = w->vaSpread2->model()->index(row - 1, 1);
    w->vaSpread2->scrollTo(cell);
    // A user's double click: a press and release, then the second press.
    QTest::mouseClick(w->vaSpread2->viewport(), Qt::LeftButton, {}, w->vaSpread2->visualRect(cell).center());
    QTest::mouseDClick(w->vaSpread2->viewport(), Qt::LeftButton, {}, w->vaSpread2->visualRect(cell).center());
    QLocale::setDefault(previous);
    // The chart window is now the active sub-window, and the global fmstk001 refers to it.
    auto* chart = qobject_cast<Tfmstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(fmstk001, chart);
    EXPECT_TRUE(chart->hasRunQuery());
    EXPECT_EQ(chart->View.Code, QStringLiteral("2345"));
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("分析主畫面 - 2345 智邦"));
    EXPECT_EQ(chart->View.Kind, PeriodKind::Daily);
    // The view ends 30 calendar days past the found date, while the last bar is still the found
    // day, the last stored one.
    EXPECT_EQ(chart->View.ViewEnd, kLastDay.addDays(30));
    ASSERT_FALSE(chart->View.Bars.empty());
    EXPECT_EQ(chart->View.Bars.back().Date, datetext::format(kLastDay));
    keepPicture(frm000, QStringLiteral("pattern_scan_opened"));
}

TEST_F(PatternScanWindow, ARunThatFindsNothingSaysSoInItsMemo)
{
    // The default names are all three-bar ones: a two-bar run cannot find them.
    choose(w->cmbStkType, QStringLiteral("23 "));
    choose(w->cmbStk, QStringLiteral("2345"));
    run();
    EXPECT_EQ(w->HitCount, 0);
    const QStringList lines = w->Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("正在處理2303 下跌三黑"));
    // The closing line appears only when a run leaves HitCount at 0.
    EXPECT_EQ(lines.last(), QStringLiteral("掃瞄完成,未發現符合的K線型態。"));
    keepPicture(frm000, QStringLiteral("pattern_scan_none"));
    // A run that finds something adds no such line.
    w->rdsKtype->button(1)->click();
    run();
    EXPECT_GT(w->HitCount, 0);
    EXPECT_FALSE(w->Memo1->toPlainText().contains(QStringLiteral("未發現")));
}

// With a line per stock the memo is longer than its box: it shows its last line.
TEST_F(PatternScanWindow, TheMemoShowsTheEndOfTheRun)
{
    // Forty more codes, 2400 to 2439 with the number padded to two digits, each with kHistory,
    // make an "All" run write more memo lines than the box can show.
    for (int i = 0; i < 40; ++i)
        storeSecurity(fmFnDb->ADOConnection1, QStringLiteral("24%1").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("測試"), kFirst, kHistory);
    choose(w->cmbStkType, QStringLiteral("All"));
    choose(w->cmbStk, QStringLiteral("2345"));
    // A two-bar run with the default three-bar names finds nothing, so the last line is the
    // closing one.
    run();
    // Lets pending layout and scroll updates reach the scroll bar before it is read.
    QApplication::processEvents();
    const QScrollBar* bar = w->Memo1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // A value above 0 means the memo has scrolled away from its first line.
    EXPECT_GT(bar->value(), 0);
    const QTextBlock last = w->Memo1->document()->lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("掃瞄完成,未發現符合的K線型態。"));
    QTextCursor end(w->Memo1->document());
    end.movePosition(QTextCursor::End);
    // The cursor rectangle at the document end must lie inside the viewport, which shows the last
    // line is on screen and not merely that the scroll bar moved.
    EXPECT_TRUE(w->Memo1->viewport()->rect().contains(w->Memo1->cursorRect(end)));
    keepPicture(frm000, QStringLiteral("pattern_scan_memo_end"));
}

TEST_F(PatternScanWindow, ADoubleClickWithoutAFindOpensNothing)
{
    const int children = static_cast<int>(frm000->mdiArea()->subWindowList().size());
    // Called directly with rows 1 and 0 before any run; neither row holds a find, so no chart
    // window opens and no message box appears.
    w->vaSpread2DblClick(1, 1);
    w->vaSpread2DblClick(1, 0);
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), children);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

TEST_F(PatternScanWindow, TypedDatesAreCheckedBeforeTheRun)
{
    chooseElectronics();
    w->Memo1->setPlainText(QStringLiteral("earlier"));
    const QString box = QStringLiteral("請輸入正確的起迄日期(yyyy/mm/dd)!");
    struct Typed {
        const char* first;
        const char* last;
        const char* message;
    };
    // Each case must stop the run with exactly one box: an impossible month and day, an empty
    // start, a start with a trailing quote, and a start after the end, which has its own message.
    const Typed cases[] = {{"2002/13/45", "2002/11/12", "請輸入正確的起迄日期(yyyy/mm/dd)!"},
                           {"", "2002/11/12", "請輸入正確的起迄日期(yyyy/mm/dd)!"},
                           {"2002/11/01'", "2002/11/12", "請輸入正確的起迄日期(yyyy/mm/dd)!"},
                           {"2002/11/12", "2002/11/01", "起始日期不可晚於結束日期!"}};
    for (const Typed& t : cases) {
        f.boxes.clear();
        w->cmbStkBgDate->setEditText(QString::fromUtf8(t.first));
        w->cmbStkEndDate->setEditText(QString::fromUtf8(t.last));
        run();
        EXPECT_EQ(f.boxes.texts(), QStringList{QString::fromUtf8(t.message)}) << t.first;
    }
    // No case ran the scan: there are no hits, and the memo keeps the text set before the loop.
    EXPECT_EQ(w->HitCount, 0);
    EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("earlier"));
    // Typed in the other common form, the dates are taken.
    f.boxes.clear();
    // A day without zero padding is read as the same date.
    w->cmbStkBgDate->setEditText(QStringLiteral("2002/11/1"));
    w->cmbStkEndDate->setEditText(datetext::format(kLastDay));
    run();
    EXPECT_GT(w->HitCount, 0);
}

TEST_F(PatternScanWindow, ATypedStockIsUsedOnlyWhenItIsAListedSecurity)
{
    choose(w->cmbStkType, QStringLiteral("All"));
    for (const char* typed : {"2303 聯電", "AllStk", "9999 無", "2330\" --", ""}) {
        f.boxes.clear();
        // An item is added each time so that an empty begin list shows the refusal cleared it.
        w->cmbStkBgDate->addItem(QStringLiteral("2002/01/02"));
        w->cmbStk->setEditText(QString::fromUtf8(typed));
        w->cmbStkClick();
        EXPECT_EQ(w->cmbStkBgDate->count(), 0) << typed;
        EXPECT_EQ(w->cmbStkEndDate->count(), 0) << typed;
        // Every typed text is refused with exactly one box and both date lists emptied.
        EXPECT_EQ(f.boxes.texts().size(), 1) << typed;
    }
    f.boxes.clear();
    w->cmbStk->setEditText(QStringLiteral("2345"));
    w->cmbStkClick();
    // Plain 2345 is taken: its eight stored days fill the begin list and no box appears.
    EXPECT_EQ(w->cmbStkBgDate->count(), 8);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

TEST_F(PatternScanWindow, BlankLinesAndNoneAreNotScanned)
{
    chooseElectronics();
    w->Memo1->setPlainText(QStringLiteral("earlier"));
    // For both kinds, a list of only blank, whitespace and 無 lines, padded or not, leaves nothing
    // to scan, so the run neither counts hits nor writes to the memo.
    for (const int kind : {0, 1}) {
        w->rdsKtype->button(kind)->click();
        w->memoKName->setPlainText(QStringLiteral("\n無\n   \n 無 "));
        run();
        EXPECT_EQ(w->HitCount, 0);
        EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("earlier"));
    }
}

TEST_F(PatternScanWindow, TheHitsGridGrowsPastItsFiveThousandRows)
{
    choose(w->cmbStkType, QStringLiteral("All"));
    choose(w->cmbStk, QStringLiteral("2330"));
    w->rdsKtype->button(0)->click();
    QStringList names;
    // Every two-bar name is scanned on 2330 so that a single run gives perRun hits above 0.
    for (const BarPattern& p : twoBarPatterns()) names << p.Name;
    w->memoKName->setPlainText(names.join(QLatin1Char('\n')));
    run();
    const int perRun = w->HitCount;
    ASSERT_GT(perRun, 0);
    const QString lastCode = w->hits.cell(1, perRun);
    const QString lastDate = w->hits.cell(2, perRun);
    while (w->HitCount <= 5000) run();
    // The loop above ends only because each run appends to the hits; each run adds the same perRun
    // rows, so HitCount stays a multiple of it and the last row repeats the first run's last hit.
    EXPECT_EQ(w->HitCount % perRun, 0);
    // The grid's capacity has grown past five thousand rows to hold every hit, and the view's
    // model shows that whole capacity.
    EXPECT_GE(w->hits.maxRows(), w->HitCount);
    EXPECT_EQ(w->hits.cell(1, w->HitCount), lastCode);
    EXPECT_EQ(w->hits.cell(2, w->HitCount), lastDate);
    EXPECT_EQ(w->vaSpread2->model()->rowCount(), w->hits.maxRows());
}

}  // namespace
