#include "tests/chart/window_fixture.h"

#include "chart/bar_readout.h"
#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "indicators/quote_table.h"
#include "patterns/kline_page.h"
#include "patterns/pattern_recognizers.h"
#include "signals/buy_sell_page.h"
#include "signals/buy_sell_points.h"
#include "signals/signal_table.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

constexpr Canvas::Color kBlue = 0x0000FF;
constexpr Canvas::Color kGreen = 0x008000;

int count(const Canvas& c, Canvas::Color color, int x1 = 0, int x2 = 1 << 20, int y1 = 0, int y2 = 1 << 20)
{
    int n = 0;
    for (int y = std::max(y1, 0); y < std::min(y2, c.height()); ++y)
        for (int x = std::max(x1, 0); x < std::min(x2, c.width()); ++x) n += c.pixel(x, y) == color;
    return n;
}

class BuySellWindow : public ::testing::Test {
protected:
    Tfmstk001* queried()
    {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
        return w;
    }
    static BuySellPage& page(Tfmstk001* w) { return *w->boardPage<BuySellPage>(); }
    static QWidget* tab(Tfmstk001* w) { return w->Panel1->page(QStringLiteral("PlBS")); }
    static bool tabShown(Tfmstk001* w)
    {
        return w->Panel1->PageControl2->isTabVisible(w->Panel1->PageControl2->indexOf(tab(w)));
    }
    static void only(BuySellPage& p, QCheckBox* box)
    {
        for (QCheckBox* b : {p.chkKType, p.chkRSI, p.chkKD, p.chkMACD, p.chkMTM, p.chkBias, p.chkWR})
            b->setChecked(b == box);
    }
    // The points the core finds for the window's bars as they stand.
    static BSScan expected(Tfmstk001* w)
    {
        return ScanBSPoints({fmstk998->SignalGrid, w->View.FirstVisibleRow, static_cast<int>(w->View.Bars.size()),
                             page(w).choice(), w->periods()});
    }
    WindowFixture f;
};

TEST_F(BuySellWindow, TheMenuShowsThePageOnlyAfterTheFirstQuery)
{
    Tfmstk001* w = f.openAnalysisWindow();
    BuySellPage& p = page(w);
    for (QCheckBox* b : {p.chkKType, p.chkRSI, p.chkKD, p.chkMACD, p.chkMTM, p.chkBias, p.chkWR})
        EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(p.chkBSShow->isChecked());
    EXPECT_TRUE(p.PlMsg->isHidden());
    EXPECT_EQ(p.PlMsg->size(), QSize(200, 170));
    f.trigger("N61");
    EXPECT_FALSE(tabShown(w));
    f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
    f.trigger("N61");
    EXPECT_TRUE(tabShown(w));
    EXPECT_EQ(w->Panel1->PageControl2->currentWidget(), tab(w));

    // "關閉" hides the page; the menu brings it back with the boxes as they were.
    p.chkMTM->setChecked(false);
    QTest::mouseClick(p.Button3, Qt::LeftButton);
    EXPECT_FALSE(tabShown(w));
    f.trigger("N61");
    EXPECT_TRUE(tabShown(w));
    EXPECT_FALSE(p.chkMTM->isChecked());
    EXPECT_TRUE(p.chkKD->isChecked());
}

TEST_F(BuySellWindow, CloseTakesThePagesTabButtonAwayWhateverPageIsInFront)
{
    Tfmstk001* w = queried();
    f.trigger("N61");
    const QString button = QStringLiteral("tabButton_tb17A");
    ASSERT_NE(w->Panel1->findChild<QWidget*>(button), nullptr);
    // Another page in front: hiding this one's tab changes no current page.
    w->Panel1->showPage(w->Panel1->page(QStringLiteral("Pl11A")));
    QTest::mouseClick(page(w).Button3, Qt::LeftButton);
    EXPECT_FALSE(tabShown(w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->Panel1->findChild<QWidget*>(button), nullptr);
}

// Without the zone limits' table a new window opens, says once what is missing,
// and its buy and sell analysis runs on the limits it has.
TEST_F(BuySellWindow, WithoutTheZoneTableAWindowOpensAndSaysWhatIsMissing)
{
    fmFnDb->ADOConnection1.exec(QStringLiteral("drop table indtrBS"));
    Tfmstk001* w = f.openAnalysisWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.boxes.texts(messages::Kind::Warning),
              QStringList{QStringLiteral("資料庫中沒有買賣超區設定的資料表 indtrBS。")});
    EXPECT_EQ(f.boxes.texts().size(), 1);
    f.boxes.clear();
    f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fmstk998->SignalGrid.maxRows(), quoteTable().lastRow());
}

TEST_F(BuySellWindow, WithoutAnIndicatorNothingIsAnalysed)
{
    Tfmstk001* w = queried();
    BuySellPage& p = page(w);
    only(p, p.chkKType);
    const QImage before = w->View.PaintBox1.image();
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("請至少選擇一技術指標!")});
    EXPECT_EQ(w->View.PaintBox1.image(), before);
}

TEST_F(BuySellWindow, ConfirmMarksEveryPointOnTheRedrawnChart)
{
    Tfmstk001* w = queried();
    BuySellPage& p = page(w);
    p.chkKType->setChecked(false);
    const int chartBlue = count(w->View.PaintBox1, kBlue);
    const int chartGreen = count(w->View.PaintBox1, kGreen);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    const BSScan points = expected(w);
    ASSERT_GE(points.Points.size(), 2u);
    bool buy = false;
    bool sell = false;
    // Each point has its mark, wherever it found room near its bar.
    const std::vector<QRect> marks = w->View.Marks.marks(w->View.PaintBox1);
    ASSERT_EQ(marks.size(), points.Points.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const BSPoint& point = points.Points[i];
        const QRect& m = marks[i];
        const bool isBuy = point.Kind == BSKind::Buy;
        (isBuy ? buy : sell) = true;
        EXPECT_GT(count(w->View.PaintBox1, isBuy ? kBlue : kGreen, m.left(), m.right() + 1, m.top(), m.bottom() + 1), 0)
            << point.Date.toStdString();
    }
    EXPECT_TRUE(buy && sell);
    EXPECT_EQ(w->selectedBar(), points.LastBar);
    // A second press redraws first: the same marks, not twice as many.
    const QImage once = w->View.PaintBox1.image();
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_EQ(w->View.PaintBox1.image(), once);
    // Any redraw erases them.
    w->sBar2Change();
    EXPECT_EQ(count(w->View.PaintBox1, kBlue), chartBlue);
    EXPECT_EQ(count(w->View.PaintBox1, kGreen), chartGreen);
}

TEST_F(BuySellWindow, ThePointsTakeTheFontSizeChosenOnTheKLinePage)
{
    Tfmstk001* w = queried();
    BuySellPage& p = page(w);
    p.chkKType->setChecked(false);
    const auto ink = [w] { return count(w->View.PaintBox1, kBlue) + count(w->View.PaintBox1, kGreen); };
    const int chart = ink();
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    const int small = ink() - chart;
    ASSERT_GT(small, 0);
    w->boardPage<KLinePage>()->cmbFontSize->setEditText(QStringLiteral("12"));
    EXPECT_EQ(w->markFontSize(), 12);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_GT(ink() - chart, small);
}

TEST_F(BuySellWindow, ConfirmSaysWhenTheBarsHoldNoPoint)
{
    // A stock of one closing day: no indicator has a value to give a point.
    Database& db = fmFnDb->ADOConnection1;
    stocktable::ensure(db, QStringLiteral("1299"));
    db.exec(QStringLiteral("insert into \"1299\" values ('2002-12-31', 10, 10.5, 11, 9.5, 1000, 53, 12); "
                           "insert into 證券別 values ('1299', '單日', '1')"));
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "1299", 0, "2002/12/31", "2002/12/31");
    BuySellPage& p = page(w);
    p.chkKType->setChecked(false);
    EXPECT_TRUE(p.lbBSResult->text().isEmpty());
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    ASSERT_TRUE(expected(w).Points.empty());
    EXPECT_EQ(p.lbBSResult->text(), QStringLiteral("未發現買賣點。"));
    // A stock with points clears the words.
    f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    ASSERT_FALSE(expected(w).Points.empty());
    EXPECT_TRUE(p.lbBSResult->text().isEmpty());
}

TEST_F(BuySellWindow, OnlyWilliamsReasonsWithOnlyItsBox)
{
    Tfmstk001* w = queried();
    BuySellPage& p = page(w);
    only(p, p.chkWR);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    for (const BSPoint& point : expected(w).Points)
        EXPECT_TRUE(point.Text == QStringLiteral("威廉指標賣超.買進訊號.") ||
                    point.Text == QStringLiteral("威廉指標買超.賣出訊號."))
            << point.Text.toStdString();
}

TEST_F(BuySellWindow, TheDayLineClickExplainsTheDayWhileThePanelShows)
{
    Tfmstk001* w = queried();
    BuySellPage& p = page(w);
    p.chkKType->setChecked(false);
    const BSScan points = (QTest::mouseClick(p.Button1, Qt::LeftButton), expected(w));
    ASSERT_FALSE(points.Points.empty());
    const int day = points.Points.front().Bar;
    int quiet = -1;  // a day without reasons
    for (int b = 0; b < static_cast<int>(w->View.Bars.size()) && quiet < 0; ++b) {
        bool has = false;
        for (const BSPoint& point : points.Points) has = has || point.Bar == b;
        if (!has) quiet = b;
    }
    ASSERT_GE(quiet, 0);
    const auto click = [&](int bar) {
        w->ShowBarReadout(static_cast<int>(w->View.Bars[static_cast<std::size_t>(bar)].X) + 1, 10);
        QTest::mouseClick(w->shpLine1, Qt::LeftButton);
    };

    click(day);  // the panel is hidden: no explanation
    EXPECT_TRUE(p.PlMemo->toPlainText().isEmpty());
    p.chkBSShow->setChecked(true);
    EXPECT_FALSE(p.PlMsg->isHidden());
    EXPECT_TRUE(w->PlIndr->isHidden());  // the reading panel need not be open
    click(day);
    QString text;
    for (const BSPoint& point : points.Points)
        if (point.Bar == day) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + point.Text;
    EXPECT_EQ(p.PlMemo->toPlainText(), text);
    EXPECT_EQ(w->selectedBar(), day);
    click(quiet);  // a day without reasons says so in place of the last day's text
    EXPECT_EQ(p.PlMemo->toPlainText(), QStringLiteral("本日未發現買賣點。"));
    click(day);
    p.chkBSShow->setChecked(false);
    EXPECT_TRUE(p.PlMsg->isHidden());
    click(quiet);
    EXPECT_EQ(p.PlMemo->toPlainText(), text);
}

// A new analysis window opened as the stock scan opens it: no panel code follows.
Tfmstk001* handedOver(const char* code)
{
    fmstk998->PresetStockCode = QString::fromLatin1(code);
    fmstk998->PresetCategoryCode = QStringLiteral("Al");
    fmstk998->PresetStockFlag = true;
    auto* w = new Tfmstk001;
    Tfmstk001::ChildWindowOpener(w, QSize(800, 800));
    return w;
}

TEST_F(BuySellWindow, AHandedOverStockOpensWithItsPageAndMarks)
{
    Tfmstk001* w = handedOver("2330");
    EXPECT_FALSE(fmstk998->PresetStockFlag);
    EXPECT_TRUE(w->hasRunQuery());
    EXPECT_TRUE(tabShown(w));
    EXPECT_TRUE(holdsQuoteRows(w->View, quoteTable()));
    EXPECT_EQ(w->selectedBar(), expected(w).LastBar);
    // "K線型態" is ticked in a new window: the marks are the pattern-confirmed points.
    const PatternReader patterns = [w](int bar) {
        return BarPatterns{FindKType3(w->View.Bars, bar, RecognizerMode::ResultText),
                           FindKType2(w->View.Bars, bar, RecognizerMode::ResultText)};
    };
    const BSScan confirmed = ScanBSPointsWithK({fmstk998->SignalGrid, w->View.FirstVisibleRow,
                                                static_cast<int>(w->View.Bars.size()), page(w).choice(), w->periods()},
                                               patterns);
    // The marks, wherever they found room, are what a redraw of the chart alone
    // takes away: a price or average line of their colour is no mark.
    const QImage marked = w->View.PaintBox1.image();
    w->sBar2Change();
    const QImage chart = w->View.PaintBox1.image();
    ASSERT_EQ(marked.size(), chart.size());
    int marks = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            const Canvas::Color c = marked.pixel(x, y) & 0xFFFFFF;
            marks += (c == kBlue || c == kGreen) && marked.pixel(x, y) != chart.pixel(x, y);
        }
    EXPECT_EQ(marks > 0, !confirmed.Points.empty()) << confirmed.Points.size();
    // The analysis ran on opening: a window without points says it found none.
    EXPECT_EQ(page(w).lbBSResult->text(), confirmed.Points.empty() ? QStringLiteral("未發現買賣點。") : QString());
}

TEST_F(BuySellWindow, AHandedOverCodeMustMatchWhole)
{
    // "233" is the start of "2330" but no code of the list: nothing is chosen or queried.
    Tfmstk001* w = handedOver("233");
    EXPECT_FALSE(fmstk998->PresetStockFlag);
    EXPECT_EQ(w->Panel1->cmbStk->currentIndex(), -1);
    EXPECT_FALSE(w->hasRunQuery());
}

}  // namespace
