#include "chart/bar_readout.h"
#include "chart/control_board.h"
#include "chart/indicator_panes.h"
#include "chart/readout_panel.h"
#include "chart/rptstk001.h"
#include "chart/screen_printout.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk401.h"
#include "indicators/quote_table.h"
#include "indicators/tfmstk002.h"
#include "patterns/kline_page.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/number_text.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/chart/date_strip_check.h"
#include "tests/chart/window_fixture.h"
#include "waves/wave_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr Canvas::Color kBlue = 0x0000FF, kMaroon = 0x800000;

int count(const Canvas& image, Canvas::Color color)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == color;
    return n;
}

void choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The x inside bar i's slot of the window's chart.
int insideBar(const Tfmstk001& w, int i) { return static_cast<int>(w.View.Bars[static_cast<std::size_t>(i)].X) + 1; }

class PaneWindow : public ::testing::Test {
protected:
    Tfmstk001* queried()
    {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
        return w;
    }
    WindowFixture f;
};

TEST_F(PaneWindow, QueryDrawsVolumeAboveAndKDBelow)
{
    Tfmstk001* w = f.openAnalysisWindow();
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::RSI));  // before the query: nothing is drawn
    EXPECT_EQ(count(w->View.Image2, kMaroon), 0);
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::Volume));
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    ASSERT_FALSE(w->View.Bars.empty());
    EXPECT_GT(count(w->View.Image2, kBlue), 100);    // volume bars
    EXPECT_GT(count(w->View.Image2, kMaroon), 100);  // grid
    EXPECT_GT(count(w->View.Image3, 0x008000), 20);  // K line
}

TEST_F(PaneWindow, ChoosingAKindRedrawsThePaneAndItsCaptions)
{
    Tfmstk001* w = queried();
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::RSI));
    // The reading of the last bar follows the drawing and writes its own captions.
    EXPECT_EQ(w->Readout->lbD[0]->text(), QStringLiteral("6日RSI值"));
    EXPECT_EQ(w->Readout->lbD[1]->text(), QStringLiteral("12日RSI值"));
    // The fixed 0-to-100 scale's grid rows on the pane's own height.
    const int h = w->View.Image2.height();
    for (double v : {0.0, 50.0, 100.0}) {
        const int row = static_cast<int>(5 + (h - 10) - (h - 10) * v / 100);
        EXPECT_EQ(w->View.Image2.pixel(w->View.Image2.width() - 2, row), kMaroon) << v;
    }
    choose(w->Panel1->cmbImg3, paneListIndex(PaneKind::OBV));
    EXPECT_EQ(w->Readout->lbD[0]->text(), QStringLiteral("6日RSI值"));  // the lower pane leaves them
}

TEST_F(PaneWindow, OscWhileAReadingIsOnEndsOnMtm)
{
    Tfmstk001* w = queried();
    w->Panel1->rdsIndicator->setItemIndex(1);  // KD指標
    EXPECT_EQ(w->Panel1->cmbImg2->currentIndex(), paneListIndex(PaneKind::KD));
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::OSC));
    EXPECT_EQ(w->Panel1->rdsIndicator->itemIndex(), 3);
    EXPECT_EQ(w->Panel1->cmbImg2->currentText(), QStringLiteral("MTM動量指標"));
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::OSC));  // with MTM chosen, OSC stays
    EXPECT_EQ(w->Panel1->cmbImg2->currentIndex(), paneListIndex(PaneKind::OSC));
}

TEST_F(PaneWindow, ReadoutOfTheBarUnderTheDayLine)
{
    Tfmstk001* w = queried();
    EXPECT_TRUE(w->Panel1->chkIndexShow->isChecked());  // ticked when the window opens
    const int last = static_cast<int>(w->View.Bars.size()) - 1;
    const StkData::tStkData bar = w->View.Bars[static_cast<std::size_t>(last - 3)];
    w->ShowBarReadout(insideBar(*w, last - 3), 10);
    EXPECT_EQ(w->selectedBar(), last - 3);
    EXPECT_EQ(w->Readout->lbStkDate->text(), bar.Date);
    EXPECT_EQ(w->Readout->lbStkName->text(), QStringLiteral("2330 台積電"));
    EXPECT_EQ(w->Readout->lbStkC->text(), numtext::formatFixed(bar.Close, 2));
    EXPECT_EQ(w->Readout->lbD[0]->text(), QStringLiteral("成交量"));
    EXPECT_EQ(w->Readout->lbDV[0]->text(), numtext::formatFixed(bar.Volume, 0));
    EXPECT_EQ(w->Readout->lbD[2]->text(), QStringLiteral("9日K值"));
    EXPECT_EQ(w->Readout->lbDV[2]->text(), quoteTable().cell(12, bar.Row).isEmpty()
                                               ? QString()
                                               : numtext::formatFixed(*quoteTable().value(12, bar.Row), 2));
    EXPECT_TRUE(w->lbIndex[0]->isVisibleTo(w));
    EXPECT_EQ(w->lbIndex[2]->text(), QStringLiteral("9日K值:") + w->Readout->lbDV[2]->text());
    EXPECT_EQ(w->shpLine1->x(), w->PaintBox1->x() + insideBar(*w, last - 3));
    // The bar's quote-table row is the current one, aqua on white.
    const TextGrid& g = quoteTable().grid();
    EXPECT_EQ(g.activeRow(), bar.Row);
    EXPECT_EQ(g.backColor(3, bar.Row), TextGrid::Aqua);
    EXPECT_EQ(g.backColor(3, bar.Row - 1), TextGrid::White);

    // No bar under the pointer: the day line moves, the selection and texts stay.
    w->ShowBarReadout(1, 10);
    EXPECT_EQ(w->selectedBar(), last - 3);
    EXPECT_EQ(w->Readout->lbStkDate->text(), bar.Date);
    EXPECT_FALSE(w->lbIndex[0]->isVisibleTo(w));
}

TEST_F(PaneWindow, QuoteTableWindowShowsTheRowAtTheTop)
{
    Tfmstk001* w = queried();
    fmstk002->show();
    ASSERT_TRUE(fmstk002->vaSpread1);
    const StkData::tStkData& bar = w->View.Bars[5];
    w->ShowBarReadout(insideBar(*w, 5), 10);
    EXPECT_EQ(fmstk002->vaSpread1->rowAt(0), bar.Row - 1);
    fmstk002->hide();
}

TEST_F(PaneWindow, ReadoutNeverShowsAnotherWindowsRows)
{
    Tfmstk001* a = queried();
    a->ShowBarReadout(insideBar(*a, 2), 10);
    const QString dateA = a->Readout->lbStkDate->text();
    Tfmstk001* b = f.openAnalysisWindow();
    f.query(b, "All", "1101", 0, "2002/06/03", "2002/12/31");
    ASSERT_FALSE(holdsQuoteRows(a->View, quoteTable()));
    a->ShowBarReadout(insideBar(*a, 4), 10);  // a mouse move over the inactive window
    EXPECT_EQ(a->selectedBar(), 4);
    EXPECT_EQ(a->Readout->lbStkDate->text(), dateA);
    f.activate(a);  // activation reloads its own rows
    EXPECT_TRUE(holdsQuoteRows(a->View, quoteTable()));
    a->ShowBarReadout(insideBar(*a, 4), 10);
    EXPECT_EQ(a->Readout->lbStkDate->text(), a->View.Bars[4].Date);
}

TEST_F(PaneWindow, DayLineClickWritesTheMarkAndTheReading)
{
    Tfmstk001* w = queried();
    const int chartBlue = count(w->View.PaintBox1, kBlue);  // the blue moving average
    w->shpLine1MouseDown();                                 // nothing ticked or open: nothing happens
    EXPECT_EQ(count(w->View.PaintBox1, kBlue), chartBlue);
    w->boardPage<KLinePage>()->chkKMark->setChecked(true);
    w->Panel1->rdsIndicator->setItemIndex(1);  // KD指標: the reading panel opens
    ASSERT_TRUE(w->PlIndr->isVisibleTo(w));
    const int bar = static_cast<int>(w->View.Bars.size()) - 2;
    w->ShowBarReadout(insideBar(*w, bar), 10);
    QTest::mouseClick(w->shpLine1, Qt::LeftButton);
    EXPECT_GT(count(w->View.PaintBox1, kBlue), chartBlue + 20);
    const QString memo = w->Pl_Indr_Memo->toPlainText();
    EXPECT_FALSE(memo.isEmpty());
    // The zone sentence follows the window's own limits from indtrBS (80/60/40/20 for KD).
    const double d = *quoteTable().value(13, w->View.Bars[static_cast<std::size_t>(bar)].Row);
    EXPECT_EQ(memo.contains(QStringLiteral("D值大於80")), d > 80) << d;
    EXPECT_EQ(memo.contains(QStringLiteral("D值小於20")), d < 20) << d;
    EXPECT_EQ(memo.contains(QStringLiteral("D值在40到60間")), d >= 40 && d <= 60) << d;

    w->boardPage<KLinePage>()->chkKMark->setChecked(false);  // unticking redraws: the marks are gone
    EXPECT_EQ(count(w->View.PaintBox1, kBlue), chartBlue);
    w->selectBar(100000);  // out of range: the click does nothing
    w->Pl_Indr_Memo->clear();
    w->shpLine1MouseDown();
    EXPECT_TRUE(w->Pl_Indr_Memo->toPlainText().isEmpty());
}

// 指標分析 → MACD names its two values DIF and MACD, read from the clicked bar's row
// as the pane draws them; nothing in the reading calls them K and D.
TEST_F(PaneWindow, TheMacdReadingNamesDifAndMacd)
{
    Tfmstk001* w = queried();
    w->Panel1->rdsIndicator->setItemIndex(4);  // MACD
    ASSERT_TRUE(w->PlIndr->isVisibleTo(w));
    ASSERT_EQ(w->Panel1->cmbImg2->currentIndex(), paneListIndex(PaneKind::MACD));
    const int bar = static_cast<int>(w->View.Bars.size()) - 3;
    const int row = w->View.Bars[static_cast<std::size_t>(bar)].Row;
    w->ShowBarReadout(insideBar(*w, bar), 10);
    QTest::mouseClick(w->shpLine1, Qt::LeftButton);
    const std::optional<double> dif = quoteTable().value(29, row);
    const std::optional<double> macd = quoteTable().value(30, row);
    ASSERT_TRUE(dif && macd);
    const QStringList memo = w->Pl_Indr_Memo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(memo.size(), 3);
    EXPECT_EQ(memo[0], w->View.Bars[static_cast<std::size_t>(bar)].Date);
    const QString values =
        QStringLiteral("DIF=%1, MACD=%2")
            .arg(numtext::shortest(numtext::roundTo(*dif, 2)), numtext::shortest(numtext::roundTo(*macd, 2)));
    EXPECT_EQ(memo[1].toStdString(), values.toStdString());
    for (const QString& line : memo) {
        EXPECT_FALSE(line.contains(QStringLiteral("K="))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral(", D="))) << line.toStdString();
    }
}

// Whether every pixel of a chart image is its ground or its frame: nothing drawn on it.
bool blank(const Canvas& image)
{
    const auto& c = fmstk998->ChartColors;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != c.PaneBack && image.pixel(x, y) != c.FramePen) return false;
    return true;
}

// The texts of the labels shown over the sub-panes.
QStringList paneLabels(const Tfmstk001& w)
{
    QStringList texts;
    for (const QLabel* l : w.lbIndex)
        if (l->isVisibleTo(&w)) texts << l->text();
    return texts;
}

// A stock whose prices cannot be laid out on a scale (its one stored day at 1e306)
// is said so in words, once for its query, and shows nothing of the stock charted
// before it: no candle, grid or scale number on the charts, and a strip, pane
// labels and readings of its own day only.
TEST_F(PaneWindow, AStockWithoutAPriceScaleSaysWhyAndShowsNothingOfTheStockBefore)
{
    writeStockDays(fmFnDb->ADOConnection1, QStringLiteral("9901"), QStringLiteral("巨價"), QDate(2002, 12, 31),
                   QDate(2002, 12, 31), [](const QDate&) {
                       return StockDayRow{1e306, 1e306, 1e306, 1e306};
                   });
    const QString said =
        QStringLiteral("股票「9901 巨價」圖上期間的最高價等於最低價, 價格刻度無法展開, 無法繪出K線圖!");
    Tfmstk001* w = queried();
    w->Panel1->rdsIndicator->setItemIndex(4);  // MACD in the upper pane, KD below
    w->ShowBarReadout(insideBar(*w, 10), 10);
    QTest::mouseClick(w->shpLine1, Qt::LeftButton);
    ASSERT_FALSE(w->Pl_Indr_Memo->toPlainText().isEmpty());
    ASSERT_GT(count(w->View.Image3, kMaroon), 0);  // the KD pane's scale lines and numbers
    ASSERT_TRUE(f.boxes.texts().isEmpty());

    f.query(w, "All", "9901", 0, "", "");
    keepPicture(frm000, QStringLiteral("undrawable_stock"));
    EXPECT_EQ(f.boxes.texts(), QStringList{said});
    ASSERT_EQ(w->View.Bars.size(), 1u);
    EXPECT_TRUE(blank(w->View.PaintBox1));
    EXPECT_TRUE(blank(w->View.Image2));
    EXPECT_TRUE(blank(w->View.Image3)) << "a scale of the stock before stands on the KD pane";
    EXPECT_EQ(w->Readout->lbStkName->text(), QStringLiteral("9901 巨價"));
    EXPECT_EQ(w->Readout->lbStkDate->text(), QStringLiteral("2002/12/31"));
    EXPECT_EQ(paneLabels(*w), QStringList{});  // one day has no MACD, K or D
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(w->Readout->lbDV[i]->text(), QString()) << i;
    EXPECT_TRUE(w->Pl_Indr_Memo->toPlainText().isEmpty());

    // Redrawing the same chart says nothing more; a chart that draws, then this
    // stock queried again, says it again.
    choose(w->Panel1->cmbImg3, paneListIndex(PaneKind::Volume));
    f.trigger("N19");  // "行情對照表" redraws the chart
    EXPECT_EQ(f.boxes.texts(), QStringList{said});
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    EXPECT_EQ(f.boxes.texts(), QStringList{said});
    EXPECT_GT(count(w->View.PaintBox1, fmstk998->ChartColors.RiseColor), 0);
    f.query(w, "All", "9901", 0, "", "");
    EXPECT_EQ(f.boxes.texts(), QStringList({said, said}));
}

// A one-value reading computes the value it reads: a bar whose cell was emptied
// since the pane drew reads as it did, with no box.
TEST_F(PaneWindow, AOneValueReadingComputesTheValueItReads)
{
    Tfmstk001* w = queried();
    struct Case {
        int item;
        int column;
        const char* written;
    };
    const Case cases[] = {{5, 20, "日威廉WR="}, {6, 16, "日乖離率="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        w->Panel1->rdsIndicator->setItemIndex(c.item);
        ASSERT_TRUE(w->PlIndr->isVisibleTo(w));
        const int bar = static_cast<int>(w->View.Bars.size()) - 2;
        const int row = w->View.Bars[static_cast<std::size_t>(bar)].Row;
        w->ShowBarReadout(insideBar(*w, bar), 10);
        QTest::mouseClick(w->shpLine1, Qt::LeftButton);
        const QString before = w->Pl_Indr_Memo->toPlainText();
        EXPECT_TRUE(before.contains(QString::fromUtf8(c.written))) << before.toStdString();

        quoteTable().grid().setCell(c.column, row, QString());
        w->Pl_Indr_Memo->clear();
        QTest::mouseClick(w->shpLine1, Qt::LeftButton);
        EXPECT_EQ(w->Pl_Indr_Memo->toPlainText(), before);
        EXPECT_TRUE(quoteTable().value(c.column, row).has_value());
    }
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PaneWindow, RangePickerDrivesTheWindowCreatedLast)
{
    Tfmstk001* w = f.openAnalysisWindow();
    auto* picker = new Tfmstk401;
    frm000->addChild(picker, QSize(150, 250));
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk401);
    ASSERT_EQ(picker->cmbStkType->count(), w->Panel1->cmbStkType->count());
    for (int i = 0; i < picker->cmbStkType->count(); ++i)
        EXPECT_EQ(picker->cmbStkType->itemText(i), w->Panel1->cmbStkType->itemText(i));

    picker->Button4->click();  // an incomplete page does nothing
    EXPECT_FALSE(w->hasRunQuery());
    choose(picker->cmbStkType, 0);  // "All 全部"
    EXPECT_EQ(w->Panel1->cmbStkType->currentIndex(), 0);
    EXPECT_EQ(w->Panel1->cmbStk->count(), picker->cmbStk->count());
    choose(picker->cmbStk, picker->cmbStk->findText(QStringLiteral("2330"), Qt::MatchStartsWith));
    EXPECT_EQ(w->Panel1->cmbStk->currentText(), picker->cmbStk->currentText());
    EXPECT_EQ(w->Panel1->cmbStkEndDate->currentText(), QStringLiteral("2002/12/31"));
    // The picker's own begin date plays no part: the window keeps its own.
    choose(picker->cmbStkBgDate, picker->cmbStkBgDate->count() - 5);
    w->Panel1->cmbStkBgDate->setCurrentIndex(w->Panel1->cmbStkBgDate->findText(QStringLiteral("2002/06/03")));
    picker->rdsDataType->setItemIndex(1);
    EXPECT_EQ(w->Panel1->rdsDataType->itemIndex(), 1);
    picker->Button4->click();
    EXPECT_TRUE(w->hasRunQuery());
    EXPECT_EQ(w->View.Kind, PeriodKind::Weekly);
    EXPECT_EQ(w->View.QueryStart, QDate(2002, 6, 3));
    EXPECT_FALSE(w->View.Bars.empty());
    picker->close();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk401);
}

// "查詢" and the picker's "確定" run the same query: both refuse a begin date after
// the end date (the picker's own or the window's, which the query reads), and
// both take the price scale a step in, end a wave analysis and name the stock in
// the caption.
TEST_F(PaneWindow, ThePickerQueriesAsTheQueryButtonDoes)
{
    struct Case {
        const char* name;
        bool picker;
        bool windowDatesReversed;
        bool pickerDatesReversed;
    };
    const Case cases[] = {{"查詢", false, false, false},
                          {"查詢 of reversed dates", false, true, false},
                          {"確定", true, false, false},
                          {"確定 of reversed dates", true, false, true},
                          {"確定 over the window's reversed dates", true, true, false}};
    const auto reverse = [](QComboBox* begin, QComboBox* end) {
        begin->setCurrentIndex(begin->count() - 1);
        end->setCurrentIndex(0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tfmstk001* w = f.openAnalysisWindow();
        auto* picker = new Tfmstk401;
        frm000->addChild(picker, QSize(150, 250));
        choose(picker->cmbStkType, 0);
        choose(picker->cmbStk, picker->cmbStk->findText(QStringLiteral("2330"), Qt::MatchStartsWith));
        if (c.windowDatesReversed) reverse(w->Panel1->cmbStkBgDate, w->Panel1->cmbStkEndDate);
        if (c.pickerDatesReversed) reverse(picker->cmbStkBgDate, picker->cmbStkEndDate);
        RadioGroup* waveKind = w->boardPage<WavePage>()->rdsType;
        waveKind->setItemIndex(1);
        w->setPriceScaleMargin(0.4);
        QPushButton* button = c.picker ? picker->Button4 : w->Panel1->Button4;
        f.boxes.clear();
        button->click();

        if (c.windowDatesReversed || c.pickerDatesReversed) {
            EXPECT_EQ(f.boxes.texts(messages::Kind::Warning), QStringList{QStringLiteral("起始日期不可晚於結束日期!")});
            EXPECT_FALSE(w->hasRunQuery());
            EXPECT_TRUE(w->View.Bars.empty());
            EXPECT_EQ(w->windowTitle(), QStringLiteral("分析主畫面"));
            EXPECT_EQ(waveKind->itemIndex(), 1);
            EXPECT_DOUBLE_EQ(w->View.PriceScaleMargin, 0.4);
        } else {
            EXPECT_TRUE(f.boxes.texts().isEmpty());
            EXPECT_TRUE(w->hasRunQuery());
            EXPECT_FALSE(w->View.Bars.empty());
            EXPECT_EQ(w->windowTitle(), QStringLiteral("分析主畫面 - 2330 台積電"));
            EXPECT_EQ(waveKind->itemIndex(), 0);
            if (c.picker) keepPicture(frm000, QStringLiteral("range_picker_query"));
            // Ending the wave analysis left no margin; the next query takes a set one a step in.
            w->setPriceScaleMargin(0.4);
            button->click();
            EXPECT_DOUBLE_EQ(w->View.PriceScaleMargin, 0.2);
        }
        picker->close();
    }
}

TEST_F(PaneWindow, ScreenPrintoutOfANotQueriedWindowSaysSo)
{
    f.openAnalysisWindow();
    f.trigger("N47");
    ASSERT_EQ(f.boxes.texts().size(), 1);
    EXPECT_TRUE(f.boxes.texts().front().contains(QStringLiteral("查詢")));
    EXPECT_FALSE(QFile::exists(f.dir.file(QStringLiteral("doc1/img0.bmp"))));
    EXPECT_EQ(fmstk998->CommandMailbox.MainCommand, QString());
}

TEST_F(PaneWindow, ScreenPrintoutSavesFourPicturesAndPreviewsTheReport)
{
    Tfmstk001* w = queried();
    const int before = static_cast<int>(frm000->mdiArea()->subWindowList().size());
    f.trigger("N47");
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    const QSize sizes[] = {QSize(w->View.PaintBox1.width(), w->View.PaintBox1.height()),
                           QSize(w->View.Image1.width(), w->View.Image1.height()),
                           QSize(w->View.Image2.width(), w->View.Image2.height()),
                           QSize(w->View.Image3.width(), w->View.Image3.height())};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(QImage(f.dir.file(QStringLiteral("doc1/img%1.bmp").arg(i))).size(), sizes[i]);
    const auto windows = frm000->mdiArea()->subWindowList();
    ASSERT_EQ(static_cast<int>(windows.size()), before + 1);
    auto* report = qobject_cast<Trptstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->loaded());
    ASSERT_TRUE(report->QuickRep1);

    // Printed from the preview on the window's printer, whose page is the report's.
    QPrinter& printer = report->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = f.dir.file(QStringLiteral("report.pdf"));
    printer.setOutputFileName(pdf);
    report->QuickRep1->print();
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                       QStringLiteral("-singlefile"), pdf, f.dir.file(QStringLiteral("report"))});
    const QImage page(f.dir.file(QStringLiteral("report.png")));
    ASSERT_EQ(page.size(), QSize(595, 842));  // one A4 page
    // The price chart's frame, 12.1 mm in and 18.5 mm down, holds the chart's ground.
    const QRgb chart = page.pixel(static_cast<int>(100 * 72 / 25.4), static_cast<int>(60 * 72 / 25.4));
    EXPECT_NE(chart & 0xFFFFFF, 0xFFFFFFu);
    // Under the pictures: the stock and the first and last dates of the chart they show.
    QProcess words;
    words.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(words.waitForFinished());
    const QString printed = QString::fromUtf8(words.readAllStandardOutput());
    for (const QString& line :
         {QStringLiteral("股票代號: 2330"), QStringLiteral("股票名稱: 台積電"),
          QStringLiteral("圖表期間: %1 ~ %2").arg(w->View.Bars.front().Date, w->View.Bars.back().Date)})
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.toStdString();
}

// The page as the report paints it at `dotsPerMm`, white where nothing is drawn.
QImage paintedReport(const std::array<QImage, 4>& pictures, double dotsPerMm)
{
    QImage page(static_cast<int>(190 * dotsPerMm), static_cast<int>(277 * dotsPerMm), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    paintScreenReport(painter, dotsPerMm, pictures, {}, PictureScaling::Sharp);
    return page;
}

// The page columns in a frame's middle row that show a colour.
std::vector<int> columnsOf(const QImage& page, const ReportFrame& frame, double dotsPerMm, QRgb color)
{
    std::vector<int> columns;
    const int y = static_cast<int>((frame.top + frame.height / 2) * dotsPerMm);
    for (int x = 0; x < page.width(); ++x)
        if ((page.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) columns.push_back(x);
    return columns;
}

// Whether a colour shows anywhere in a frame's last millimetre.
bool inFramesFoot(const QImage& page, const ReportFrame& frame, double dotsPerMm, QRgb color)
{
    const int bottom = static_cast<int>((frame.top + frame.height) * dotsPerMm);
    for (int y = bottom - static_cast<int>(dotsPerMm); y < bottom; ++y)
        for (int x = static_cast<int>(frame.left * dotsPerMm);
             x < static_cast<int>((frame.left + frame.width) * dotsPerMm); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) return true;
    return false;
}

// The printout shows the four pictures whole and in line with each other at every
// display ratio and in a small window: a bar's column of the date strip and of
// both sub-panes lies under its candle, the last bar's too, and each picture's
// bottom row is on the page.
TEST_F(PaneWindow, ThePrintoutShowsThePicturesWholeAndInLineAtEverySize)
{
    Tfmstk001* w = queried();
    QComboBox* ratios = w->Panel1->cmbSize;
    const double dotsPerMm = 8;
    const QRgb barMarks[] = {0xFF00FE, 0x00FEFE, 0xFE7F00};
    const QRgb footMark = 0x7F00FE;
    struct Size {
        int ratio;
        QSize window;  // empty: maximised
    };
    for (const Size& size : {Size{0, {}}, Size{5, {}}, Size{8, {}}, Size{9, {}}, Size{0, QSize(560, 420)}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2x%3")
                         .arg(ratios->itemText(size.ratio))
                         .arg(size.window.width())
                         .arg(size.window.height())
                         .toStdString());
        if (size.window.isEmpty())
            f.subWindowOf(w)->showMaximized();
        else {
            f.subWindowOf(w)->showNormal();
            f.subWindowOf(w)->resize(size.window);
        }
        QApplication::processEvents();
        choose(ratios, size.ratio);
        f.activate(w);
        f.trigger("N47");
        ASSERT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        if (auto* report = qobject_cast<Trptstk001*>(frm000->mdiArea()->activeSubWindow()->widget())) report->close();
        std::array<QImage, 4> pictures;
        ASSERT_EQ(loadScreenPictures(pictures), QString());
        keepPicture(paintedReport(pictures, dotsPerMm),
                    QStringLiteral("printout_%1_%2").arg(size.ratio).arg(size.window.width()));

        // The first, a middle and the last bar marked in all four pictures, and the bottom row of each.
        const int last = static_cast<int>(w->View.Bars.size()) - 1;
        const int bars[] = {0, last / 2, last};
        for (QImage& picture : pictures) {
            picture = picture.convertToFormat(QImage::Format_RGB32);
            for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, picture.height() - 1, footMark);
            for (int k = 0; k < 3; ++k) {
                const auto& bar = w->View.Bars[static_cast<std::size_t>(bars[k])];
                const int x = static_cast<int>(bar.X + w->View.BarWidth / 2);
                for (int y = 0; y < picture.height(); ++y) picture.setPixel(x, y, barMarks[k]);
            }
        }
        const QImage page = paintedReport(pictures, dotsPerMm);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(bars[k]);
            const std::vector<int> candle = columnsOf(page, kReportFrames[0], dotsPerMm, barMarks[k]);
            ASSERT_FALSE(candle.empty());
            for (std::size_t i = 1; i < 4; ++i) {
                const std::vector<int> under = columnsOf(page, kReportFrames[i], dotsPerMm, barMarks[k]);
                ASSERT_FALSE(under.empty()) << i;
                EXPECT_NEAR(under.front(), candle.front(), 1) << i;
                EXPECT_NEAR(under.back(), candle.back(), 1) << i;
            }
        }
        for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(inFramesFoot(page, kReportFrames[i], dotsPerMm, footMark)) << i;
    }
}

// Before any mouse move the value strip reads the chart's last bar.
TEST_F(PaneWindow, TheValueStripReadsTheLastBarAfterAQuery)
{
    Tfmstk001* w = f.openAnalysisWindow();
    for (int period : {0, 1}) {
        SCOPED_TRACE(period);
        f.query(w, "All", "2330", period, "2002/01/02", "2002/12/31");
        ASSERT_FALSE(w->View.Bars.empty());
        const StkData::tStkData& bar = w->View.Bars.back();
        EXPECT_EQ(w->Readout->lbStkDate->text(), bar.Date);
        EXPECT_EQ(w->Readout->lbStkO->text(), numtext::formatFixed(bar.Open, 2));
        EXPECT_EQ(w->Readout->lbStkC->text(), numtext::formatFixed(bar.Close, 2));
        EXPECT_EQ(w->Readout->lbStkH->text(), numtext::formatFixed(bar.High, 2));
        EXPECT_EQ(w->Readout->lbStkL->text(), numtext::formatFixed(bar.Low, 2));
        EXPECT_EQ(w->Readout->lbStkQ->text(), numtext::formatFixed(bar.Volume, 2));
        EXPECT_TRUE(w->Readout->lbStkName->text().contains(QStringLiteral("2330")));
    }
}

// How far a shown colour stands from the ground towards the ink, 0 to 1 (the
// largest of the three channels' shares).
double towardsInk(QRgb shown, QRgb ground, QRgb ink)
{
    double share = 0;
    for (const int shift : {16, 8, 0}) {
        const auto channel = [shift](QRgb c) { return static_cast<int>((c >> shift) & 0xFF); };
        const int span = channel(ink) - channel(ground);
        if (span != 0) share = std::max(share, double(channel(shown) - channel(ground)) / span);
    }
    return share;
}

// What the printout's preview drops of the date strip's labels (on `ground`, in
// the one colour inside the strip's frame), where the report window shows the
// page at its size on paper, which on the screen is smaller than the strip's own
// pixels: each pixel of a label, where its centre falls, must leave a trace of its
// colour, however faint, so that no stroke of a digit is lost ("2026/09" read as
// "2025/05"). Empty when none is.
QString droppedFromPreview(Trptstk001* report, const QImage& strip, QRgb ground, const QString& picture)
{
    std::optional<QRgb> ink;
    for (int y = 1; y < strip.height() - 1; ++y)
        for (int x = 1; x < strip.width() - 1; ++x)
            if ((strip.pixel(x, y) & 0xFFFFFF) != ground) ink = strip.pixel(x, y) & 0xFFFFFF;
    if (!ink) return QStringLiteral("no label on the strip");
    report->parentWidget()->resize(1000, 600);  // wide enough for the page's width
    QApplication::processEvents();
    auto* view = report->QuickRep1->findChild<QGraphicsView*>();
    if (!view || view->scene()->items().size() != 1) return QStringLiteral("no preview of one page");
    const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The strip's frame on the screen: the page's printable corner, then the frame
    // in millimetres at the printer's resolution, mapped as the view shows the page.
    QPrinter& printer = report->printer();
    const double dotsPerMm = printer.resolution() / 25.4;
    const QPointF corner = view->scene()->items().front()->scenePos() +
                           printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
    const ReportFrame& frame = kReportFrames[1];
    const QRectF onScreen = view->viewportTransform().mapRect(
        QRectF(corner.x() + frame.left * dotsPerMm, corner.y() + frame.top * dotsPerMm, frame.width * dotsPerMm,
               frame.height * dotsPerMm));
    if (!QRectF(shown.rect()).contains(onScreen) || onScreen.width() >= strip.width())
        return QStringLiteral("the strip is not shown whole and shrunk");
    const QRect cut = onScreen.toAlignedRect();
    keepPicture(shown.copy(cut).scaled(cut.size() * 3), picture);
    int inked = 0;
    QStringList lost;
    for (int y = 1; y < strip.height() - 1; ++y)
        for (int x = 1; x < strip.width() - 1; ++x) {
            if ((strip.pixel(x, y) & 0xFFFFFF) != *ink) continue;
            ++inked;
            const QPoint at(static_cast<int>(onScreen.left() + (x + 0.5) * onScreen.width() / strip.width()),
                            static_cast<int>(onScreen.top() + (y + 0.5) * onScreen.height() / strip.height()));
            if (towardsInk(shown.pixel(at), ground, *ink) < 0.1) lost << QStringLiteral("(%1, %2)").arg(x).arg(y);
        }
    if (inked < 50) return QStringLiteral("%1 pixels of labels on the strip").arg(inked);
    return lost.isEmpty() ? QString() : QStringLiteral("%1 of %2: %3").arg(lost.size()).arg(inked).arg(lost.join(' '));
}

// The printout saves the window's date strip. A chart that starts in a period's
// last days (2001/12/27 for years, 2002/01/28 for months) labels the bars under each
// label with their own year or month, at the ratio the window opens with and at
// the narrow ones, where the first days are too few for a label of their own. At
// the ratio the window opens with, the preview shows every pixel of the labels.
TEST_F(PaneWindow, ThePrintoutsDateLabelsNameThePeriodsOfTheBarsUnderThem)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2001/01/02", "2002/10/23");
    QComboBox* ratios = w->Panel1->cmbSize;
    struct Span {
        int steps;  // the span bar's place: ten steps of 30 days label years, nine months
        const char* first;
        bool months;
    };
    for (const int ratio : {ratios->currentIndex(), 4, 7, 8, 9})
        for (const Span& span : {Span{9, "2001/12/27", false}, Span{8, "2002/01/28", true}}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(ratios->itemText(ratio), span.first).toStdString());
            f.activate(w);
            if (ratio != ratios->currentIndex()) choose(ratios, ratio);
            w->sBar2->setValue(span.steps);
            ASSERT_EQ(w->View.Bars.front().Date, span.first);
            f.trigger("N47");
            ASSERT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
            auto* report = qobject_cast<Trptstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
            ASSERT_TRUE(report && report->loaded());
            const QImage strip(f.dir.file(QStringLiteral("doc1/img1.bmp")));
            if (ratio == 0) {
                keepPicture(frm000, QStringLiteral("printout_preview_%1").arg(span.steps));
                EXPECT_EQ(droppedFromPreview(report, strip, fmstk998->ChartColors.PaneBack,
                                             QStringLiteral("printout_preview_strip_%1").arg(span.steps))
                              .toStdString(),
                          "");
            }
            report->close();
            ASSERT_EQ(strip.size(), QSize(w->View.Image1.width(), w->View.Image1.height()));
            EXPECT_EQ(dateStripFault(strip, w->View.Bars, span.months, fmstk998->chartSlice()).toStdString(), "");
            // February's label stands at its first bar, whether or not January's last
            // days leave room for a label of their own.
            if (span.months) {
                auto february = w->View.Bars.begin();
                while (february->Date < QStringLiteral("2002/02")) ++february;
                const QStringList labels = stripLabels(strip, w->View.Bars, true, fmstk998->chartSlice());
                EXPECT_TRUE(labels.contains(QStringLiteral("2002/02@") + february->Date))
                    << labels.join(QLatin1Char(' ')).toStdString();
            }
        }
}

TEST_F(PaneWindow, ThePrintoutPreviewPrintsAndSetsUpThePageFromItsToolBar)
{
    queried();
    f.trigger("N47");
    auto* report = qobject_cast<Trptstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(report && report->loaded());
    EXPECT_EQ(frm000->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("畫面列印"));
    ASSERT_TRUE(report->PrintAction && report->PageSetupAction);
    EXPECT_EQ(report->PrintAction->text(), QStringLiteral("列印"));
    EXPECT_EQ(report->PrintAction->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(report->PrintAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(report->PageSetupAction->text(), QStringLiteral("版面設定"));
    // Both actions stand on a tool bar above the preview.
    for (QAction* action : {report->PrintAction, report->PageSetupAction}) {
        QWidget* button = nullptr;
        for (QObject* o : action->associatedObjects())
            if (auto* w = qobject_cast<QToolButton*>(o)) button = w;
        ASSERT_TRUE(button) << action->text().toStdString();
        EXPECT_TRUE(button->isVisibleTo(report));
        EXPECT_LT(button->mapTo(report, QPoint(0, 0)).y(), report->QuickRep1->y());
    }
    const QPageLayout page = report->printer().pageLayout();
    EXPECT_EQ(page.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(page.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));

    // Each action opens its dialog; cancelled, nothing is printed.
    struct Case {
        QAction* action;
        const char* dialogClass;
    };
    for (const Case& c :
         {Case{report->PrintAction, "QPrintDialog"}, Case{report->PageSetupAction, "QPageSetupDialog"}}) {
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(dialog->metaObject()->className());
                dialog->close();
            }
        });
        c.action->trigger();
        EXPECT_EQ(opened, QLatin1String(c.dialogClass));
    }
}

}  // namespace
