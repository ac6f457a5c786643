// What a user reads on an analysis window's charts: readings that follow every
// drawing, labels inside their panes on every scheme, marks that leave each other,
// the candles and the memo clear, and a saved scheme reaching the open windows.
#include "chart/bar_readout.h"
#include "chart/contrast.h"
#include "chart/control_board.h"
#include "chart/readout_panel.h"
#include "chart/tfmstk001.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "indicators/tfmstk303.h"
#include "indicators/tick_rounding.h"
#include "patterns/kline_page.h"
#include "platform/controls.h"
#include "platform/number_text.h"
#include "shell/tfrm000.h"
#include "signals/buy_sell_page.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/chart/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

void choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void useScheme(int scheme)
{
    fmFnDb->ADOConnection1.exec(QStringLiteral("update indtr set ShowType='%1'").arg(scheme));
}

int middleOf(const Tfmstk001& w, int bar)
{
    return static_cast<int>(w.View.Bars[static_cast<std::size_t>(bar)].X + w.View.BarWidth / 2);
}

class ChartReadability : public ::testing::Test {
protected:
    Tfmstk001* queried(int period = 0)
    {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", period, "2002/01/02", "2002/12/31");
        return w;
    }
    WindowFixture f{1280};
};

TEST_F(ChartReadability, SwitchingAPaneKindRereadsTheBarWithoutAMouseMove)
{
    Tfmstk001* w = queried();
    const int bar = static_cast<int>(w->View.Bars.size()) - 5;
    w->ShowBarReadout(middleOf(*w, bar), 10);
    const int row = w->View.Bars[static_cast<std::size_t>(bar)].Row;
    ASSERT_EQ(w->Readout->lbD[0]->text(), QStringLiteral("成交量"));
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::KD));
    const QString k = numtext::formatFixed(*quoteTable().value(quotecol::K, row), 2);
    EXPECT_EQ(w->Readout->lbDV[0]->text(), k);
    EXPECT_EQ(w->lbIndex[0]->text(), QStringLiteral("9日K值:") + k);
    EXPECT_TRUE(w->lbIndex[0]->isVisibleTo(w));
    choose(w->Panel1->cmbImg3, paneListIndex(PaneKind::RSI));
    EXPECT_EQ(w->Readout->lbDV[2]->text(), numtext::formatFixed(*quoteTable().value(quotecol::RSI1, row), 2));
}

TEST_F(ChartReadability, AQueryOfAnotherPeriodReadsTheWeekOfTheMarkedDay)
{
    Tfmstk001* w = queried();
    // A Wednesday, so that its week's bar has another date and volume.
    int bar = static_cast<int>(w->View.Bars.size()) - 8;
    while (
        QDate::fromString(w->View.Bars[static_cast<std::size_t>(bar)].Date, QStringLiteral("yyyy/MM/dd")).dayOfWeek() !=
        3)
        --bar;
    const QDate day = QDate::fromString(w->View.Bars[static_cast<std::size_t>(bar)].Date, QStringLiteral("yyyy/MM/dd"));
    w->ShowBarReadout(middleOf(*w, bar), 10);
    w->Panel1->rdsDataType->setItemIndex(1);  // 週
    QTest::mouseClick(w->Panel1->Button4, Qt::LeftButton);
    ASSERT_EQ(w->View.Kind, QStringLiteral("W"));
    const StkData::tStkData& week = w->View.Bars[static_cast<std::size_t>(w->SelectedBar)];
    const QDate weekDate = QDate::fromString(week.Date, QStringLiteral("yyyy/MM/dd"));
    EXPECT_GE(weekDate, day);
    EXPECT_LT(weekDate, day.addDays(7));
    EXPECT_EQ(w->Readout->lbStkDate->text(), week.Date);
    EXPECT_EQ(w->Readout->lbStkQ->text(), numtext::formatFixed(week.Volume, 2));
    EXPECT_EQ(w->shpLine1->x(), w->PaintBox1->x() + middleOf(*w, w->SelectedBar));
}

TEST_F(ChartReadability, TheDayLineMovesWithTheChartWhenItScrolls)
{
    Tfmstk001* w = queried();
    const int bar = static_cast<int>(w->View.Bars.size()) - 15;  // still in view ten days back
    const QString date = w->View.Bars[static_cast<std::size_t>(bar)].Date;
    w->ShowBarReadout(middleOf(*w, bar), 10);
    const int before = w->shpLine1->x();
    w->sBar1->setValue(w->sBar1->value() - 10);  // ten days back: the bar moves right
    ASSERT_EQ(w->View.Bars[static_cast<std::size_t>(w->SelectedBar)].Date, date);
    EXPECT_EQ(w->shpLine1->x(), w->PaintBox1->x() + middleOf(*w, w->SelectedBar));
    EXPECT_GT(w->shpLine1->x(), before);
    EXPECT_EQ(w->Readout->lbStkDate->text(), date);
}

// Every reading over a pane lies inside it, right of the axis labels, and reads on
// the pane's ground: blue on black gets a backing.
TEST_F(ChartReadability, PaneReadingsStayInsideTheirPanesAndReadInEveryScheme)
{
    for (int scheme = 1; scheme <= 4; ++scheme) {
        SCOPED_TRACE(scheme);
        useScheme(scheme);
        Tfmstk001* w = queried();
        choose(w->Panel1->cmbImg3, paneListIndex(PaneKind::MACD));
        w->ShowBarReadout(middleOf(*w, static_cast<int>(w->View.Bars.size()) - 2), 10);
        const Canvas::Color ground = fmstk998->ChartColors.PaneBack;
        int shown = 0;
        for (int i = 0; i < 8; ++i) {
            QLabel* l = w->lbIndex[i];
            if (!l->isVisibleTo(w)) continue;
            ++shown;
            // lbIndex1, 2, 5, 6 belong to the upper pane, 3, 4, 7, 8 to the lower one.
            const bool upper = i == 0 || i == 1 || i == 4 || i == 5;
            const QRect pane = upper ? w->Image2->geometry() : w->Image3->geometry();
            EXPECT_TRUE(pane.contains(l->geometry())) << i;
            EXPECT_GE(l->x(), pane.left() + 60) << i;
            const Canvas::Color text = l->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
            const Canvas::Color back =
                l->autoFillBackground() ? l->palette().color(QPalette::Window).rgb() & 0xFFFFFFu : ground;
            EXPECT_GE(contrastRatio(text, back), 3.0) << i;
        }
        EXPECT_EQ(shown, 6);  // volume and its three averages, DIF and MACD
        keepPicture(frm000, QStringLiteral("scheme%1").arg(scheme));
        f.subWindowOf(w)->showMaximized();
        w->ShowBarReadout(middleOf(*w, static_cast<int>(w->View.Bars.size()) - 2), 10);
        QApplication::processEvents();
        keepPicture(frm000, QStringLiteral("scheme%1_maximised").arg(scheme));
        w->parentWidget()->close();
    }
}

// Scheme 1's rising candles are white on the dialog grey: an outline makes them show.
// The price labels are there from the query's first drawing.
TEST_F(ChartReadability, SchemeOneShowsItsRisingCandlesAndPriceLabelsOnTheFirstDrawing)
{
    useScheme(1);
    Tfmstk001* w = queried();
    const Canvas& chart = w->View.PaintBox1;
    const Canvas::Color ground = fmstk998->ChartColors.PaneBack;
    const auto& scale = fmstk998->PaneScale;
    const auto row = [&](double price) {
        const double h = chart.height() - 2 * scale.Margin;
        return static_cast<int>(scale.Margin + h -
                                h * (price - scale.PriceBottom) / (scale.PriceTop - scale.PriceBottom));
    };
    int rising = 0;
    for (const StkData::tStkData& b : w->View.Bars) {
        // Rising candles right of the price labels; averages may cross a few rows.
        const int wick = static_cast<int>(b.X + scale.BarStep * 0.5);
        if (b.Close <= b.Open || wick < 60) continue;
        ++rising;
        int rows = 0;
        int standing = 0;
        for (int y = row(b.High) + 1; y <= row(b.Close); ++y, ++rows)
            standing += contrastRatio(chart.pixel(wick, y), ground) >= 3.0;
        for (int y = row(b.Open) + 1; y < row(b.Low); ++y, ++rows)
            standing += contrastRatio(chart.pixel(wick, y), ground) >= 3.0;
        EXPECT_GE(standing * 10, rows * 8) << b.Date.toStdString();
    }
    EXPECT_GT(rising, 10);
    // Every label of the price grid whole, no candle or average drawn over it.
    const int n = w->View.ScaleLineCount;
    const double h = chart.height() - 2 * scale.Margin;
    for (int i = 0; i <= n; ++i) {
        const double v = scale.PriceBottom + i * (scale.PriceTop - scale.PriceBottom) / n;
        const int top =
            std::clamp(static_cast<int>(scale.Margin + h - h * i / n - 6), 0, chart.height() - chart.lineHeight());
        Canvas alone(chart.width(), chart.height());
        alone.setBrush(ground);
        alone.rectangle(0, 0, alone.width(), alone.height());
        alone.setFontColor(SeriesColors::Maroon);
        alone.textOut(5, top, numtext::shortest(RoundToTick(v)));
        int inked = 0;
        int whole = 0;
        for (int x = 0; x < 60; ++x)
            for (int y = top; y < top + chart.lineHeight(); ++y) {
                if (alone.pixel(x, y) != SeriesColors::Maroon) continue;
                ++inked;
                whole += chart.pixel(x, y) == SeriesColors::Maroon;
            }
        EXPECT_GT(inked, 0) << i;
        EXPECT_EQ(whole, inked) << i;
    }
}

// The buy/sell points, the pattern names and the candle marks of neighbouring
// bars leave each other and the candles clear, and the memo covers none of them.
TEST_F(ChartReadability, MarksOfNeighbouringBarsAndTheMemoLeaveEachOtherClear)
{
    Tfmstk001* w = queried();
    auto* kline = w->boardPage<KLinePage>();
    auto* bs = w->boardPage<BuySellPage>();
    ASSERT_TRUE(kline && bs);
    kline->rdsList2->selectAndClick(1);  // two-bar patterns
    bs->chkBSShow->setChecked(true);
    bs->chkBSShowClick();
    // KD alone: texts short enough for every mark to find a free place.
    for (QCheckBox* box : {bs->chkKType, bs->chkRSI, bs->chkMACD, bs->chkMTM, bs->chkBias, bs->chkWR})
        box->setChecked(false);
    bs->Button1Click();
    kline->chkKMark->setChecked(true);
    const int last = static_cast<int>(w->View.Bars.size()) - 1;
    for (int bar : {last - 3, last - 2}) {
        w->ShowBarReadout(middleOf(*w, bar), 10);
        w->shpLine1MouseDown();
    }
    const std::vector<QRect> marks = w->View.Marks.marks(w->View.PaintBox1);
    ASSERT_GT(marks.size(), 5u);
    for (std::size_t i = 0; i < marks.size(); ++i)
        for (std::size_t k = i + 1; k < marks.size(); ++k) EXPECT_FALSE(marks[i].intersects(marks[k])) << i << "," << k;
    const QRect memo = bs->PlMsg->geometry().translated(-w->PaintBox1->pos());
    EXPECT_TRUE(bs->PlMsg->isVisible());
    for (const QRect& m : marks) EXPECT_FALSE(memo.intersects(m));
    keepPicture(frm000, QStringLiteral("marks"));
}

// "確定" in the settings window with a new scheme draws the open windows in it at once.
TEST_F(ChartReadability, ASavedSchemeRedrawsTheOpenWindowsAtOnce)
{
    useScheme(2);
    Tfmstk001* queriedWindow = queried();
    Tfmstk001* emptyWindow = f.openAnalysisWindow();
    ASSERT_EQ(queriedWindow->View.PaintBox1.pixel(3, 3), 0xFFFFFFu);
    f.trigger("N25");
    auto* settings = qobject_cast<Tfmstk303*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(settings);
    f.boxes.clear();                            // the test's folder has no preview pictures
    settings->cmbShowType->setCurrentIndex(2);  // "3": black ground
    QTest::mouseClick(settings->Button1, Qt::LeftButton);
    ASSERT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    for (Tfmstk001* w : {queriedWindow, emptyWindow}) {
        EXPECT_EQ(w->View.PaintBox1.pixel(3, 3), 0x000000u);
        EXPECT_EQ(w->View.Image2.pixel(3, 3), 0x000000u);
    }
    EXPECT_GT(queriedWindow->View.Bars.size(), 0u);
}

}  // namespace
