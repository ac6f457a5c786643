#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk168.h"
#include "indicators/quote_table.h"
#include "patterns/pattern_recognizers.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "shell/tfrm000.h"
#include "signals/buy_sell_page.h"
#include "signals/buy_sell_points.h"
#include "signals/category_scan.h"
#include "signals/scan_page.h"
#include "signals/signal_table.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr Canvas::Color kBlue = 0x0000FF;
constexpr Canvas::Color kGreen = 0x008000;

struct GridRow {
    QString stock;
    QString date;
    QString text;
    bool operator==(const GridRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const GridRow& r)
{
    return out << "[" << r.stock.toStdString() << "|" << r.date.toStdString() << "|" << r.text.toStdString() << "]";
}

// A stock of the test's own (listed unless it has no name): another stock's days from its first up to `last`,
// each price p stored as p * p / divisor, so that the signals differ.
void copyStock(const QString& from, const QString& code, const QString& name, double divisor, const QDate& last)
{
    Database& db = fmFnDb->ADOConnection1;
    stocktable::ensure(db, code);
    auto copy =
        db.prepare(QStringLiteral("insert into %1 select 日期, round(開盤價*開盤價/?1, 2), round(收盤價*收盤價/?1, 2), "
                                  "round(最高價*最高價/?1, 2), round(最低價*最低價/?1, 2), 總量, 週別, 月別 from %2 "
                                  "where 日期<=?2")
                       .arg(stocktable::quoted(code), stocktable::quoted(from)));
    copy->bind(1, divisor);
    copy->bind(2, last.toString(Qt::ISODate));
    copy->run();
    copy->reset();
    if (name.isEmpty()) return;  // listed already
    auto security = db.prepare(QStringLiteral("insert into 證券別 values (?, ?, '1')"));
    security->bind(1, code);
    security->bind(2, name);
    security->run();
    security->reset();
}

class ScanWindow : public ::testing::Test {
protected:
    ScanWindow()
    {
        copyStock(QStringLiteral("2330"), QStringLiteral("2303"), QString(), 50, QDate(2002, 12, 31));
        copyStock(QStringLiteral("2330"), QStringLiteral("23301"), QStringLiteral("台積乙"), 80, QDate(2002, 12, 31));
        // Suspended since the end of September.
        copyStock(QStringLiteral("1101"), QStringLiteral("2344"), QStringLiteral("華邦"), 10, QDate(2002, 9, 30));
    }

    Tfmstk168* openScanWindow()
    {
        f.trigger("N68");
        return qobject_cast<Tfmstk168*>(frm000->mdiArea()->activeSubWindow()->widget());
    }
    static ScanPage& page(Tfmstk168* w) { return *w->boardPage<ScanPage>(); }
    static void chooseCategory(Tfmstk168* w, const QString& category)
    {
        QComboBox* list = w->Panel1->cmbStkType;
        const int i = list->findText(category, Qt::MatchStartsWith);
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    static std::vector<GridRow> rows(Tfmstk168* w)
    {
        std::vector<GridRow> out;
        const TextGrid& g = w->ScanGrid;
        for (int r = 1; r <= g.maxRows(); ++r) out.push_back({g.cell(1, r), g.cell(2, r), g.cell(3, r)});
        return out;
    }
    static int rowOf(Tfmstk168* w, const QString& stock)
    {
        for (int r = 1; r <= w->ScanGrid.maxRows(); ++r)
            if (w->ScanGrid.cell(1, r) == stock) return r;
        return -1;
    }
    static QPoint cellCentre(Tfmstk168* w, int row, int col)
    {
        const QModelIndex index = w->vaSpread1->model()->index(row - 1, col - 1);
        w->vaSpread1->scrollTo(index);
        return w->vaSpread1->visualRect(index).center();
    }
    static void click(Tfmstk168* w, int row, int col)
    {
        QTest::mouseClick(w->vaSpread1->viewport(), Qt::LeftButton, {}, cellCentre(w, row, col));
    }
    static void doubleClick(Tfmstk168* w, int row, int col)
    {
        click(w, row, col);
        QTest::mouseDClick(w->vaSpread1->viewport(), Qt::LeftButton, {}, cellCentre(w, row, col));
    }
    static PatternReader patternsOf(Tfmstk001* w)
    {
        return [w](int bar) {
            return BarPatterns{FindKType3(w->View.Bars, bar, RecognizerMode::ResultText),
                               FindKType2(w->View.Bars, bar, RecognizerMode::ResultText)};
        };
    }
    // What an analysis window finds for each stock alone: queried up to its last
    // day, shown one span step wide (the scan's range), the buy and sell analysis
    // with every indicator and the candle patterns.
    std::vector<GridRow> aloneRows(const QStringList& items, int period, int daySpan)
    {
        std::vector<GridRow> out;
        for (const QString& item : items) {
            out.push_back({item, {}, {}});
            Tfmstk001* w = f.openAnalysisWindow();
            f.query(w, QStringLiteral("All"), item, period, QString(), QString());
            w->View.DaySpanStep = daySpan;
            w->sBar2->setValue(0);
            PrepareBuySellSignals(quoteTable(), w->periods(), fmFnDb->ADOConnection1, fmstk998->BuySellZone,
                                  fmstk998->SignalGrid);
            const BSScan scan =
                ScanBSPointsWithK({fmstk998->SignalGrid, w->View.FirstVisibleRow, static_cast<int>(w->View.Bars.size()),
                                   IndicatorChoice{}, w->periods()},
                                  patternsOf(w));
            for (const BSPoint& p : scan.Points) out.push_back({{}, p.Date, p.Text});
            f.subWindowOf(w)->close();
        }
        return out;
    }
    static int signalRows(const std::vector<GridRow>& rows)
    {
        int n = 0;
        for (const GridRow& r : rows) n += r.stock.isEmpty();
        return n;
    }

    WindowFixture f;
};

int count(const Canvas& c, Canvas::Color color)
{
    int n = 0;
    for (int y = 15; y < std::min(60, c.height()); ++y)
        for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y) == color;
    return n;
}

TEST_F(ScanWindow, OpensWithItsPageAloneInPlaceOfTheCharts)
{
    Tfmstk168* w = openScanWindow();
    ScanPage& p = page(w);
    EXPECT_EQ(p.txtDataDay1->text(), "30");
    EXPECT_EQ(p.ScrollBar1->minimum(), 1);
    EXPECT_EQ(p.ScrollBar1->maximum(), 20);
    EXPECT_EQ(p.ScrollBar1->value(), 1);
    EXPECT_EQ(w->Panel1->rdsDataType->itemIndex(), 0);
    EXPECT_EQ(w->Panel1->cmbStkType->currentIndex(), -1);
    for (QCheckBox* b : {p.chkKType, p.chkRSI, p.chkKD, p.chkBias, p.chkMTM, p.chkMACD, p.chkWR})
        EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(p.Button1->text(), "確定");
    // The scan page is the board's only page.
    const QTabWidget* pages = w->Panel1->PageControl2;
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->isTabVisible(i), pages->widget(i) == w->Panel1->page(QStringLiteral("PlBS"))) << i;
    EXPECT_EQ(pages->currentWidget(), w->Panel1->page(QStringLiteral("PlBS")));
    EXPECT_TRUE(w->Panel1->cmbStkType->isVisible());
    EXPECT_TRUE(w->Panel1->rdsDataType->isVisible());
    EXPECT_FALSE(w->Panel1->cmbStk->isVisible());
    EXPECT_FALSE(w->Panel1->Button4->isVisible());
    // The grid stands where the charts would: the price chart's place, down over both panes.
    for (QWidget* chart : std::initializer_list<QWidget*>{w->PaintBox1, w->Image1, w->Image2, w->Image3, w->sBar1})
        EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(w->vaSpread1->isVisible());
    EXPECT_EQ(w->vaSpread1->geometry().topLeft(), w->PaintBox1->geometry().topLeft());
    EXPECT_EQ(w->vaSpread1->width(), w->PaintBox1->width());
    EXPECT_EQ(w->vaSpread1->height(), w->PaintBox1->height() + w->Image2->height() + w->Image3->height());
    EXPECT_EQ(w->ScanGrid.cell(1, 0), "股票名稱");
    EXPECT_EQ(w->ScanGrid.cell(2, 0), "日期");
    EXPECT_EQ(w->ScanGrid.cell(3, 0), "買賣訊息");
    EXPECT_TRUE(w->vaSpread1->verticalHeader()->isHidden());
    EXPECT_GT(w->vaSpread1->columnWidth(2), w->vaSpread1->columnWidth(0));
    EXPECT_GT(w->vaSpread1->columnWidth(2), w->vaSpread1->columnWidth(1));
}

// On a 1280 × 1024 screen every control of the scan page shows whole in the frame
// and is what lies under the pointer at its middle.
TEST_F(ScanWindow, EveryControlOfThePageIsInSight)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    QApplication::processEvents();
    keepPicture(frm000, QStringLiteral("scan_window"));
    QWidget* sight = frm000->mdiArea()->viewport();
    const auto shownPart = [sight](const QWidget* c) {
        QRect r(c->mapTo(sight, QPoint(0, 0)), c->size());
        for (const QWidget* p = c->parentWidget(); p && p != sight; p = p->parentWidget())
            r &= QRect(p->mapTo(sight, QPoint(0, 0)), p->size());
        return r & sight->rect();
    };
    std::vector<QWidget*> controls{w->Panel1->Button7, w->Panel1->Button5, w->vaSpread1, w->StaticText1};
    for (QWidget* c : w->Panel1->panel(QStringLiteral("PlBS"))->findChildren<QWidget*>())
        if (c->isVisibleTo(w) && (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
                                  qobject_cast<QScrollBar*>(c) || qobject_cast<QLineEdit*>(c)))
            controls.push_back(c);
    EXPECT_EQ(controls.size(), 4u + 14u);  // list, bar, box, three periods, seven boxes, "確定"
    for (QWidget* c : controls) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(shownPart(c), QRect(c->mapTo(sight, QPoint(0, 0)), c->size()));
        QWidget* under = w->childAt(c->mapTo(w, c->rect().center()));
        EXPECT_TRUE(under == c || c->isAncestorOf(under)) << (under ? under->objectName().toStdString() : "nothing");
    }
}

// Each stock of the category has its row, followed by the rows an analysis window
// finds for it alone over the same range, daily at a span of 60 days and weekly.
TEST_F(ScanWindow, ListsEveryStockWithTheSignalsItHasAlone)
{
    Tfmstk168* w = openScanWindow();
    ScanPage& p = page(w);
    chooseCategory(w, QStringLiteral("23 "));
    const QStringList items{"2303 聯電", "2330 台積電", "23301 台積乙", "2344 華邦"};
    p.ScrollBar1->setValue(2);
    EXPECT_EQ(p.txtDataDay1->text(), "60");
    EXPECT_EQ(w->windowTitle(), "分析主畫面");
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    EXPECT_EQ(w->StaticText1->text(), "掃描完成!");
    // The window menu names the category the window scanned.
    EXPECT_EQ(w->windowTitle(), "分析主畫面 - 23 電子工業");
    EXPECT_EQ(f.subWindowOf(w)->windowTitle(), "分析主畫面 - 23 電子工業");
    const std::vector<GridRow> daily = rows(w);
    const std::vector<GridRow> dailyAlone = aloneRows(items, 0, 60);
    EXPECT_EQ(daily, dailyAlone);
    // The scan run apart from the window, in a worksheet of its own as bench_scan runs it.
    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    ScanWorkspace work{fmFnDb->ADOConnection1, table, QuoteTable::newQuoteOwner(), signalGrid, zones, w->periods()};
    ScanChoice choice;
    choice.DaySpanStep = 60;
    std::vector<GridRow> apart;
    ScanHooks hooks;
    hooks.stockStarted = [&](const QString& item) { apart.push_back({item, {}, {}}); };
    hooks.stockScanned = [&](const QString&, const StockScan& scan) {
        for (const BSPoint& p : scan.Points) apart.push_back({{}, p.Date, p.Text});
    };
    EXPECT_EQ(scanCategory(work, items, choice, hooks).End, ScanEnd::Finished);
    EXPECT_EQ(apart, daily);
    EXPECT_GT(signalRows(dailyAlone), 3);
    // The suspended stock's range ends at its own last day.
    for (const GridRow& r : std::vector<GridRow>(daily.begin() + rowOf(w, QStringLiteral("2344 華邦")), daily.end()))
        EXPECT_TRUE(r.date >= QStringLiteral("2002/08/01") && r.date <= QStringLiteral("2002/09/30")) << r;

    w->Panel1->rdsDataType->setItemIndex(1);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    const std::vector<GridRow> weekly = rows(w);
    EXPECT_EQ(weekly, aloneRows(items, 1, 30));
    EXPECT_NE(weekly, daily);
    EXPECT_EQ(p.ScanGridRow, static_cast<int>(weekly.size()));

    // Monthly bars: thirty months of thirty days before each stock's last day.
    w->Panel1->rdsDataType->setItemIndex(2);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    const std::vector<GridRow> monthly = rows(w);
    EXPECT_EQ(monthly, aloneRows(items, 2, 30));
    EXPECT_NE(monthly, weekly);
    EXPECT_GT(signalRows(monthly), 0);
    EXPECT_EQ(p.ScanGridRow, static_cast<int>(monthly.size()));
}

// The names, dates and reasons read whole: each column is as wide as its longest
// text, and the name and date columns stand in view at the window's size.
TEST_F(ScanWindow, EveryColumnHoldsItsLongestText)
{
    Tfmstk168* w = openScanWindow();
    ScanPage& p = page(w);
    chooseCategory(w, QStringLiteral("23 "));
    p.ScrollBar1->setValue(2);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    QApplication::processEvents();
    keepPicture(frm000, QStringLiteral("scan_grid"));
    SpreadView* view = w->vaSpread1;
    ASSERT_GT(view->model()->rowCount(), 4);
    const QFontMetrics cells = view->fontMetrics();
    for (int c = 0; c < 3; ++c) {
        int longest = view->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < view->model()->rowCount(); ++r)
            longest = std::max(longest, cells.horizontalAdvance(view->model()->index(r, c).data().toString()));
        EXPECT_GE(view->columnWidth(c), longest) << c;
    }
    EXPECT_LE(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
    // "0050 元大台灣50" and the like: a long name in the name column.
    EXPECT_GE(view->columnWidth(0), cells.horizontalAdvance(QStringLiteral("2330 台積電")));
}

TEST_F(ScanWindow, ScanBarCountCountsTheDaysOfTheStocksOwnRange)
{
    QuoteTable table;
    TextGrid signalGrid;
    BuySellZones zones{};
    const IndicatorPeriods periods;
    ScanWorkspace work{fmFnDb->ADOConnection1, table, QuoteTable::newQuoteOwner(), signalGrid, zones, periods};
    ScanChoice choice;
    choice.DaySpanStep = 60;
    const StockScan suspended = scanStock(work, QStringLiteral("2344"), choice);
    EXPECT_TRUE(suspended.HasDays);
    EXPECT_EQ(suspended.ScanBarCount, WindowFixture::daysBetween(QDate(2002, 8, 1), QDate(2002, 9, 30)).size());
    EXPECT_TRUE(suspended.Error.isEmpty());
    // Monthly: 900 days back from 2002/09/30 is 2000/04/13, and the thirty months
    // from April 2000 to September 2002 change 29 times, whatever the span; with
    // the first and the still open last month, 31 slots, as the chart counts them.
    EXPECT_EQ(scanRangeStart(PeriodKind::Monthly, 60, QDate(2002, 9, 30)), QDate(2000, 4, 13));
    choice.Kind = PeriodKind::Monthly;
    EXPECT_EQ(scanStock(work, QStringLiteral("2344"), choice).ScanBarCount, 31);
    choice.DaySpanStep = 600;
    EXPECT_EQ(scanStock(work, QStringLiteral("2344"), choice).ScanBarCount, 31);
    choice = ScanChoice{};
    choice.DaySpanStep = 60;
    // A stock with a table but no usable day: nothing read, no error.
    stocktable::ensure(fmFnDb->ADOConnection1, QStringLiteral("9999"));
    const StockScan empty = scanStock(work, QStringLiteral("9999"), choice);
    EXPECT_FALSE(empty.HasDays);
    EXPECT_TRUE(empty.Points.empty());
    EXPECT_TRUE(empty.Error.isEmpty());
    const StockScan missing = scanStock(work, QStringLiteral("9998"), choice);
    EXPECT_FALSE(missing.Error.isEmpty());
}

// A stock back from a long suspension, in its first week back: a weekly scan
// examines the week it stopped in, whose next week starts inside the range, and
// the week still open, as the analysis window shows them.
TEST_F(ScanWindow, AWeeklyScanExaminesAStockInItsFirstWeekBack)
{
    copyStock(QStringLiteral("2330"), QStringLiteral("2397"), QStringLiteral("復牌"), 50, QDate(2002, 6, 28));
    Database& db = fmFnDb->ADOConnection1;
    auto lastClose = db.prepare(QStringLiteral("select 收盤價 from \"2397\" order by 日期 desc limit 1"));
    ASSERT_TRUE(lastClose->step());
    double close = lastClose->real(0);
    lastClose->reset();
    auto insert = db.prepare(QStringLiteral("insert into \"2397\" values (?1, ?2, ?3, ?4, ?5, 5000, 1, 12)"));
    for (const char* day : {"2002-12-30", "2002-12-31"}) {
        const double open = close;
        close = std::round(close * 107) / 100;
        const QVariantList row{QString::fromLatin1(day), open, close, close, open};
        for (int i = 0; i < row.size(); ++i) insert->bind(i + 1, row[i]);
        insert->run();
    }
    Tfmstk168* w = openScanWindow();
    ScanPage& p = page(w);
    chooseCategory(w, QStringLiteral("23 "));
    p.chkKType->setChecked(false);
    w->Panel1->rdsDataType->setItemIndex(1);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    ASSERT_EQ(w->StaticText1->text(), "掃描完成!");
    const std::vector<GridRow> grid = rows(w);
    const int at = rowOf(w, QStringLiteral("2397 復牌"));
    ASSERT_GT(at, 0);
    QStringList dates;
    for (int r = at; r < static_cast<int>(grid.size()) && grid[static_cast<std::size_t>(r)].stock.isEmpty(); ++r)
        if (dates.isEmpty() || dates.back() != grid[static_cast<std::size_t>(r)].date)
            dates << grid[static_cast<std::size_t>(r)].date;
    EXPECT_EQ(dates, (QStringList{QStringLiteral("2002/06/28"), QStringLiteral("2002/12/31")}));
}

TEST_F(ScanWindow, PressingTwiceGivesTheSameGrid)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    const std::vector<GridRow> once = rows(w);
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    EXPECT_EQ(rows(w), once);
    // Another category leaves the grid as it is until the next "確定".
    chooseCategory(w, QStringLiteral("SF"));
    EXPECT_EQ(rows(w), once);
}

TEST_F(ScanWindow, WithoutAnIndicatorNoStockIsRead)
{
    Tfmstk168* w = openScanWindow();
    ScanPage& p = page(w);
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    ASSERT_GT(w->ScanGrid.maxRows(), 0);
    for (QCheckBox* b : {p.chkRSI, p.chkKD, p.chkBias, p.chkMTM, p.chkMACD, p.chkWR}) b->setChecked(false);
    w->StaticText1->setText(QStringLiteral("之前"));
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("請至少選擇一技術指標!")});
    EXPECT_EQ(w->ScanGrid.maxRows(), 0);
    EXPECT_EQ(w->StaticText1->text(), "之前");
    // The caption keeps the category of the scan that ran.
    chooseCategory(w, QStringLiteral("SF"));
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), "分析主畫面 - 23 電子工業");
}

// Without a category the scan says that one must be chosen, and with a category
// that holds no stock it says so; neither reads a stock or checks the indicators.
TEST_F(ScanWindow, ACategoryMustBeChosenAndHoldStocks)
{
    fmFnDb->ADOConnection1.exec(QStringLiteral("insert into 產業別 values ('77', '(77)空類股')"));
    Tfmstk168* w = openScanWindow();
    ScanPage& p = page(w);
    for (QCheckBox* b : {p.chkRSI, p.chkKD, p.chkBias, p.chkMTM, p.chkMACD, p.chkWR}) b->setChecked(false);
    w->StaticText1->setText(QStringLiteral("之前"));
    QTest::mouseClick(p.Button1, Qt::LeftButton);  // no category chosen
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("請先選擇欲掃描的類股!")});
    EXPECT_EQ(w->ScanGrid.maxRows(), 0);
    EXPECT_EQ(w->StaticText1->text(), "之前");

    f.boxes.clear();
    chooseCategory(w, QStringLiteral("77 "));
    ASSERT_EQ(w->Panel1->cmbStk->count(), 0);
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_EQ(f.boxes.texts(), QStringList{QStringLiteral("類股「77 空類股」沒有任何股票,無從掃描!")});
    EXPECT_EQ(w->ScanGrid.maxRows(), 0);
    EXPECT_EQ(w->StaticText1->text(), "之前");
}

TEST_F(ScanWindow, AScanThatFindsNoPointSaysSo)
{
    // A stock of one closing day: no indicator has a value to give a point.
    Database& db = fmFnDb->ADOConnection1;
    stocktable::ensure(db, QStringLiteral("1299"));
    db.exec(QStringLiteral("insert into \"1299\" values ('2002-12-31', 10, 10.5, 11, 9.5, 1000, 53, 12); "
                           "insert into 證券別 values ('1299', '單日', '1')"));
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("12 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    ASSERT_EQ(rows(w), (std::vector<GridRow>{{"1299 單日", {}, {}}}));
    EXPECT_EQ(w->StaticText1->text(), "掃描完成!未發現買賣點。");
    EXPECT_EQ(w->windowTitle(), "分析主畫面 - 12 食品工業");
}

// Stored rows that are no day (a date "garbage" that sorts after every date, a
// price stored as text) are skipped: the stock is scanned over its real last days
// exactly as without them, and the status says how many rows of which stock.
TEST_F(ScanWindow, RowsThatAreNoDayAreSkippedAndNamed)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    const std::vector<GridRow> clean = rows(w);
    ASSERT_EQ(w->StaticText1->text(), "掃描完成!");
    Database& db = fmFnDb->ADOConnection1;
    db.exec(QStringLiteral("insert into \"2344\" values ('garbage', 20, 20, 21, 19, 1000, 1, 1)"));
    db.exec(QStringLiteral("insert into \"2344\" values ('2002-09-18', 'abc', 20, 21, 19, 1000, 38, 9)"));
    db.exec(QStringLiteral("insert into \"2303\" values ('2002-12-20', 20, '85,5', 21, 19, 1000, 51, 12)"));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    EXPECT_EQ(rows(w), clean);
    EXPECT_EQ(w->StaticText1->text(), "掃描完成!略過無法讀取的日資料 3 筆:2303 1筆、2344 2筆");
}

// After a scan the shared signal table holds the last stock's signals, every row
// its own, as an analysis of that stock builds them, however many rows an
// earlier analysis of a longer history left there.
TEST_F(ScanWindow, TheSharedSignalTableHoldsTheLastStockAlone)
{
    Tfmstk001* analysis = f.openAnalysisWindow();
    f.query(analysis, QStringLiteral("All"), QStringLiteral("2330 台積電"), 0, QString(), QString());
    PrepareBuySellSignals(quoteTable(), analysis->periods(), fmFnDb->ADOConnection1, fmstk998->BuySellZone,
                          fmstk998->SignalGrid);
    const int before = fmstk998->SignalGrid.maxRows();
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    ASSERT_EQ(w->StaticText1->text(), "掃描完成!");
    const TextGrid& shared = fmstk998->SignalGrid;
    TextGrid expected;
    BuildSignalTable(quoteTable(), fmstk998->BuySellZone, expected);
    ASSERT_EQ(quoteTable().cell(0, quoteTable().lastRow()), "2002/09/30");  // the last stock, 2344
    ASSERT_LT(expected.maxRows(), before);
    ASSERT_EQ(shared.maxRows(), expected.maxRows());
    for (int r = 1; r <= expected.maxRows(); ++r)
        for (int c = 1; c <= signalcol::kCount; ++c) ASSERT_EQ(shared.cell(c, r), expected.cell(c, r)) << r << " " << c;
}

// A stock whose range holds no stored high has no bar there, as an analysis window
// of that range has none: the scan lists the stock alone and leaves the shared
// worksheet with the stock before it.
TEST_F(ScanWindow, AStockWithoutAHighInItsRangeIsListedAloneAndNotLoaded)
{
    copyStock(QStringLiteral("2330"), QStringLiteral("2399"), QStringLiteral("無高"), 50, QDate(2002, 12, 31));
    fmFnDb->ADOConnection1.exec(QStringLiteral("update \"2399\" set 最高價=null where 日期>='2002-12-01'"));
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    ASSERT_EQ(w->StaticText1->text(), "掃描完成!");
    const std::vector<GridRow> grid = rows(w);
    ASSERT_FALSE(grid.empty());
    EXPECT_EQ(grid.back(), (GridRow{QStringLiteral("2399 無高"), {}, {}}));
    EXPECT_EQ(quoteTable().cell(0, quoteTable().lastRow()).toStdString(), "2002/09/30");  // 2344's last day
}

TEST_F(ScanWindow, AStockWithoutItsTableEndsTheScanNamingIt)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("All"));
    // "8101 華冠" is listed but has no table; the stocks before it are listed.
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    const QStringList errors = f.boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("8101 華冠"))) << errors.front().toStdString();
    // The strip says the scan stopped there, not that it still scans the stock.
    EXPECT_EQ(w->StaticText1->text(), "掃描中止!8101 華冠 的資料無法讀取。");
    keepPicture(frm000, QStringLiteral("scan_stopped"));
    const std::vector<GridRow> listed = rows(w);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), (GridRow{QStringLiteral("8101 華冠"), {}, {}}));
    EXPECT_EQ(listed.front().stock, "1101 台泥");
    EXPECT_GT(rowOf(w, QStringLiteral("23301 台積乙")), 0);
    EXPECT_GT(signalRows(listed), 0);
}

// Without the zone limits' table the scan reads no stock and says what is missing,
// blaming no stock's data.
TEST_F(ScanWindow, WithoutTheZoneTableTheScanSaysWhatIsMissing)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    fmFnDb->ADOConnection1.exec(QStringLiteral("drop table indtrBS"));
    w->StaticText1->setText(QStringLiteral("之前"));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    const QStringList errors = f.boxes.texts(messages::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QStringLiteral("資料庫中沒有買賣超區設定的資料表 indtrBS。無法掃描!"));
    EXPECT_EQ(f.boxes.texts().size(), 1);
    EXPECT_EQ(w->ScanGrid.maxRows(), 0);
    EXPECT_EQ(w->StaticText1->text(), "之前");
}

// A stored zone row whose limit is no number counts with its default limits in
// every stock, and the scan names it once.
TEST_F(ScanWindow, ARefusedZoneRowCountsWithItsDefaultsAndIsNamedOncePerScan)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    const auto scanWith = [&](const QString& hp) {
        Query query(fmFnDb->ADOConnection1);
        query.setSql(QStringLiteral("update indtrBS set HP=? where IdNo=2"), {hp});
        query.execSql();
        f.boxes.clear();
        QTest::mouseClick(page(w).Button1, Qt::LeftButton);
        EXPECT_TRUE(w->StaticText1->text().startsWith(QStringLiteral("掃描完成!")))
            << w->StaticText1->text().toStdString();
        return rows(w);
    };
    const std::vector<GridRow> refused = scanWith(QStringLiteral("abc"));
    const QStringList warnings = f.boxes.texts(messages::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(f.boxes.texts().size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("KD指標的買超區(HP)「abc」")))
        << warnings.front().toStdString();
    EXPECT_EQ(scanWith(QStringLiteral("80")), refused);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    // Read as 0, the limit would make every bar overbought.
    EXPECT_NE(scanWith(QStringLiteral("0")), refused);
}

TEST_F(ScanWindow, AClickHighlightsAStockRowAndASignalRowChangesNothing)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    // A stock row followed by a signal row.
    int stock = 1;
    while (stock < w->ScanGrid.maxRows() && !w->ScanGrid.cell(1, stock + 1).isEmpty()) ++stock;
    ASSERT_LT(stock, w->ScanGrid.maxRows());
    const auto colours = [w] {
        std::vector<TextGrid::Rgb> c;
        for (int r = 1; r <= w->ScanGrid.maxRows(); ++r)
            for (int col = 1; col <= 3; ++col) c.push_back(w->ScanGrid.backColor(col, r));
        return c;
    };
    click(w, stock, 2);
    for (int r = 1; r <= w->ScanGrid.maxRows(); ++r)
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(w->ScanGrid.backColor(col, r), r == stock ? TextGrid::Aqua : TextGrid::White) << r << " " << col;
    // The view shows the colour.
    const QImage shown = w->vaSpread1->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(cellCentre(w, stock, 3) + QPoint(40, 0)), QColor(0, 255, 255));
    const auto before = colours();
    click(w, stock + 1, 3);
    EXPECT_EQ(w->ScanGrid.activeRow(), stock + 1);
    EXPECT_EQ(colours(), before);
}

TEST_F(ScanWindow, ADoubleClickOpensTheStockWithItsMarks)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    const int windows = frm000->mdiArea()->subWindowList().size();

    // A signal row opens nothing.
    const int stock = rowOf(w, QStringLiteral("23301 台積乙"));
    ASSERT_GT(stock, 0);
    ASSERT_TRUE(w->ScanGrid.cell(1, stock + 1).isEmpty()) << "23301 has a signal row";
    doubleClick(w, stock + 1, 3);
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), windows);
    EXPECT_FALSE(fmstk998->PresetStockFlag);

    // The whole code goes over: "23301", not "2330" whose item comes first.
    doubleClick(w, stock, 1);
    ASSERT_EQ(frm000->mdiArea()->subWindowList().size(), windows + 1);
    Tfmstk001* opened = fmstk001;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(fmstk998->PresetStockCode, "23301");
    EXPECT_EQ(fmstk998->PresetCategoryCode, "23");
    EXPECT_FALSE(fmstk998->PresetStockFlag);
    EXPECT_EQ(opened->Panel1->cmbStk->currentText(), "23301 台積乙");
    EXPECT_EQ(opened->View.Code, "23301");
    EXPECT_TRUE(opened->hasRunQuery());
    BuySellPage& bs = *opened->boardPage<BuySellPage>();
    EXPECT_EQ(opened->Panel1->PageControl2->currentWidget(), opened->Panel1->page(QStringLiteral("PlBS")));
    const BSScan marks = ScanBSPointsWithK({fmstk998->SignalGrid, opened->View.FirstVisibleRow,
                                            static_cast<int>(opened->View.Bars.size()), bs.choice(), opened->periods()},
                                           patternsOf(opened));
    ASSERT_FALSE(marks.Points.empty());
    EXPECT_GT(count(opened->View.PaintBox1, kBlue) + count(opened->View.PaintBox1, kGreen), 0);
}

TEST_F(ScanWindow, AHandOffWithACategoryWithoutTheStockSelectsNothing)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    // The watch list holds 2330 alone: the category now chosen goes over with the code.
    chooseCategory(w, QStringLiteral("SF"));
    doubleClick(w, rowOf(w, QStringLiteral("2330 台積電")), 1);
    EXPECT_EQ(fmstk998->PresetCategoryCode, "SF");
    EXPECT_EQ(fmstk001->Panel1->cmbStk->currentText(), "2330 台積電");
    EXPECT_TRUE(fmstk001->hasRunQuery());
    f.activate(w);
    doubleClick(w, rowOf(w, QStringLiteral("2303 聯電")), 1);
    EXPECT_EQ(fmstk998->PresetStockCode, "2303");
    EXPECT_EQ(fmstk001->Panel1->cmbStk->currentIndex(), -1);
    EXPECT_FALSE(fmstk001->hasRunQuery());
    EXPECT_FALSE(fmstk998->PresetStockFlag);
}

// Of the menu's commands only the panel codes reach the scan window; the grid
// follows the board in and out.
TEST_F(ScanWindow, TheMenuShowsTheBoardAndItsMainCodesLeaveTheScanAlone)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    const std::vector<GridRow> listed = rows(w);
    const int narrow = w->vaSpread1->width();
    QTest::mouseClick(w->Panel1->Button7, Qt::LeftButton);  // "控制板關閉"
    EXPECT_TRUE(w->Panel1->isHidden());
    EXPECT_GT(w->vaSpread1->width(), narrow);
    EXPECT_EQ(w->vaSpread1->width(), w->PaintBox1->width());
    f.trigger("N52");  // 面板 > 控制板
    EXPECT_FALSE(w->Panel1->isHidden());
    EXPECT_EQ(w->vaSpread1->width(), narrow);
    f.trigger("N61");  // 買賣點分析: a main code, for analysis windows that show a chart
    EXPECT_FALSE(w->hasRunQuery());
    EXPECT_EQ(rows(w), listed);
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    EXPECT_EQ(w->Panel1->PageControl2->currentWidget(), w->Panel1->page(QStringLiteral("PlBS")));
}

TEST_F(ScanWindow, TheSpanIsKeptAcrossActivations)
{
    Tfmstk168* w = openScanWindow();
    page(w).ScrollBar1->setValue(5);
    EXPECT_EQ(page(w).txtDataDay1->text(), "150");
    f.openAnalysisWindow();
    f.activate(w);
    EXPECT_EQ(page(w).txtDataDay1->text(), "150");
    EXPECT_EQ(w->View.DaySpanStep, 150);
    EXPECT_EQ(page(w).choice().DaySpanStep, 150);
}

// Counts the status paints and, at the first, asks for a second scan and for the
// window's close: neither may run before the scan ends.
class StatusWatch : public QObject {
public:
    StatusWatch(Tfmstk168* window, ScanPage& page) : window_(window), page_(page)
    {
        window->StaticText1->installEventFilter(this);
    }
    QStringList painted;
    int rowsAtClose = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        painted << window_->StaticText1->text();
        if (painted.size() == 1) {
            QMetaObject::invokeMethod(page_.Button1, "click", Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                window_,
                [this] {
                    rowsAtClose = window_->ScanGrid.maxRows();
                    window_->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    Tfmstk168* window_;
    ScanPage& page_;
};

TEST_F(ScanWindow, TheStatusIsPaintedBetweenStocksAndNothingElseRunsMeanwhile)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm000));
    QCoreApplication::processEvents();
    StatusWatch watch(w, page(w));
    QPointer<Tfmstk168> alive(w);
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    EXPECT_EQ(watch.painted, QStringList({"正在掃描2303 聯電", "正在掃描2330 台積電", "正在掃描23301 台積乙",
                                          "正在掃描2344 華邦", "掃描完成!"}));
    ASSERT_FALSE(alive.isNull());
    const int rowsOfOneScan = w->ScanGrid.maxRows();
    // The second press and the close waited: now the second scan runs, then the window closes.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(watch.rowsAtClose, rowsOfOneScan);
    EXPECT_EQ(watch.painted.size(), 10);
    EXPECT_TRUE(alive.isNull());
}

// At every status paint of a running scan, the one moment its window is drawn, the
// name and date columns hold the names and dates written so far.
class ColumnWatch : public QObject {
public:
    explicit ColumnWatch(Tfmstk168* window) : window_(window) { window->StaticText1->installEventFilter(this); }
    QStringList cut;  // "<paint>: <text>" of each text wider than its column
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        SpreadView* view = window_->vaSpread1;
        const QFontMetrics cells = view->fontMetrics();
        for (int r = 1; r <= window_->ScanGrid.maxRows(); ++r)
            for (int c = 1; c <= 2; ++c) {
                const QString text = window_->ScanGrid.cell(c, r);
                if (cells.horizontalAdvance(text) > view->columnWidth(c - 1))
                    cut << QStringLiteral("%1: %2").arg(paints).arg(text);
            }
        if (paints == 3) {
            // Rendered apart from the screen, all but the status whose paint is under way.
            QImage shot(frm000->size(), QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::black);
            QLabel* status = window_->StaticText1;
            const QRect busy(status->mapTo(frm000, QPoint(0, 0)), status->size());
            frm000->render(&shot, {}, QRegion(frm000->rect()).subtracted(busy));
            keepPicture(shot, QStringLiteral("scan_grid_running"));
        }
        return false;
    }

private:
    Tfmstk168* window_;
};

TEST_F(ScanWindow, NamesAndDatesReadWholeWhileTheScanRuns)
{
    Tfmstk168* w = openScanWindow();
    chooseCategory(w, QStringLiteral("23 "));
    page(w).ScrollBar1->setValue(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm000));
    QCoreApplication::processEvents();
    frm000->setGeometry(0, 0, 1280, 1024);
    ColumnWatch watch(w);
    QTest::mouseClick(page(w).Button1, Qt::LeftButton);
    EXPECT_GE(watch.paints, 4);
    ASSERT_GT(signalRows(rows(w)), 0);
    EXPECT_TRUE(watch.cut.isEmpty()) << watch.cut.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
