#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk168.h"
#include "patterns/kline_page.h"
#include "patterns/kline_panel.h"
#include "patterns/pattern_recognizers.h"
#include "patterns/user_patterns.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr Canvas::Color kBlue = 0x0000FF;
constexpr int kMarkWidth = 40;  // a name's characters and its dashed line, from the bar's left
const QString kCode = QStringLiteral("9901");
const QString kStarDay = QStringLiteral("2002/12/04");       // the evening star's third day
const QString kDarkCloudDay = QStringLiteral("2002/12/17");  // the dark cloud's second day

// A stock that stands still at 101 from July to December 2002 but for an evening
// star on 2002/12/02-04 (then still at 102) and a dark cloud on 2002/12/16-17.
void writePatternStock(Database& db)
{
    const std::map<QDate, std::pair<double, double>> moves{{QDate(2002, 12, 2), {100, 106}},
                                                           {QDate(2002, 12, 3), {106.5, 106.8}},
                                                           {QDate(2002, 12, 4), {106.2, 102}},
                                                           {QDate(2002, 12, 16), {100, 105}},
                                                           {QDate(2002, 12, 17), {106, 101}}};
    writeStockDays(db, kCode, QStringLiteral("型態股"), QDate(2002, 7, 1), QDate(2002, 12, 31), [&](const QDate& d) {
        const double still = d > QDate(2002, 12, 4) && d < QDate(2002, 12, 16) ? 102 : 101;
        const auto move = moves.find(d);
        const double open = move == moves.end() ? still : move->second.first;
        const double close = move == moves.end() ? still : move->second.second;
        return StockDayRow{open, close, std::max(open, close), std::min(open, close)};
    });
}

// What the window says of a chart of the stock's still months, which have no price scale.
const QString kStillChartSaid =
    QStringLiteral("股票「%1 型態股」圖上期間的最高價等於最低價, 價格刻度無法展開, 無法繪出K線圖!").arg(kCode);

int barOn(const Tfmstk001& w, const QString& date)
{
    for (std::size_t i = 0; i < w.View.Bars.size(); ++i)
        if (w.View.Bars[i].Date == date) return static_cast<int>(i);
    return -1;
}

int lastBar(const Tfmstk001& w) { return static_cast<int>(w.View.Bars.size()) - 1; }

// A label's text as it reads: the joiners that keep its words whole left out.
QString shownText(const QLabel* label) { return label->text().remove(QChar(0x2060)); }

// The lines a word-wrapped label breaks its text into, as it reads.
QStringList shownLines(const QLabel* label)
{
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
    }
    layout.endLayout();
    return lines;
}

int blueIn(const Canvas& c, int x1, int x2)
{
    int n = 0;
    for (int x = std::max(x1, 0); x < std::min(x2, c.width()); ++x)
        for (int y = 0; y < c.height(); ++y) n += c.pixel(x, y) == kBlue;
    return n;
}

// The columns where two pictures differ.
std::vector<int> changedColumns(const QImage& before, const Canvas& after)
{
    std::vector<int> columns;
    for (int x = 0; x < after.width(); ++x)
        for (int y = 0; y < after.height(); ++y)
            if ((before.pixel(x, y) & 0xFFFFFFu) != after.pixel(x, y)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

void expectMarks(const Tfmstk001& w, const QImage& unmarked, const std::vector<QString>& dates)
{
    const Canvas& chart = w.View.PaintBox1;
    std::vector<int> left;
    for (const QString& date : dates) {
        const int bar = barOn(w, date);
        ASSERT_GE(bar, 0) << date.toStdString();
        left.push_back(static_cast<int>(w.View.Bars[static_cast<std::size_t>(bar)].X));
        EXPECT_GT(blueIn(chart, left.back(), left.back() + static_cast<int>(w.View.BarWidth) + 1), 0)
            << date.toStdString();
    }
    const std::vector<int> changed = changedColumns(unmarked, chart);
    EXPECT_FALSE(changed.empty());
    for (const int column : changed) {
        bool inMark = false;
        for (const int x : left) inMark = inMark || (column >= x && column < x + kMarkWidth);
        EXPECT_TRUE(inMark) << "changed column " << column;
        if (!inMark) break;
    }
}

// A stock standing still at 101 but for two bars in a row that each end a two-bar
// pattern with a long name: a falling day, a long rise over it (陽線吞噬) and a
// rise inside that (空頭陽孕育線(空頭陽包陽)).
const QString kNeighbourCode = QStringLiteral("9902");
const QString kEngulfingDay = QStringLiteral("2002/10/15");
const QString kHaramiDay = QStringLiteral("2002/10/16");

void writeNeighbourStock(Database& db)
{
    const std::map<QDate, std::pair<double, double>> moves{
        {QDate(2002, 10, 14), {101, 99}}, {QDate(2002, 10, 15), {98, 105}}, {QDate(2002, 10, 16), {101, 104}}};
    writeStockDays(db, kNeighbourCode, QStringLiteral("鄰型股"), QDate(2002, 7, 1), QDate(2002, 12, 31),
                   [&](const QDate& d) {
                       const auto move = moves.find(d);
                       const double open = move == moves.end() ? 101 : move->second.first;
                       const double close = move == moves.end() ? 101 : move->second.second;
                       return StockDayRow{open, close, std::max(open, close), std::min(open, close)};
                   });
}

class PatternMarksWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        writePatternStock(fmFnDb->ADOConnection1);
        w = f.openAnalysisWindow();
        page = w->boardPage<KLinePage>();
        f.query(w, "All", kCode, 0, "2002/07/01", "2002/12/31");
        unmarked = w->View.PaintBox1.image().copy();
    }
    int x(const QString& date) const
    {
        return static_cast<int>(w->View.Bars[static_cast<std::size_t>(barOn(*w, date))].X);
    }
    // Every change to the unmarked chart lies in the marks of these bars (a name
    // runs over the next bars), and each name's blue starts in its bar's own slot.
    void expectOnlyMarksOn(const std::vector<QString>& dates) const { expectMarks(*w, unmarked, dates); }
    WindowFixture f{1280};
    Tfmstk001* w = nullptr;
    KLinePage* page = nullptr;
    QImage unmarked;
};

TEST_F(PatternMarksWindow, FixtureHasOneTwoBarAndOneThreeBarPattern)
{
    std::vector<QString> two, three;
    const StkDataList& bars = w->View.Bars;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        for (auto [text, hits] : {std::pair{FindKType2(bars, i, RecognizerMode::ResultText), &two},
                                  std::pair{FindKType3(bars, i, RecognizerMode::ResultText), &three}})
            if (!text.isEmpty() && text != QStringLiteral("無"))
                hits->push_back(bars[static_cast<std::size_t>(i)].Date);
    }
    EXPECT_EQ(two, (std::vector<QString>{kStarDay, kDarkCloudDay}));  // the star's last two days are one too
    EXPECT_EQ(three, std::vector<QString>{kStarDay});
    EXPECT_EQ(page->rdsList2->itemIndex(), 0);
    EXPECT_EQ(page->cmbFontSize->currentText(), QStringLiteral("9"));
    EXPECT_EQ(page->cmbFontSize->count(), 7);
    EXPECT_EQ(page->cmbFontSize->itemText(0), QStringLiteral("6"));
    EXPECT_EQ(page->cmbFontSize->itemText(6), QStringLiteral("12"));
    EXPECT_TRUE(page->cmbFontSize->isEditable());
}

TEST_F(PatternMarksWindow, MenuScansMarkTheirPatternsAndEndingRemovesThem)
{
    f.trigger("K7");  // 二根K線掃描
    EXPECT_EQ(page->rdsList2->itemIndex(), 1);
    expectOnlyMarksOn({kStarDay, kDarkCloudDay});  // the star's last two days are one too
    EXPECT_EQ(w->selectedBar(), lastBar(*w));
    keepPicture(frm000, QStringLiteral("pattern_marks_two_bar"));

    f.trigger("K8");  // 三根K線掃描
    EXPECT_EQ(page->rdsList2->itemIndex(), 2);
    expectOnlyMarksOn({kStarDay});
    keepPicture(frm000, QStringLiteral("pattern_marks_three_bar"));

    f.trigger("N62");  // 結束自動分析
    EXPECT_EQ(page->rdsList2->itemIndex(), 0);
    EXPECT_TRUE(changedColumns(unmarked, w->View.PaintBox1).empty());
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

// A scan that marks nothing on the chart says so on its page, as the batch scan
// does; one that marks something, or no scan, says nothing.
TEST_F(PatternMarksWindow, AScanThatFindsNothingSaysSo)
{
    const auto saysNone = [this] {
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->isVisible() && shownText(label) == QStringLiteral("未發現符合的K線型態。")) return true;
        return false;
    };
    f.query(w, "All", kCode, 0, "2002/07/01", "2002/11/29");  // before the patterns
    f.trigger("N41");                                         // the board's page "K線"
    EXPECT_FALSE(saysNone());
    for (const char* scan : {"K7", "K9", "K8"}) {  // 二根, 自訂 (nothing stored), 三根
        f.trigger(scan);
        EXPECT_TRUE(saysNone()) << scan;
    }
    keepPicture(frm000, QStringLiteral("pattern_marks_none"));
    f.trigger("N62");  // 結束自動分析
    EXPECT_FALSE(saysNone());
    f.trigger("K7");
    f.query(w, "All", kCode, 0, "2002/07/01", "2002/12/31");
    expectOnlyMarksOn({kStarDay, kDarkCloudDay});
    EXPECT_FALSE(saysNone());
    EXPECT_EQ(f.boxes.texts(), QStringList{kStillChartSaid});
}

// A scan chosen from the menu while the board shows another page brings the page
// "K線" forward, where its choice and its "none found" stand; ending the scan
// leaves the board as it is.
TEST_F(PatternMarksWindow, AMenuScanBringsTheKLinePageForward)
{
    ControlBoard& board = *w->Panel1;
    QWidget* kLinePage = board.page(QStringLiteral("Pl11A"));
    QWidget* queryPage = board.page(QStringLiteral("Pl15A"));
    for (const char* scan : {"K9", "K8", "K7"}) {  // 自訂, 三根, 二根
        board.showPage(queryPage);
        f.trigger(scan);
        EXPECT_EQ(board.PageControl2->currentWidget(), kLinePage) << scan;
        EXPECT_TRUE(page->rdsList2->isVisible()) << scan;
    }
    expectOnlyMarksOn({kStarDay, kDarkCloudDay});
    keepPicture(frm000, QStringLiteral("menu_scan_from_query_page"));
    board.showPage(queryPage);
    f.trigger("N62");  // 結束自動分析
    EXPECT_EQ(board.PageControl2->currentWidget(), queryPage);

    f.query(w, "All", kCode, 0, "2002/07/01", "2002/11/29");  // before the patterns
    board.showPage(queryPage);
    f.trigger("K8");
    EXPECT_EQ(board.PageControl2->currentWidget(), kLinePage);
    EXPECT_TRUE(page->lbScanResult->isVisible());
    EXPECT_EQ(shownText(page->lbScanResult), QStringLiteral("未發現符合的K線型態。"));
    keepPicture(frm000, QStringLiteral("menu_scan_none_found"));
    EXPECT_EQ(f.boxes.texts(), QStringList{kStillChartSaid});
}

// The board is narrower than the "none found" note: it wraps between its words
// (未發現 / 符合的 / K線型態。), never inside one.
TEST_F(PatternMarksWindow, TheNoneFoundNoteWrapsBetweenWords)
{
    f.query(w, "All", kCode, 0, "2002/07/01", "2002/11/29");
    f.trigger("K7");
    const QStringList lines = shownLines(page->lbScanResult);
    EXPECT_EQ(lines.join(QString()), QStringLiteral("未發現符合的K線型態。"));
    EXPECT_GT(lines.size(), 1);
    const QStringList words{QStringLiteral("未發現"), QStringLiteral("符合的"), QStringLiteral("K線型態。")};
    for (const QString& line : lines) {
        QString rest = line;
        for (const QString& word : words)
            if (rest.startsWith(word)) rest.remove(0, word.size());
        EXPECT_TRUE(rest.isEmpty()) << line.toStdString();
    }
}

// Tracking by hand opens the K-line panel clear of the chosen scan's marks: the
// chart goes on showing what the scan choice says.
TEST_F(PatternMarksWindow, TheKLinePanelOpensClearOfTheScansMarks)
{
    const QPoint built = page->PlK->pos();
    f.trigger("K7");  // 二根K線掃描
    struct Tick {
        const char* how;
        std::function<void()> tick;
    };
    const Tick ticks[] = {{"board", [this] { QTest::mouseClick(page->chkKByHand, Qt::LeftButton); }},
                          {"menu", [this] { f.trigger("N39"); }}};  // 開始手動分析
    for (const Tick& t : ticks) {
        page->PlK->move(built);
        t.tick();
        QApplication::processEvents();
        ASSERT_TRUE(page->PlK->isVisible()) << t.how;
        EXPECT_EQ(page->rdsList2->itemIndex(), 1) << t.how;
        expectOnlyMarksOn({kStarDay, kDarkCloudDay});
        const std::vector<QRect> marks = w->marks().marks(w->View.PaintBox1);
        EXPECT_GE(marks.size(), 2u) << t.how;
        const QRect chart = w->priceChartRect();
        for (const QRect& m : marks)
            EXPECT_FALSE(page->PlK->geometry().intersects(m.translated(chart.topLeft()))) << t.how;
        if (std::string(t.how) == "board") keepPicture(frm000, QStringLiteral("kline_panel_beside_marks"));
        f.trigger("N40");  // 結束手動分析
    }
}

TEST_F(PatternMarksWindow, UserScanMarksAStoredPatternReadAtEveryScan)
{
    f.trigger("K9");  // 自訂K線型態掃描, nothing stored yet
    EXPECT_EQ(page->rdsList2->itemIndex(), 3);
    EXPECT_TRUE(changedColumns(unmarked, w->View.PaintBox1).empty());

    // The key of the star's three bars, stored as the editor would.
    Tfmstk998 probe;
    matchUserPattern(w->View.Bars, barOn(*w, kStarDay), probe.userPatternSlice());
    insertUserPattern(fmFnDb->ADOConnection1,
                      {"00001", CandleCompareCode(probe.userPatternSlice()), "我的星", "", 0, 0, 0});
    w->sBar2Change();
    expectOnlyMarksOn({kStarDay});
}

TEST_F(PatternMarksWindow, RedrawsKeepTheMarksOfTheChoice)
{
    page->rdsList2->selectAndClick(2);
    expectOnlyMarksOn({kStarDay});
    // A pan of one day redraws; the mark comes back with it.
    w->sBar1->setValue(w->sBar1->maximum() - 1);
    EXPECT_GT(blueIn(w->View.PaintBox1, x(kStarDay), x(kStarDay) + static_cast<int>(w->View.BarWidth) + 1), 0);
    EXPECT_EQ(w->selectedBar(), lastBar(*w));
    // A new, shorter query ends before the patterns: the selection on its last bar.
    f.query(w, "All", kCode, 0, "2002/07/01", "2002/07/31");
    EXPECT_EQ(barOn(*w, kStarDay), -1);
    EXPECT_EQ(static_cast<int>(w->View.Bars.size()), 23);
    EXPECT_EQ(w->selectedBar(), 22);
}

TEST_F(PatternMarksWindow, AShorterQueryWithoutAScanLeavesTheSelectionInside)
{
    w->ShowBarReadout(x(kDarkCloudDay) + 1, 30);
    ASSERT_EQ(w->selectedBar(), barOn(*w, kDarkCloudDay));
    page->chkKByHand->setChecked(true);  // the closing readout finds no press on a bar
    f.query(w, "All", kCode, 0, "2002/07/01", "2002/07/31");
    EXPECT_EQ(w->selectedBar(), 22);
    QTest::mouseClick(w->shpLine1, Qt::LeftButton);  // the day-line click reads that bar
    EXPECT_EQ(f.boxes.texts(), QStringList{kStillChartSaid});
    page->chkKByHand->setChecked(false);
}

TEST_F(PatternMarksWindow, FontSizeDrawsLargerNamesAtTheSamePlace)
{
    page->rdsList2->selectAndClick(2);
    const int left = x(kStarDay);
    const int at9 = blueIn(w->View.PaintBox1, left, left + kMarkWidth);
    page->cmbFontSize->setCurrentIndex(page->cmbFontSize->findText("12"));
    EXPECT_EQ(page->markFontSize(), 12);
    EXPECT_GT(blueIn(w->View.PaintBox1, left, left + kMarkWidth), at9);
    expectOnlyMarksOn({kStarDay});
    page->cmbFontSize->setCurrentIndex(page->cmbFontSize->findText("6"));
    EXPECT_LT(blueIn(w->View.PaintBox1, left, left + kMarkWidth), at9);
    expectOnlyMarksOn({kStarDay});
}

TEST_F(PatternMarksWindow, TextThatIsNotAWholeNumberIsRefusedWithoutABox)
{
    page->rdsList2->selectAndClick(2);
    const int left = x(kStarDay);
    const int at9 = blueIn(w->View.PaintBox1, left, left + kMarkWidth);
    QLineEdit* edit = page->cmbFontSize->lineEdit();
    // Typed or pasted: neither is taken, and the marks stay as they were.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    for (const char* pasted : {"1.5", " ", "0", "-3", "9a", "100"}) {
        edit->setText(QString::fromLatin1(pasted));
        EXPECT_EQ(page->markFontSize(), 9) << pasted;
        EXPECT_EQ(blueIn(w->View.PaintBox1, left, left + kMarkWidth), at9) << pasted;
    }
    // A redraw while the text is wrong marks every pattern at the last size and
    // runs to its end.
    w->sBar2Change();
    EXPECT_EQ(blueIn(w->View.PaintBox1, left, left + kMarkWidth), at9);
    EXPECT_EQ(w->selectedBar(), lastBar(*w));
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    // Typing a whole number takes each whole number on the way.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("11"));
    EXPECT_EQ(page->markFontSize(), 11);
    EXPECT_GT(blueIn(w->View.PaintBox1, left, left + kMarkWidth), at9);
}

TEST_F(PatternMarksWindow, TrackingByHandReturnsTheReadoutToTheLastPress)
{
    const int pressed = barOn(*w, kStarDay);
    const int pressX = x(kStarDay) + 2;
    QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, QPoint(pressX, 30));
    QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, QPoint(pressX, 30));
    page->rdsList2->selectAndClick(1);
    EXPECT_EQ(w->selectedBar(), lastBar(*w));  // unticked: the last bar

    page->chkKByHand->setChecked(true);
    w->sBar2Change();  // a redraw ends on the pressed bar, the day line over it
    EXPECT_EQ(w->selectedBar(), pressed);
    EXPECT_EQ(w->shpLine1->x(), w->PaintBox1->x() + pressX);
    page->rdsList2->selectAndClick(2);  // a new choice ends on the last bar all the same
    EXPECT_EQ(w->selectedBar(), lastBar(*w));
    page->chkKByHand->setChecked(false);
}

TEST_F(PatternMarksWindow, AScanRedrawsTheClickedBarWhole)
{
    // Pressed and clicked off the middle of its slot, where the bar's wick runs.
    page->chkKMark->setChecked(true);
    const StkData::tStkData& bar = w->View.Bars[static_cast<std::size_t>(barOn(*w, kStarDay))];
    const int wick = static_cast<int>(bar.X + w->View.BarWidth / 2);
    const int pressX = x(kStarDay) + 2;
    ASSERT_LT(pressX, wick);
    QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, QPoint(pressX, 30));
    QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, QPoint(pressX, 30));
    w->ShowBarReadout(pressX, 30);
    QTest::mouseClick(w->shpLine1, Qt::LeftButton);
    page->rdsList2->selectAndClick(2);  // 三日K線掃瞄 redraws the chart
    // On screen the wick's column shows the chart's own picture, the day line beside it.
    EXPECT_EQ(w->shpLine1->x(), w->PaintBox1->x() + pressX);
    const QImage shown = w->PaintBox1->parentWidget()->grab(w->PaintBox1->geometry()).toImage();
    const Canvas& chart = w->View.PaintBox1;
    int differing = 0;
    for (int y = 0; y < chart.height(); ++y) differing += (shown.pixel(wick, y) & 0xFFFFFFu) != chart.pixel(wick, y);
    EXPECT_EQ(differing, 0);
}

TEST(PatternMarksBeforeAQuery, NothingIsScannedOrSelected)
{
    WindowFixture f{1280};
    Tfmstk001* w = f.openAnalysisWindow();
    KLinePage* page = w->boardPage<KLinePage>();
    for (const char* item : {"K7", "K8", "K9", "N62"}) f.trigger(item);
    page->rdsList2->selectAndClick(2);
    page->cmbFontSize->setCurrentIndex(0);
    page->chkKByHand->setChecked(true);
    page->RunAutoScan();
    EXPECT_EQ(w->selectedBar(), 0);
    EXPECT_TRUE(w->View.Bars.empty());
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

TEST(PatternMarksScanWindow, ScanWindowDrawsTheMarksOfAMenuScan)
{
    WindowFixture f{1280};
    writePatternStock(fmFnDb->ADOConnection1);
    f.trigger("N68");
    auto* scan = qobject_cast<Tfmstk168*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(scan, nullptr);
    f.query(scan, "All", kCode, 0, "2002/07/01", "2002/12/31");
    const QImage unmarked = scan->View.PaintBox1.image().copy();
    ASSERT_GE(barOn(*scan, kStarDay), 0);  // the one-step chart of the scan shows December

    f.trigger("K8");  // 三根K線掃描
    KLinePage* page = scan->boardPage<KLinePage>();
    EXPECT_EQ(page->rdsList2->itemIndex(), 2);
    expectMarks(*scan, unmarked, {kStarDay});
    EXPECT_EQ(scan->selectedBar(), lastBar(*scan));
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    keepPicture(frm000, QStringLiteral("pattern_marks_scan_window"));
    keepPicture(scan->Panel1, QStringLiteral("pattern_marks_scan_board"));
}

// The scan window's board shows its scan page alone: a menu scan or wave choice
// acts on its page without turning the board away from the scan.
TEST(PatternMarksScanWindow, MenuCodesLeaveTheScanWindowOnItsScanPage)
{
    WindowFixture f{1280};
    writePatternStock(fmFnDb->ADOConnection1);
    f.trigger("N68");
    auto* scan = qobject_cast<Tfmstk168*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(scan, nullptr);
    f.query(scan, "All", kCode, 0, "2002/07/01", "2002/12/31");
    QWidget* scanPage = scan->Panel1->page(QStringLiteral("PlBS"));
    ASSERT_EQ(scan->Panel1->PageControl2->currentWidget(), scanPage);
    for (const char* item : {"K7", "N35"}) {  // 二根K線掃描, 以指數計算
        f.trigger(item);
        EXPECT_EQ(scan->Panel1->PageControl2->currentWidget(), scanPage) << item;
    }
    EXPECT_EQ(scan->boardPage<KLinePage>()->rdsList2->itemIndex(), 1);
}

}  // namespace

namespace {

struct SizeItem {
    const char* item;
    const char* ratio;
};
const SizeItem kDisplaySizes[] = {{"N57", "100"}, {"N901", "90"}, {"N801", "80"}, {"N701", "70"}, {"N501", "60"},
                                  {"N502", "50"}, {"N63", "40"},  {"N301", "30"}, {"N201", "20"}};

// The names of two neighbouring bars, both long, never meet at any display size:
// their places stand apart, and every pixel the names change on the chart lies in
// its name's place or on a name's guide line through the middle of its bar.
TEST(NeighbouringNames, NeverMeetAtAnyDisplaySize)
{
    WindowFixture f{1280};
    writeNeighbourStock(fmFnDb->ADOConnection1);
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", kNeighbourCode, 0, "2002/08/05", "2002/12/13");
    std::vector<QString> found;
    for (int i = 0; i < static_cast<int>(w->View.Bars.size()); ++i)
        if (const QString text = FindKType2(w->View.Bars, i, RecognizerMode::ResultText);
            !text.isEmpty() && text != QStringLiteral("無"))
            found.push_back(w->View.Bars[static_cast<std::size_t>(i)].Date + text);
    ASSERT_EQ(found, (std::vector<QString>{kEngulfingDay + QStringLiteral("2104陽線吞噬"),
                                           kHaramiDay + QStringLiteral("2008空頭陽孕育線(空頭陽包陽)")}));
    for (const SizeItem& s : kDisplaySizes) {
        SCOPED_TRACE(s.ratio);
        f.activate(w);
        f.trigger("N62");  // 結束自動分析: the chart at this size without names
        f.activate(w);
        f.trigger(s.item);
        const QImage unmarked = w->View.PaintBox1.image().copy();
        f.trigger("K7");  // 二根K線掃描
        QApplication::processEvents();
        const Canvas& chart = w->View.PaintBox1;
        ASSERT_EQ(chart.image().size(), unmarked.size());
        const std::vector<QRect> marks = w->marks().marks(chart);
        ASSERT_EQ(marks.size(), 2u);
        // Not touching either: two free pixels at least between them.
        EXPECT_FALSE(marks[0].adjusted(-2, -2, 2, 2).intersects(marks[1]))
            << marks[0].x() << "," << marks[0].y() << " " << marks[1].x() << "," << marks[1].y();
        std::vector<int> guides;
        for (const QString& day : {kEngulfingDay, kHaramiDay}) {
            const StkData::tStkData& bar = w->View.Bars[static_cast<std::size_t>(barOn(*w, day))];
            guides.push_back(static_cast<int>(bar.X + w->View.BarWidth * 0.5));
        }
        int stray = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x) {
                if ((unmarked.pixel(x, y) & 0xFFFFFFu) == chart.pixel(x, y)) continue;
                const bool inMark = marks[0].contains(x, y) || marks[1].contains(x, y);
                stray += !inMark && std::find(guides.begin(), guides.end(), x) == guides.end();
            }
        EXPECT_EQ(stray, 0);
        if (std::string(s.ratio) == "90") keepPicture(frm000, QStringLiteral("neighbouring_names_90"));
    }
}

}  // namespace
