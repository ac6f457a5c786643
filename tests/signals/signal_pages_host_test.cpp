#include "signals/buy_sell_page.h"
#include "signals/scan_page.h"

#include "chart/command_codes.h"
#include "platform/messages.h"
#include "store/stock_table.h"
#include "tests/chart/fake_chart_host.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// A page of the signals folder built against a host alone, with its panel `PlBS`.
template <class Page, void (*Attach)(), BoardWindow Kind>
class PageOnAHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        Attach();
        prepareHost();
        host.buildRegistered(Kind);
        page = host.template boardPage<Page>();
        ASSERT_NE(page, nullptr);
        panel = host.panel(QStringLiteral("PlBS"));
        ASSERT_NE(panel, nullptr);
    }
    virtual void prepareHost() {}

    messages::Recorder boxes;
    FakeChartHost host{600, 400};
    Page* page = nullptr;
    QWidget* panel = nullptr;
};

using BuySellPageOnAHost = PageOnAHost<BuySellPage, attachBuySellPage, BoardWindow::Analysis>;

TEST_F(BuySellPageOnAHost, ItsCodeShowsThePanelAndThePageAndCloseHidesThem)
{
    EXPECT_FALSE(page->takeMainCode(QString::fromLatin1(command::code::WaveOff)));
    EXPECT_TRUE(host.Requests.isEmpty());
    panel->hide();
    EXPECT_TRUE(page->takeMainCode(QString::fromLatin1(command::code::ShowBuySell)));
    EXPECT_EQ(host.Requests, (QStringList{"showPanel PlBS", "showPage PlBS"}));
    EXPECT_FALSE(panel->isHidden());

    host.Requests.clear();
    page->Button3->click();  // "關閉"
    EXPECT_EQ(host.Requests, QStringList{"hidePage PlBS"});
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(BuySellPageOnAHost, NoIndicatorTickedSaysSoAndDrawsNothing)
{
    for (QCheckBox* b : {page->chkRSI, page->chkKD, page->chkMACD, page->chkMTM, page->chkBias, page->chkWR})
        b->setChecked(false);
    page->Button1->click();
    EXPECT_EQ(boxes.texts(), QStringList{"請至少選擇一技術指標!"});
    EXPECT_TRUE(host.Requests.isEmpty());
}

TEST_F(BuySellPageOnAHost, TheAnalysisReadsTheZonesOfTheHostsDatabaseIntoItsRecords)
{
    host.Db.exec(QStringLiteral("update indtrBS set HP=91 where IdNo=2"));  // KD
    page->Button1->click();                                                 // "確定"
    EXPECT_EQ(host.Requests.first(), "redraw");
    EXPECT_DOUBLE_EQ(host.Shared.BuySellZone[1].HP, 91);
    // The host shows no bars: nothing to mark, and the page says so.
    EXPECT_EQ(page->lbBSResult->text(), "未發現買賣點。");
}

// The memo floats on the host's sheet; "分析說明" shows it where it stands, for
// the host sets the panels over its chart.
TEST_F(BuySellPageOnAHost, TheMemoFloatsOnTheHostsSheetWhereTheHostPutsIt)
{
    EXPECT_EQ(page->PlMsg->parentWidget(), host.Sheet);
    EXPECT_EQ(host.FloatingPanels, std::vector<QWidget*>{page->PlMsg});
    const QPoint beside = host.priceChartRect().topRight() + QPoint(10, 0);
    page->PlMsg->move(beside);
    page->chkBSShow->click();  // "分析說明"
    EXPECT_FALSE(page->PlMsg->isHidden());
    EXPECT_EQ(page->PlMsg->pos(), beside);
}

// The scan window's page, on a host with a result grid.
class ScanPageOnAHost : public PageOnAHost<ScanPage, attachScanPage, BoardWindow::Scan> {
protected:
    void prepareHost() override { host.Results.emplace().setMaxCols(3); }  // "股票名稱", "日期", "買賣訊息"
};

TEST_F(ScanPageOnAHost, TheHostsListsStandWhereThePageLeftThem)
{
    // The category list first, the period below the span; both still the host's.
    QLayout& column = *panel->layout();
    QWidget* categorySlot = host.CategoryList->parentWidget();
    QWidget* periodSlot = host.PeriodList->parentWidget();
    ASSERT_EQ(categorySlot->parentWidget(), panel);
    ASSERT_EQ(periodSlot->parentWidget(), panel);
    EXPECT_EQ(column.indexOf(categorySlot), 0);
    EXPECT_EQ(column.indexOf(periodSlot), column.indexOf(page->txtDataDay1) + 1);
}

TEST_F(ScanPageOnAHost, TheSpanGoesToTheHostInStepsOfThirtyDays)
{
    EXPECT_EQ(page->txtDataDay1->text(), "30");
    page->ScrollBar1->setValue(4);
    EXPECT_EQ(host.View.DaySpanStep, 120);
    EXPECT_EQ(page->txtDataDay1->text(), "120");
    EXPECT_EQ(page->choice().DaySpanStep, 120);
    host.Kind = PeriodKind::Weekly;
    EXPECT_EQ(page->choice().Kind, PeriodKind::Weekly);
}

TEST_F(ScanPageOnAHost, AScanWithoutACategoryOrStocksSaysSoAndClearsTheGrid)
{
    TextGrid& grid = *host.Results;
    grid.setMaxRows(3);
    page->Button1->click();
    EXPECT_EQ(boxes.texts(), QStringList{"請先選擇欲掃描的類股!"});
    EXPECT_EQ(grid.maxRows(), 0);

    boxes.clear();
    host.Category = QStringLiteral("01 水泥 ");
    page->Button1->click();
    EXPECT_EQ(boxes.texts(), QStringList{"類股「01 水泥」沒有任何股票,無從掃描!"});
    EXPECT_TRUE(host.Caption.isEmpty());
}

TEST_F(ScanPageOnAHost, AStockThatCannotBeReadEndsTheScanInTheHostsGridAndStatus)
{
    host.Category = QStringLiteral("01 水泥");
    host.Stocks = QStringList{"1101 台泥", "1102 亞泥"};
    page->Button1->click();
    // The fresh database has no table for the first stock: its row, then the end.
    const TextGrid& grid = *host.Results;
    EXPECT_EQ(grid.maxRows(), 1);
    EXPECT_EQ(grid.cell(1, 1), "1101 台泥");
    EXPECT_EQ(page->ScanGridRow, 1);
    // The status says the scan stopped, and where, not that it goes on.
    EXPECT_EQ(host.Status, "掃描中止!1101 台泥 的資料無法讀取。");
    EXPECT_EQ(host.Caption, "01 水泥");
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().startsWith("1101 台泥 的資料無法讀取,掃描中止!"))
        << boxes.texts().front().toStdString();
}

// When every stock was read but the database's reading cannot be ended, the box
// says so in its own words, naming no stock as unreadable.
TEST_F(ScanPageOnAHost, AReadingThatCannotEndIsSaidInItsOwnWords)
{
    stocktable::create(host.Db, QStringLiteral("1101"));
    host.Category = QStringLiteral("01 水泥");
    host.Stocks = QStringList{"1101 台泥"};
    // Something else ends the scan's reading while the stock is read: its end fails.
    host.StatusShown = [this](const QString& text) {
        if (text.startsWith(QStringLiteral("正在掃描"))) host.Db.exec(QStringLiteral("COMMIT"));
    };
    page->Button1->click();
    host.StatusShown = nullptr;
    EXPECT_EQ(host.Results->maxRows(), 1);
    EXPECT_EQ(host.Status, "掃描未完成!資料庫無法結束這次的讀取,請再掃描一次。");
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().startsWith("每檔股票都已掃描,但資料庫無法結束這次的讀取,請再掃描一次!"))
        << boxes.texts().front().toStdString();
}

}  // namespace
