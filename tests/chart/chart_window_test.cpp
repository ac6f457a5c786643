#include "tests/chart/window_fixture.h"

#include "platform/messages.h"
#include "shell/startup.h"
#include "tests/support/test_workdir.h"

#include "chart/chart_drawing.h"
#include "chart/control_board.h"
#include "chart/readout_panel.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk168.h"
#include "indicators/quote_table.h"
#include "patterns/kline_page.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

QDate day(int y, int m, int d) { return QDate(y, m, d); }

QStringList barDates(const Tfmstk001& w)
{
    QStringList dates;
    for (const auto& bar : w.View.Bars) dates << bar.Date;
    return dates;
}

// The last trading day of every period (week or month) that has a day in the range,
// and the number of period changes counted from the range's first day.
struct Periods {
    QStringList lastDays;
    int changes = 0;
};
Periods periodsOf(const QStringList& days, bool weekly)
{
    Periods p;
    int current = -1;
    for (const QString& text : days) {
        const QDate d = datetext::parse(text);
        const int key = weekly ? d.weekNumber() : d.month();
        if (current == -1 || key != current) {
            if (current != -1) ++p.changes;
            p.lastDays << text;
        } else {
            p.lastDays.last() = text;
        }
        current = key;
    }
    return p;
}

TEST(AnalysisWindow, OpensFromTheMenuWithItsBoardAndTheCategoriesListed)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "分析主畫面");
    EXPECT_EQ(fmstk001, w);
    // 800 × 800, widened to hold the charts, the strip and the board at full size.
    const QSize frame = f.subWindowOf(w)->size() - w->size();
    EXPECT_EQ(f.subWindowOf(w)->size(), QSize(800, 800).expandedTo(w->wholeSize() + frame));
    EXPECT_GT(f.subWindowOf(w)->width(), 800);
    EXPECT_EQ(w->PaintBox1->size(), QSize(854, 392));
    EXPECT_FALSE(w->Panel1->isHidden());  // "0017A" right after the creation
    EXPECT_FALSE(w->hasRunQuery());
    EXPECT_EQ(w->Panel1->cmbStkType->itemText(0), "All 全部");
    EXPECT_EQ(w->Panel1->cmbStkType->currentIndex(), -1);
    EXPECT_EQ(w->Panel1->cmbStk->count(), 0);
    EXPECT_EQ(w->Panel1->cmbImg2->currentText(), "Volume");
    EXPECT_EQ(w->Panel1->cmbImg3->currentText(), "KD");
    EXPECT_EQ(w->Panel1->cmbSize->currentText(), "100%");
    EXPECT_EQ(w->Panel1->cmbScaleLines->currentText(), "4");
    EXPECT_EQ(w->boardPage<KLinePage>()->cmbFontSize->currentText(), "9");
    EXPECT_TRUE(w->PlIndr->isHidden());
    // The shipped periods name the average boxes.
    EXPECT_EQ(w->Panel1->chkAV[2]->text(), "12日均線");
    // The empty chart is painted in the scheme's pane colour.
    const auto back = fmstk998->ChartColors.PaneBack;
    EXPECT_EQ(w->View.PaintBox1.pixel(20, 20), back);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

TEST(AnalysisWindow, StockLookupButtonOpensTheLookupOnceAsTheMenuDoes)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    const auto lookups = [] {
        int n = 0;
        for (QMdiSubWindow* s : frm000->mdiArea()->subWindowList())
            n += s->widget()->metaObject()->className() == QByteArray("Tfmstk402");
        return n;
    };
    w->Panel1->Button6->click();
    EXPECT_EQ(lookups(), 1);
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk402);
    f.activate(w);
    w->Panel1->Button6->click();  // already open: brought to the front, not made again
    EXPECT_EQ(lookups(), 1);
}

TEST(AnalysisWindow, IsLaidOutEvenWhenTheMainWindowWasNeverActivated)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    createPermanentWindows();
    frm000->screenWidth = [] { return 1024; };
    frm000->item(QStringLiteral("K2"))->trigger();
    EXPECT_EQ(fmstk998->ChartLayoutSizes.BaseHeight, 280);
    ASSERT_NE(fmstk001, nullptr);
    EXPECT_GT(fmstk001->View.PaintBox1.height(), 0);
    destroyPermanentWindows();
}

TEST(AnalysisWindow, CategoriesChooseTheirStocksAndAStockItsDates)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    ControlBoard& b = *w->Panel1;
    const auto choose = [](QComboBox* list, const QString& text) {
        const int i = list->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    };
    struct Case {
        const char* category;
        QStringList stocks;
    };
    const Case cases[] = {
        {"All 全部", {"1101 台泥", "2303 聯電", "2330 台積電", "8101 華冠"}},
        {"23 電子工業", {"2303 聯電", "2330 台積電"}},
        {"80 管理股票", {"8101 華冠"}},
        {"SF 自選", {"2330 台積電"}},
        {"12 食品工業", {}},
    };
    for (const Case& c : cases) {
        choose(b.cmbStkType, QString::fromUtf8(c.category));
        QStringList items;
        for (int i = 0; i < b.cmbStk->count(); ++i) items << b.cmbStk->itemText(i);
        EXPECT_EQ(items, c.stocks) << c.category;
        EXPECT_EQ(b.cmbStk->currentIndex(), -1);
    }
    choose(b.cmbStkType, QStringLiteral("All"));
    choose(b.cmbStk, QStringLiteral("2330"));
    EXPECT_EQ(b.cmbStkBgDate->currentText(), "2000/01/03");
    EXPECT_EQ(b.cmbStkEndDate->currentText(), "2002/12/31");
    EXPECT_EQ(b.cmbStkBgDate->count(), WindowFixture::daysBetween(day(2000, 1, 1), day(2002, 12, 31)).size());
}

TEST(AnalysisWindow, DailyQueryShowsThreeStepsUpToTheEndDate)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    ASSERT_TRUE(w->hasRunQuery());
    EXPECT_TRUE(w->chartLoaded());
    // The worked example: the pan bar runs 0 to 363 and stands at 363, the span
    // bar 0 to 13 at 2, the chart shows 2002/10/02 to 2002/12/31.
    EXPECT_EQ(w->sBar1->maximum(), 363);
    EXPECT_EQ(w->sBar1->value(), 363);
    EXPECT_EQ(w->sBar2->maximum(), 13);
    EXPECT_EQ(w->sBar2->value(), 2);
    EXPECT_EQ(w->View.ViewStart, day(2002, 10, 2));
    EXPECT_EQ(w->View.ViewEnd, day(2002, 12, 31));
    const QStringList days = WindowFixture::daysBetween(day(2002, 10, 2), day(2002, 12, 31));
    EXPECT_EQ(barDates(*w), days);
    EXPECT_EQ(w->Panel1->txtDataDay->text(), QString::number(days.size()));
    EXPECT_DOUBLE_EQ(fmstk998->PaneScale.BarStep, (w->PaintBox1->width() - 10.0) / days.size());
    // The quote table holds the warm-up year before the visible bars.
    const int warmUp = WindowFixture::daysBetween(day(2002, 10, 2).addDays(-360), day(2002, 10, 1)).size();
    EXPECT_EQ(w->View.FirstVisibleRow, warmUp + 1);
    EXPECT_EQ(quoteTable().lastRow(), warmUp + days.size());
    EXPECT_EQ(quoteTable().cell(0, quoteTable().lastRow()), "2002/12/31");
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

TEST(AnalysisWindow, WeeklyAndMonthlyQueriesShowOneBarPerPeriod)
{
    struct Case {
        int period;
        QDate viewStart;
        bool weekly;
    };
    // Three span steps: 450 days weekly, 2700 days monthly.
    const Case cases[] = {{1, day(2002, 12, 31).addDays(-450), true}, {2, day(2002, 12, 31).addDays(-2700), false}};
    for (const Case& c : cases) {
        WindowFixture f;
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", c.period, "2000/01/03", "2002/12/31");
        EXPECT_EQ(w->View.ViewStart, c.viewStart) << c.period;
        const Periods p = periodsOf(WindowFixture::daysBetween(c.viewStart, day(2002, 12, 31)), c.weekly);
        // Every period of the range is a bar dated on its last trading day; the
        // width is shared among the period changes plus 2.
        QStringList expected = p.lastDays;
        if (c.weekly &&
            datetext::parse(WindowFixture::daysBetween(c.viewStart, c.viewStart.addDays(7)).first()).dayOfWeek() == 1)
            expected.prepend(WindowFixture::daysBetween(c.viewStart.addDays(-7), c.viewStart.addDays(-1)).last());
        EXPECT_EQ(barDates(*w), expected) << c.period;
        EXPECT_EQ(w->View.BarCount, p.changes + 2);
        EXPECT_EQ(w->Panel1->txtDataDay->text(), QString::number(p.changes + 2));
        EXPECT_DOUBLE_EQ(fmstk998->PaneScale.BarStep, (w->PaintBox1->width() - 10.0) / (p.changes + 2));
        EXPECT_EQ(w->View.Bars.back().Date, "2002/12/31");
    }
}

TEST(AnalysisWindow, PanAndSpanBarsMoveTheViewByTheirUnits)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    w->sBar1->setValue(w->sBar1->maximum() - 1);  // one day back
    EXPECT_EQ(w->View.ViewEnd, day(2002, 12, 30));
    EXPECT_EQ(w->View.ViewStart, day(2002, 10, 1));
    EXPECT_EQ(w->View.Bars.back().Date, "2002/12/30");
    w->sBar2->setValue(0);  // one step of 30 days ending where the pan left it
    EXPECT_EQ(w->View.ViewStart, day(2002, 11, 30));
    EXPECT_EQ(barDates(*w), WindowFixture::daysBetween(day(2002, 11, 30), day(2002, 12, 30)));
    w->sBar2->setValue(5);
    EXPECT_EQ(w->View.ViewStart, day(2002, 7, 3));

    // Weekly: a pan unit is 7 days, a span step 150.
    f.query(w, "All", "2330", 1, "2000/01/03", "2002/12/31");
    const QDate end = w->View.ViewEnd;
    w->sBar1->setValue(w->sBar1->maximum() - 1);
    EXPECT_EQ(w->View.ViewEnd, end.addDays(-7));
    w->sBar2->setValue(3);
    EXPECT_EQ(w->View.ViewStart, end.addDays(-7 - 4 * 150));
}

TEST(AnalysisWindow, AShortRangeStartsWithTwoSteps)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/12/11", "2002/12/31");
    EXPECT_EQ(w->sBar2->maximum(), 1);
    EXPECT_EQ(w->sBar2->value(), 1);
    EXPECT_EQ(w->View.ViewStart, day(2002, 11, 1));
}

TEST(AnalysisWindow, ABeginDateAfterTheEndDateIsRefusedWithAMessage)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/12/31", "2002/01/02");
    EXPECT_EQ(f.boxes.texts(), QStringList{"起始日期不可晚於結束日期!"});
    EXPECT_FALSE(w->hasRunQuery());
    EXPECT_TRUE(w->View.Bars.empty());
    EXPECT_EQ(w->View.PaintBox1.pixel(20, 20), fmstk998->ChartColors.PaneBack);
}

// The value strip's texts, in their order on the strip.
QStringList stripTexts(const Tfmstk001& w)
{
    const ReadoutPanel& r = *w.Readout;
    QStringList texts;
    for (const QLabel* l : {r.lbStkDate, r.lbStkName, r.lbStkH, r.lbStkL, r.lbStkC, r.lbStkO, r.lbStkQ})
        texts << l->text();
    return texts;
}

// A chart and its value strip are of one stock: "查詢" with no stock chosen (the
// chosen category lists none) is refused in words, before and after a chart, and
// leaves the chart and the strip as they were, the strip's name that of the chart's
// stock whatever the lists show meanwhile.
TEST(AnalysisWindow, AQueryWithoutAStockIsRefusedAndKeepsTheChartAndItsStrip)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "12 食品工業", "", 0, "", "");
    EXPECT_FALSE(w->hasRunQuery());
    EXPECT_EQ(f.boxes.texts(), QStringList{"請先選擇股票!"});

    f.boxes.clear();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    ASSERT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->chartLoaded());
    const int x = static_cast<int>(w->View.Bars[10].X) + 1;  // inside the bar's slot
    sendMouse(w->Image2, QEvent::MouseMove, x, 5);
    const QStringList strip = stripTexts(*w);
    ASSERT_EQ(strip[0], w->View.Bars[10].Date);
    ASSERT_EQ(strip[1], "2330 台積電");
    const QImage chart = w->PaintBox1->grab().toImage();
    const QString caption = w->windowTitle();

    f.query(w, "12 食品工業", "", 0, "", "");
    EXPECT_EQ(f.boxes.texts(), QStringList{"請先選擇股票!"});
    EXPECT_EQ(stripTexts(*w), strip);
    EXPECT_EQ(w->PaintBox1->grab().toImage(), chart);
    EXPECT_EQ(w->windowTitle(), caption);
    // The pointer over the same bar again reads the chart's stock, not the empty list.
    sendMouse(w->Image2, QEvent::MouseMove, x, 5);
    EXPECT_EQ(stripTexts(*w), strip);
}

// A window whose lists were emptied after a query redraws what it queried, without a box.
TEST(AnalysisWindow, ARedrawWithAnEmptyStockListShowsTheQueriedStock)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    ControlBoard& b = *w->Panel1;
    b.cmbStkType->setCurrentIndex(b.cmbStkType->findText("12 食品工業", Qt::MatchStartsWith));
    emit b.cmbStkType->activated(b.cmbStkType->currentIndex());
    ASSERT_EQ(b.cmbStk->count(), 0);
    b.cmbScaleLines->setCurrentIndex(0);
    emit b.cmbScaleLines->activated(0);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    ASSERT_FALSE(w->View.Bars.empty());
    EXPECT_EQ(w->View.Bars.front().Code, "2330");
}

// The window menu's entries of the open analysis windows, as the menu lists them.
QStringList windowMenuEntries()
{
    QMenu* windows = frm000->submenu(QStringLiteral("N15"));
    emit windows->aboutToShow();
    QStringList listed;
    for (QAction* entry : windows->actions())
        if (entry->property("windowEntry").toBool()) listed << entry->text();
    return listed;
}

TEST(AnalysisWindow, ItsCaptionAndTheWindowMenuNameTheQueriedStock)
{
    WindowFixture f;
    Tfmstk001* a = f.openAnalysisWindow();
    Tfmstk001* b = f.openAnalysisWindow();
    f.query(a, "All", "2330", 0, "2002/01/02", "2002/12/31");
    f.query(b, "SF", "2330", 1, "2002/01/02", "2002/12/31");
    f.query(b, "All", "1101", 0, "2002/01/02", "2002/12/31");
    EXPECT_EQ(a->windowTitle(), "分析主畫面 - 2330 台積電");
    EXPECT_EQ(f.subWindowOf(b)->windowTitle(), "分析主畫面 - 1101 台泥");
    EXPECT_EQ(windowMenuEntries(), QStringList({"分析主畫面 - 2330 台積電", "分析主畫面 - 1101 台泥"}));
    // A refused query keeps the caption of the chart the window still shows.
    f.query(b, "All", "2330", 0, "2002/12/31", "2002/01/02");
    EXPECT_EQ(b->windowTitle(), "分析主畫面 - 1101 台泥");
}

// Each "查詢" names the stock it charts at once, before the pointer moves: the value
// strip, the caption and the window menu all read the new stock, never the one
// charted before; a refused query leaves all three as they were.
TEST(AnalysisWindow, EveryQueryNamesItsStockOnTheStripTheCaptionAndTheMenu)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    struct Shown {
        QString strip;
        QString caption;
        QStringList menu;
    };
    const auto shown = [&] { return Shown{stripTexts(*w)[1], w->windowTitle(), windowMenuEntries()}; };
    for (const QString stock : {"2330 台積電", "1101 台泥", "2330 台積電"}) {
        SCOPED_TRACE(stock.toStdString());
        f.query(w, "All", stock.left(4), 0, "2002/01/02", "2002/12/31");
        ASSERT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        const Shown now = shown();
        EXPECT_EQ(now.strip.toStdString(), stock.toStdString());
        EXPECT_EQ(now.caption.toStdString(), ("分析主畫面 - " + stock).toStdString());
        EXPECT_EQ(now.menu, QStringList{"分析主畫面 - " + stock});
    }

    // Refused: the begin date after the end date, then no stock chosen.
    const Shown before = shown();
    f.query(w, "All", "1101", 0, "2002/12/31", "2002/01/02");
    f.query(w, "12 食品工業", "", 0, "", "");
    EXPECT_EQ(f.boxes.texts(), QStringList({"起始日期不可晚於結束日期!", "請先選擇股票!"}));
    const Shown after = shown();
    EXPECT_EQ(after.strip.toStdString(), before.strip.toStdString());
    EXPECT_EQ(after.caption.toStdString(), before.caption.toStdString());
    EXPECT_EQ(after.menu, before.menu);
}

TEST(AnalysisWindow, ARedrawShowsTheQueriedStockNotTheListsChoice)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    const double close = w->View.Bars.back().Close;
    // Choose another stock and period without pressing "查詢", then redraw.
    ControlBoard& b = *w->Panel1;
    b.cmbStk->setCurrentIndex(b.cmbStk->findText("1101", Qt::MatchStartsWith));
    emit b.cmbStk->activated(b.cmbStk->currentIndex());
    b.rdsDataType->setItemIndex(2);
    f.trigger("N19");  // "行情對照表" redraws through "205"
    ASSERT_FALSE(w->View.Bars.empty());
    EXPECT_EQ(w->View.Bars.back().Code, "2330");
    EXPECT_EQ(w->View.Bars.back().Close, close);
    EXPECT_EQ(barDates(*w), WindowFixture::daysBetween(day(2002, 10, 2), day(2002, 12, 31)));
}

TEST(AnalysisWindow, TheChartShowsCandlesAndAveragesInTheirColours)
{
    WindowFixture f;
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    const Canvas& chart = w->View.PaintBox1;
    const auto& colors = fmstk998->ChartColors;
    std::set<Canvas::Color> seen;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) seen.insert(chart.pixel(x, y));
    EXPECT_TRUE(seen.count(colors.RiseColor));
    EXPECT_TRUE(seen.count(colors.FallColor));
    EXPECT_TRUE(seen.count(w->colors().MA1Color));
    EXPECT_TRUE(seen.count(w->colors().MA2Color));
    EXPECT_TRUE(seen.count(w->colors().MA3Color));
    EXPECT_FALSE(seen.count(w->colors().MA6Color));  // the long averages start unticked
    EXPECT_TRUE(seen.count(w->colors().GridColor));
    // Without the averages over it, a bar's wick stands at its slot's centre
    // between the rows of its high and its low.
    for (int i = 0; i < 3; ++i) w->Panel1->chkAV[i]->setChecked(false);
    ASSERT_GT(w->View.Bars.size(), 10u);
    ChartDrawing draw(fmstk998->chartSlice());
    for (const auto& bar : {w->View.Bars[3], w->View.Bars[10]}) {
        const int x = static_cast<int>(bar.X + fmstk998->PaneScale.BarStep / 2);
        const int yHigh = static_cast<int>(draw.priceY(chart, bar.High));
        const int yLow = static_cast<int>(draw.priceY(chart, bar.Low));
        const Canvas::Color candle = bar.Close > bar.Open ? colors.RiseColor : colors.FallColor;
        ASSERT_LT(yHigh + 2, yLow);
        for (int y = yHigh + 1; y < yLow - 1; ++y)
            EXPECT_EQ(chart.pixel(x, y), candle) << bar.Date.toStdString() << " " << y;
    }
}

TEST(ScanWindow, OpensFromTheMenuAndKeepsTheChartItsQueryDrew)
{
    WindowFixture f(1024);
    f.trigger("N68");
    auto* w = qobject_cast<Tfmstk168*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fmstk168, w);
    EXPECT_EQ(w->windowTitle(), "分析主畫面");
    EXPECT_EQ(f.subWindowOf(w)->size(), QSize(1024, 680));
    EXPECT_FALSE(w->Panel1->isHidden());
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtDataDay1"))->text(), "30");
    EXPECT_TRUE(w->sBar1->isHidden());
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    // One span step with the query's own periods; the redraw leaves it so.
    EXPECT_EQ(w->View.ViewStart, day(2002, 12, 1));
    EXPECT_EQ(barDates(*w), WindowFixture::daysBetween(day(2002, 12, 1), day(2002, 12, 31)));
    w->sBar2->setValue(5);
    f.trigger("N19");
    EXPECT_EQ(w->View.ViewStart, day(2002, 12, 1));
}

}  // namespace
