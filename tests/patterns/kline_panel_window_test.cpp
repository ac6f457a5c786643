/*
 * Drives the K-line panel inside a full analysis window loaded with a year of one stock's bars.
 * Menu codes and the by-hand checkbox show the panel and choose its page. A click on the day line
 * classifies the bar under the readout and fills the single-bar and virtual-candle pages, their
 * pictures and the shared explanation window's pattern codes. The remaining tests cover what the
 * pages show before any click, how a click near the start clears the later slots, how a new query
 * drops the stored bars, and how missing explanation files are reported.
 */
#include "chart/tfmstk001.h"
#include "patterns/candle_classes.h"
#include "patterns/kline_page.h"
#include "patterns/kline_panel.h"
#include "patterns/pattern_docs.h"
#include "patterns/tfmstk006.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <set>

namespace {

// One pixel right of the bar's left edge, so the readout lands inside that bar.
int insideBar(const Tfmstk001& w, int i) { return static_cast<int>(w.View.Bars[static_cast<std::size_t>(i)].X) + 1; }

// Counts distinct pixel colours. A picture with more than three counts as drawn, and one that
// stays at a single colour was not redrawn.
int colours(const Canvas& c)
{
    std::set<Canvas::Color> seen;
    for (int x = 0; x < c.width(); ++x)
        for (int y = 0; y < c.height(); ++y) seen.insert(c.pixel(x, y));
    return static_cast<int>(seen.size());
}

class KLinePanelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The delivered texts go into the fixture's folder before the window opens, so explanation
        // lookups can find them.
        const QDir shipped(QStringLiteral(QUORVIA_DATA_DIR "/Doc"));
        for (const QString& name : shipped.entryList({QStringLiteral("*.txt")}, QDir::Files))
            QFile::copy(shipped.filePath(name), f.dir.file(QStringLiteral("Doc/") + name));
        w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
        page = w->boardPage<KLinePage>();
    }
    void clickBar(int i)
    {
        // Places the readout over bar i first, because the day-line click acts on the bar under
        // the readout.
        w->ShowBarReadout(insideBar(*w, i), 10);
        QTest::mouseClick(w->shpLine1, Qt::LeftButton);
    }
    WindowFixture f;
    Tfmstk001* w = nullptr;
    KLinePage* page = nullptr;
};

TEST_F(KLinePanelWindow, MenuCodesShowAndHideThePanel)
{
    EXPECT_FALSE(page->PlK->isVisible());
    f.trigger("N39");  // 開始手動分析
    EXPECT_TRUE(page->chkKByHand->isChecked());
    EXPECT_TRUE(page->PlK->isVisible());
    // Pressing the menu code the first time opens page 1, not the single-candle page.
    EXPECT_EQ(page->PlK->PageControl1->currentIndex(), 1);  // 雙根K線 the first time
    f.trigger("N40");                                       // 結束手動分析
    EXPECT_FALSE(page->PlK->isVisible());
}

TEST_F(KLinePanelWindow, TickingOpensThePageOfTheAutomaticScan)
{
    // The page opened on ticking follows the chosen automatic scan: choice 3 opens page 5 and
    // choice 2 opens page 2.
    page->rdsList2->setItemIndex(3);  // 自訂K線掃瞄
    page->chkKByHand->setChecked(true);
    EXPECT_EQ(page->PlK->PageControl1->currentIndex(), 5);
    page->chkKByHand->setChecked(false);
    page->rdsList2->setItemIndex(2);
    page->chkKByHand->setChecked(true);
    EXPECT_EQ(page->PlK->PageControl1->currentIndex(), 2);
}

TEST_F(KLinePanelWindow, DayLineClickFillsEveryPageAndTheExplanationWindow)
{
    page->chkKByHand->setChecked(true);
    // Third bar from the end, so enough earlier bars exist for every virtual candle up to five
    // bars.
    const int bar = static_cast<int>(w->View.Bars.size()) - 3;
    clickBar(bar);
    const StkData::tStkData& b = w->View.Bars[static_cast<std::size_t>(bar)];
    const CandleClass expected = classifyCandle(b.Open, b.Close, b.High, b.Low);
    // Slot 0 of the explanation window holds the single-candle code, and it must match a direct
    // classification of the same prices.
    EXPECT_EQ(fmstk006->PatternCode[0], expected.Code);
    EXPECT_TRUE(page->PlK->RichEdit2->toPlainText().startsWith(QStringLiteral("日期: ") + b.Date));
    EXPECT_EQ(page->PlK->RichEdit2->toPlainText(), fmstk006->RichEdit2->toPlainText());
    // Fixed line counts for the two-bar, four-bar and user readings pin their full layout.
    EXPECT_EQ(page->PlK->RichEdit3->toPlainText().split('\n').size(), 14);
    EXPECT_EQ(page->PlK->RichEdit5->toPlainText().split('\n').size(), 19);
    EXPECT_EQ(page->PlK->RichEdit11->toPlainText().split('\n').size(), 20);
    for (int slot = 1; slot < 5; ++slot) EXPECT_FALSE(fmstk006->PatternCode[slot].isEmpty()) << slot;
    EXPECT_TRUE(page->PlK->RichEdit10->toPlainText().startsWith(QStringLiteral("五根k線合成之虛擬K線")));
    for (const Canvas& picture : page->PlK->Pictures) EXPECT_GT(colours(picture), 3);
    // The click leaves a bar step of 10 in the shared pane scale.
    EXPECT_EQ(fmstk998->PaneScale.BarStep, 10);

    page->PlK->rdsKType->setItemIndex(0);  // 高檔
    EXPECT_EQ(page->PlK->RichEdit1->toPlainText(), loadPatternDoc(KDocName(expected.Code, 0)).text);
    // Slot 4 is the five-bar virtual candle, looked up with the same position as the first page.
    EXPECT_EQ(page->PlK->rhK5->toPlainText(), loadPatternDoc(KDocName(fmstk006->PatternCode[4], 0)).text);
    EXPECT_TRUE(f.boxes.texts().isEmpty());

    // Each page is made current in turn before keepPicture is called for it.
    for (int i = 0; i < 6; ++i) {
        page->PlK->PageControl1->setCurrentIndex(i);
        keepPicture(page->PlK, QStringLiteral("kline_page_%1").arg(i + 1));
    }
    fmstk006->show();
    fmstk006->PageControl1->setCurrentIndex(2);
    keepPicture(fmstk006, QStringLiteral("explanation_window"));
}

TEST_F(KLinePanelWindow, ClickOnTheSecondBarClearsTheLaterPages)
{
    page->chkKByHand->setChecked(true);
    // Bar 20 fills every slot first, so the later click must clear slots that were not empty.
    clickBar(20);
    ASSERT_FALSE(fmstk006->PatternCode[4].isEmpty());
    // Bar 1 has one earlier bar, so only the single and two-bar slots can be filled.
    clickBar(1);
    EXPECT_FALSE(fmstk006->PatternCode[1].isEmpty());
    for (int slot = 2; slot < 5; ++slot) EXPECT_TRUE(fmstk006->PatternCode[slot].isEmpty()) << slot;
    EXPECT_EQ(page->PlK->RichEdit6->toPlainText(), QStringLiteral("三根k線合成之虛擬K線\n無"));
    EXPECT_TRUE(page->PlK->RichEdit5->toPlainText().contains(QStringLiteral("明顯型態: 無")));
    // A position now loads the position's own note for the pages without a class.
    page->PlK->rdsKType->setItemIndex(1);
    EXPECT_EQ(page->PlK->rhK3->toPlainText(), loadPatternDoc(QStringLiteral("2")).text);
}

// Before the first day-line click every page pictures the chart's first bar, with
// a virtual candle that is that bar.
TEST_F(KLinePanelWindow, BeforeTheFirstClickThePicturesShowTheFirstBar)
{
    page->chkKByHand->setChecked(true);
    const StkData::tStkData& first = w->View.Bars.front();
    // Pages 1 to 4 map to Pictures 0 to 3.
    for (int i = 1; i <= 4; ++i) {
        page->PlK->PageControl1->setCurrentIndex(i);
        EXPECT_GT(colours(page->PlK->Pictures[static_cast<std::size_t>(i - 1)]), 3) << i;
    }
    const QString merged = page->PlK->RichEdit4->toPlainText();
    EXPECT_TRUE(merged.startsWith(QStringLiteral("二根k線合成之虛擬K線"))) << merged.toStdString();
    // The two-bar candle is the first bar alone, so its first open and second close are both that
    // bar's prices.
    EXPECT_TRUE(merged.contains(QStringLiteral("第一根K線開盤價: ") + QString::number(first.Open, 'f', 2)));
    EXPECT_TRUE(merged.contains(QStringLiteral("第二根K線收盤價: ") + QString::number(first.Close, 'f', 2)));
    EXPECT_TRUE(page->PlK->RichEdit10->toPlainText().startsWith(QStringLiteral("五根k線合成之虛擬K線")));
    keepPicture(page->PlK, QStringLiteral("kline_page_before_click"));
}

// Before the first day-line click the single-candle page reads the chart's first
// bar, as the pictures of the other pages show it.
TEST_F(KLinePanelWindow, BeforeTheFirstClickTheSingleCandlePageReadsTheFirstBar)
{
    page->chkKByHand->setChecked(true);
    page->PlK->PageControl1->setCurrentIndex(0);  // 單根K線
    const StkData::tStkData& first = w->View.Bars.front();
    const CandleClass expected = classifyCandle(first.Open, first.Close, first.High, first.Low);
    const QStringList lines = page->PlK->RichEdit2->toPlainText().split('\n');
    // Seven lines: the date and code, the name, the strength, then open, close, high and low.
    ASSERT_EQ(lines.size(), 7) << page->PlK->RichEdit2->toPlainText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("日期: ") + first.Date + QStringLiteral("  股票代號: ") + first.Code);
    EXPECT_EQ(lines[1], expected.Name);
    EXPECT_EQ(lines[3], QStringLiteral("開盤: ") + QString::number(first.Open, 'f', 2));
    EXPECT_EQ(lines[4], QStringLiteral("收盤: ") + QString::number(first.Close, 'f', 2));
    EXPECT_EQ(fmstk006->PatternCode[0], expected.Code);
    keepPicture(frm000, QStringLiteral("kline_single_before_click"));
    // A click reads the clicked bar from then on.
    clickBar(10);
    EXPECT_TRUE(page->PlK->RichEdit2->toPlainText().startsWith(QStringLiteral("日期: ") + w->View.Bars[10].Date));
    page->PlK->PageControl1->setCurrentIndex(1);
    // Switching away and back must keep the clicked bar rather than fall back to the first bar.
    page->PlK->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(page->PlK->RichEdit2->toPlainText().startsWith(QStringLiteral("日期: ") + w->View.Bars[10].Date));
}

TEST_F(KLinePanelWindow, StoredBarsAreDroppedByANewQuery)
{
    page->chkKByHand->setChecked(true);
    clickBar(30);
    // The click stores the bars read for the pages, and a new query must drop them.
    ASSERT_TRUE(page->kPageBars().has_value());
    f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
    EXPECT_FALSE(page->kPageBars().has_value());
    // The picture is painted one solid colour so any redraw would show up as extra colours.
    Canvas& picture = page->PlK->Pictures[1];
    picture.setPen(0x123456);
    picture.setBrush(0x123456);
    picture.rectangle(0, 0, picture.width(), picture.height());
    page->PlK->PageControl1->setCurrentIndex(2);  // a page show reads no bars of the new view
    EXPECT_EQ(colours(picture), 1);
}

TEST_F(KLinePanelWindow, MissingExplanationShowsOneErrorBox)
{
    page->chkKByHand->setChecked(true);
    clickBar(30);
    // Files ending in 3 serve position 2, so after removal every page's lookup for that position
    // fails.
    for (const QString& name : QDir(QStringLiteral("Doc")).entryList({QStringLiteral("*3.txt")}, QDir::Files))
        QFile::remove(QStringLiteral("Doc/") + name);
    page->PlK->rdsKType->setItemIndex(2);  // 低檔: every file is missing
    // Every page fails, yet only one error box is shown, and the boxes are left empty.
    EXPECT_EQ(f.boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(page->PlK->RichEdit1->toPlainText().isEmpty());
    EXPECT_TRUE(page->PlK->rhK5->toPlainText().isEmpty());
}

}  // namespace
