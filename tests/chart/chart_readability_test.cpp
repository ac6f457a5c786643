// What a user reads on an analysis window's charts: readings that follow every
// drawing, labels inside their panes on every scheme, marks that leave each other,
// the candles and the memo clear, and a saved scheme reaching the open windows.
#include "chart/bar_readout.h"
#include "chart/contrast.h"
#include "chart/control_board.h"
#include "chart/pane_kinds.h"
#include "chart/pane_range.h"
#include "chart/readout_panel.h"
#include "chart/tfmstk001.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "indicators/tfmstk303.h"
#include "indicators/tick_rounding.h"
#include "patterns/kline_page.h"
#include "patterns/kline_panel.h"
#include "platform/controls.h"
#include "platform/number_text.h"
#include "shell/tfrm000.h"
#include "signals/buy_sell_page.h"
#include "signals/buy_sell_points.h"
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
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The label drawn at (x, top) reads on the ground under it: its cell holds the
// text alone on the pane's ground, nothing drawn across it, in a colour that stands
// out from that ground.
void expectLabelAlone(const Canvas& picture, int x, int top, const QString& text, Canvas::Color ground)
{
    SCOPED_TRACE(text.toStdString());
    const QRect cell =
        QRect(x, top, picture.textWidth(text), picture.lineHeight()) & QRect(0, 0, picture.width(), picture.height());
    ASSERT_FALSE(cell.isEmpty());
    std::optional<Canvas::Color> ink;
    for (int y = cell.top(); y <= cell.bottom() && !ink; ++y)
        for (int cx = cell.left(); cx <= cell.right() && !ink; ++cx)
            if (picture.pixel(cx, y) != ground) ink = picture.pixel(cx, y);
    ASSERT_TRUE(ink);
    EXPECT_GE(contrastRatio(*ink, ground), 3.0);
    Canvas alone(picture.width(), picture.height());
    alone.setPen(ground);
    alone.setBrush(ground);
    alone.rectangle(0, 0, alone.width(), alone.height());
    alone.setBrushStyle(Canvas::BrushStyle::Clear);
    alone.setFontColor(*ink);
    alone.textOut(x, top, text);
    int differing = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int cx = cell.left(); cx <= cell.right(); ++cx) differing += picture.pixel(cx, y) != alone.pixel(cx, y);
    EXPECT_EQ(differing, 0);
}

int labelRow(const Canvas& picture, double wanted)
{
    return std::clamp(static_cast<int>(wanted), 0, picture.height() - picture.lineHeight());
}

int middleOf(const Tfmstk001& w, int bar)
{
    return static_cast<int>(w.View.Bars[static_cast<std::size_t>(bar)].X + w.View.BarWidth / 2);
}

// The cells of the price scale's labels at the chart's left edge, one per grid line.
std::vector<QRect> priceLabelCells(const Tfmstk001& w)
{
    const Canvas& chart = w.View.PaintBox1;
    const tPaneScale& s = fmstk998->PaneScale;
    const int n = w.View.ScaleLineCount;
    std::vector<QRect> cells;
    for (int i = 0; i <= n; ++i) {
        const double v = s.PriceBottom + i * (s.PriceTop - s.PriceBottom) / n;
        const double y = s.Margin + (chart.height() - 2 * s.Margin) * (1.0 - static_cast<double>(i) / n);
        cells.emplace_back(5, labelRow(chart, y - 6), chart.textWidth(numtext::shortest(RoundToTick(v))),
                           chart.lineHeight());
    }
    return cells;
}

// No mark covers a label of the price scale.
void expectScaleLabelsClear(const std::vector<QRect>& marks, const std::vector<QRect>& labels)
{
    ASSERT_FALSE(labels.empty());
    for (std::size_t i = 0; i < marks.size(); ++i)
        for (const QRect& l : labels) EXPECT_FALSE(marks[i].intersects(l)) << "mark " << i << " on label at " << l.y();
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
    ASSERT_EQ(w->View.Kind, PeriodKind::Weekly);
    const StkData::tStkData& week = w->View.Bars[static_cast<std::size_t>(w->selectedBar())];
    const QDate weekDate = QDate::fromString(week.Date, QStringLiteral("yyyy/MM/dd"));
    EXPECT_GE(weekDate, day);
    EXPECT_LT(weekDate, day.addDays(7));
    EXPECT_EQ(w->Readout->lbStkDate->text(), week.Date);
    EXPECT_EQ(w->Readout->lbStkQ->text(), numtext::formatFixed(week.Volume, 2));
    EXPECT_EQ(w->shpLine1->x(), w->PaintBox1->x() + middleOf(*w, w->selectedBar()));
}

TEST_F(ChartReadability, TheDayLineMovesWithTheChartWhenItScrolls)
{
    Tfmstk001* w = queried();
    const int bar = static_cast<int>(w->View.Bars.size()) - 15;  // still in view ten days back
    const QString date = w->View.Bars[static_cast<std::size_t>(bar)].Date;
    w->ShowBarReadout(middleOf(*w, bar), 10);
    const int before = w->shpLine1->x();
    w->sBar1->setValue(w->sBar1->value() - 10);  // ten days back: the bar moves right
    ASSERT_EQ(w->View.Bars[static_cast<std::size_t>(w->selectedBar())].Date, date);
    EXPECT_EQ(w->shpLine1->x(), w->PaintBox1->x() + middleOf(*w, w->selectedBar()));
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

// The floating panels a user opens over the chart.
std::vector<QWidget*> showPanels(WindowFixture& f, Tfmstk001* w)
{
    f.activate(w);
    f.trigger("N39");  // 開始手動分析: K線分析
    f.trigger("KD3");  // 指標分析 KD, which puts KD in the upper pane
    f.trigger("N61");  // 買賣點分析, then 分析說明
    auto* bs = w->boardPage<BuySellPage>();
    bs->chkBSShow->setChecked(true);
    bs->chkBSShowClick();
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::Volume));
    QApplication::processEvents();
    return {w->PlIndr, w->boardPage<KLinePage>()->PlK, bs->PlMsg};
}

// Every reading over the panes is shown whole inside its pane and in sight, on a
// patch of the pane's ground that nothing drawn crosses (the label looks the same
// in the window as alone), in a colour that reads on that ground, and off every panel.
void expectReadingsWhole(Tfmstk001* w, const std::vector<QWidget*>& panels, int expected, const std::string& where)
{
    SCOPED_TRACE(where);
    QApplication::processEvents();
    const Canvas::Color ground = fmstk998->ChartColors.PaneBack;
    const QWidget* sight = frm000->mdiArea()->viewport();
    int shown = 0;
    for (int i = 0; i < 8; ++i) {
        QLabel* l = w->lbIndex[i];
        if (!l->isVisibleTo(w)) continue;
        ++shown;
        const std::string name = l->text().toStdString();
        const bool upper = i == 0 || i == 1 || i == 4 || i == 5;
        EXPECT_TRUE((upper ? w->Image2 : w->Image3)->geometry().contains(l->geometry())) << name;
        EXPECT_EQ(shownPart(l, sight), wholeRect(l, sight)) << name;
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << name;
        EXPECT_TRUE(l->autoFillBackground()) << name;
        EXPECT_EQ(l->palette().color(QPalette::Window).rgb() & 0xFFFFFFu, ground) << name;
        const Canvas::Color ink = l->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
        EXPECT_GE(contrastRatio(ink, ground), 3.0) << name;
        const QImage inWindow = w->chartSheet().grab(l->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage alone = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(inWindow == alone) << name;
        for (const QWidget* p : panels)
            EXPECT_FALSE(p->isVisible() && p->geometry().intersects(l->geometry()))
                << name << " on " << p->objectName().toStdString();
    }
    EXPECT_EQ(shown, expected);
}

// In every scheme, daily and weekly, at full and half size, with the windows tiled
// and after one is maximised (without a mouse move), the volume and its averages
// over the upper pane and the lower pane's two values (KD, MACD, RSI) stand whole
// on the pane's ground, above the bars and lines and off the floating panels.
TEST_F(ChartReadability, EveryReadingStandsWholeOnItsPanesGroundAtEverySize)
{
    const PaneKind lowerKinds[] = {PaneKind::KD, PaneKind::MACD, PaneKind::RSI};
    std::vector<std::pair<Tfmstk001*, std::vector<QWidget*>>> tiled;
    for (int scheme = 1; scheme <= 4; ++scheme)
        for (int period : {0, 1}) {
            const std::string where =
                QStringLiteral("scheme %1 %2").arg(scheme).arg(period == 0 ? "daily" : "weekly").toStdString();
            useScheme(scheme);
            Tfmstk001* w = queried(period);
            const std::vector<QWidget*> panels = showPanels(f, w);
            choose(w->Panel1->cmbImg3, paneListIndex(lowerKinds[(scheme + period) % 3]));
            for (const char* size : {"N57", "N502"}) {
                f.activate(w);
                f.trigger(size);
                // A bar near the right edge, where the readings stand.
                w->ShowBarReadout(middleOf(*w, static_cast<int>(w->View.Bars.size()) - 2), 10);
                expectReadingsWhole(w, panels, 6, where + " " + w->Panel1->cmbSize->currentText().toStdString());
                keepPicture(frm000, QStringLiteral("readings_scheme%1_%2_%3")
                                        .arg(scheme)
                                        .arg(period == 0 ? "daily" : "weekly")
                                        .arg(w->Panel1->cmbSize->currentText().chopped(1)));
            }
            // Back at full size the charts fill the window's room already: maximised,
            // the window lays them out again without drawing them anew.
            f.trigger("N57");
            QMdiSubWindow* child = f.subWindowOf(w);
            child->showMaximized();
            expectReadingsWhole(w, panels, 6, where + " maximised");
            if (scheme == 4 && period == 1) keepPicture(frm000, QStringLiteral("readings_maximised"));
            child->showNormal();
            if ((scheme + period) % 2 == 0)
                tiled.emplace_back(w, panels);
            else
                child->close();
        }
    f.trigger("N58");  // 並排: every window drawn again at its tile's size reads its bar again
    for (const auto& [w, panels] : tiled) expectReadingsWhole(w, panels, 6, "tiled " + w->windowTitle().toStdString());
    keepPicture(frm000, QStringLiteral("readings_tiled"));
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

// The scale labels of the price chart and of both panes, and the date labels of the
// strip, read on what lies under them: no bar, candle or grid line crosses them, and
// their colour stands out from the ground in every scheme, daily and weekly.
TEST_F(ChartReadability, ScaleAndDateLabelsReadOnWhatLiesUnderThemInEveryScheme)
{
    for (int scheme = 1; scheme <= 4; ++scheme)
        for (int period : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("scheme %1, period %2").arg(scheme).arg(period).toStdString());
            useScheme(scheme);
            Tfmstk001* w = queried(period);
            choose(w->Panel1->cmbImg3, paneListIndex(PaneKind::MACD));
            const Canvas::Color ground = fmstk998->ChartColors.PaneBack;
            tPaneScale s = fmstk998->PaneScale;
            const double m = s.Margin;

            // The price grid.
            const Canvas& chart = w->View.PaintBox1;
            const int n = w->View.ScaleLineCount;
            for (int i = 0; i <= n; ++i) {
                const double v = s.PriceBottom + i * (s.PriceTop - s.PriceBottom) / n;
                const double y = m + (chart.height() - 2 * m) * (1.0 - static_cast<double>(i) / n);
                expectLabelAlone(chart, 5, labelRow(chart, y - 6), numtext::shortest(RoundToTick(v)), ground);
            }
            // The volume pane's grid of two intervals, its lowest label over the bars.
            const Canvas& volume = w->View.Image2;
            FindPaneRange(PaneKind::Volume, quoteTable(), w->View.FirstVisibleRow, s);
            ASSERT_GT(s.PaneMax, s.PaneMin);
            for (int i = 0; i <= 2; ++i) {
                const double v = s.PaneMin + i * (s.PaneMax - s.PaneMin) / 2;
                const double y = m + (volume.height() - 2 * m) * (1.0 - i / 2.0);
                expectLabelAlone(volume, 5, labelRow(volume, y - 6), numtext::shortest(RoundToTick(v)), ground);
            }
            // The MACD pane's level lines, drawn over its bars.
            const Canvas& macd = w->View.Image3;
            FindPaneRange(PaneKind::MACD, quoteTable(), w->View.FirstVisibleRow, s);
            ASSERT_GT(s.PaneMax, s.PaneMin);
            const auto paneRow = [&](double v) {
                const double h = macd.height() - 2 * m;
                return m + h - h * (v - s.PaneMin) / (s.PaneMax - s.PaneMin);
            };
            // Where levels lie close, a label that would cover one drawn before it (the
            // top's and the bottom's first) is left out.
            std::vector<QRect> taken;
            for (const auto& [value, offset] : {std::pair{s.PaneMax, 0}, {s.PaneMin, -10}, {0.0, -10}}) {
                const QString text = numtext::shortest(value);
                const QRect cell(5, labelRow(macd, paneRow(value) + offset), macd.textWidth(text), macd.lineHeight());
                if (std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return cell.intersects(t); }))
                    continue;
                expectLabelAlone(macd, cell.left(), cell.top(), text, ground);
                taken.push_back(cell);
            }

            // The date strip names December 2002 where it begins: daily at its first
            // day, weekly at its first week, the one that ends in it.
            const Canvas& strip = w->View.Image1;
            const QString first = period == 0 ? QStringLiteral("2002/12/02") : QStringLiteral("2002/12/06");
            const auto bar = std::find_if(w->View.Bars.begin(), w->View.Bars.end(),
                                          [&](const StkData::tStkData& b) { return b.Date == first; });
            ASSERT_NE(bar, w->View.Bars.end());
            expectLabelAlone(strip, static_cast<int>(bar->X), 5, QStringLiteral("2002/12"), ground);
            // Every label of the strip stands out from its ground.
            int faint = 0;
            for (int x = 1; x < strip.width() - 1; ++x)
                for (int y = 1; y < strip.height() - 1; ++y)
                    faint += strip.pixel(x, y) != ground && contrastRatio(strip.pixel(x, y), ground) < 3.0;
            EXPECT_EQ(faint, 0);

            f.subWindowOf(w)->showMaximized();
            QApplication::processEvents();
            keepPicture(frm000, QStringLiteral("labels_scheme%1_%2").arg(scheme).arg(period == 0 ? "daily" : "weekly"));
            w->parentWidget()->close();
        }
}

// The rows of `rect` holding a pixel of `color`, as runs of neighbouring rows.
int inkRuns(const Canvas& chart, const QRect& rect, Canvas::Color color)
{
    int runs = 0;
    bool inRun = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        bool ink = false;
        for (int x = rect.left(); x <= rect.right() && !ink; ++x) ink = chart.pixel(x, y) == color;
        runs += ink && !inRun;
        inRun = ink;
    }
    return runs;
}

// Only 威廉指標 over a quarter: points on many neighbouring bars, and a candle mark
// clicked onto a bar that has one. In every scheme each mark lies whole inside the
// chart, covers no other mark and no price-scale label, keeps its characters apart
// and stands on one ground colour its own colour reads on.
TEST_F(ChartReadability, CrowdedPointsAndTheCandleMarkStayWholeApartAndReadable)
{
    for (int scheme = 1; scheme <= 4; ++scheme) {
        SCOPED_TRACE(scheme);
        useScheme(scheme);
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/10/01", "2002/12/31");
        auto* bs = w->boardPage<BuySellPage>();
        for (QCheckBox* box : {bs->chkKType, bs->chkRSI, bs->chkKD, bs->chkMACD, bs->chkMTM, bs->chkBias})
            box->setChecked(false);
        bs->Button1Click();
        const BSScan scan = ScanBSPoints({fmstk998->SignalGrid, w->View.FirstVisibleRow,
                                          static_cast<int>(w->View.Bars.size()), bs->choice(), w->periods()});
        ASSERT_GE(scan.Points.size(), 8u);
        const int day = scan.Points[scan.Points.size() / 2].Bar;
        w->boardPage<KLinePage>()->chkKMark->setChecked(true);
        w->ShowBarReadout(middleOf(*w, day), 10);
        w->shpLine1MouseDown();
        keepPicture(frm000, QStringLiteral("crowded_points_scheme%1").arg(scheme));

        const Canvas& chart = w->View.PaintBox1;
        const std::vector<QRect> marks = w->View.Marks.marks(chart);
        ASSERT_EQ(marks.size(), scan.Points.size() + 1);  // the points, then the candle mark
        const QRect inside(1, 1, chart.width() - 2, chart.height() - 2);
        expectScaleLabelsClear(marks, priceLabelCells(*w));
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_TRUE(inside.contains(marks[i])) << i;
            for (std::size_t k = i + 1; k < marks.size(); ++k)
                EXPECT_FALSE(marks[i].intersects(marks[k])) << i << "," << k;
            const bool candleMark = i == scan.Points.size();
            const Canvas::Color color = candleMark || scan.Points[i].Kind == BSKind::Buy ? 0x0000FF : 0x008000;
            std::set<Canvas::Color> ground;
            for (int y = marks[i].top(); y <= marks[i].bottom(); ++y)
                for (int x = marks[i].left(); x <= marks[i].right(); ++x)
                    if (chart.pixel(x, y) != color) ground.insert(chart.pixel(x, y));
            ASSERT_EQ(ground.size(), 1u) << i;
            EXPECT_TRUE(readsOn(color, *ground.begin())) << i << " " << std::hex << color << " on " << *ground.begin();
            if (candleMark) continue;
            // The closing "." is not drawn; every other character stands apart.
            const auto characters = static_cast<int>(scan.Points[i].Text.toUcs4().size()) - 1;
            EXPECT_GE(inkRuns(chart, marks[i], color), characters) << i;
        }
        w->close();
    }
}

// Candle marks clicked onto the first bars, whose own column holds the price
// scale's labels, and the points of those bars: every mark stands whole inside the
// chart and the labels stay uncovered and readable.
TEST_F(ChartReadability, MarksOnTheFirstBarsKeepOffThePriceScaleLabels)
{
    Tfmstk001* w = queried();
    auto* bs = w->boardPage<BuySellPage>();
    for (QCheckBox* box : {bs->chkKType, bs->chkRSI, bs->chkMACD, bs->chkMTM, bs->chkBias}) box->setChecked(false);
    bs->Button1Click();
    w->boardPage<KLinePage>()->chkKMark->setChecked(true);
    for (int bar : {0, 1, 2}) {
        w->ShowBarReadout(middleOf(*w, bar), 10);
        w->shpLine1MouseDown();
    }
    keepPicture(frm000, QStringLiteral("marks_by_the_scale"));
    const Canvas& chart = w->View.PaintBox1;
    const std::vector<QRect> marks = w->View.Marks.marks(chart);
    ASSERT_GE(marks.size(), 3u);
    const QRect inside(1, 1, chart.width() - 2, chart.height() - 2);
    for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_TRUE(inside.contains(marks[i])) << i;
    const std::vector<QRect> labels = priceLabelCells(*w);
    expectScaleLabelsClear(marks, labels);
    const tPaneScale& s = fmstk998->PaneScale;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double v = s.PriceBottom + static_cast<double>(i) * (s.PriceTop - s.PriceBottom) / (labels.size() - 1);
        expectLabelAlone(chart, labels[i].left(), labels[i].top(), numtext::shortest(RoundToTick(v)),
                         fmstk998->ChartColors.PaneBack);
    }
}

// The explanation belongs to the chart it explains: another stock or period
// empties it, panning the same chart keeps it.
TEST_F(ChartReadability, TheMemoEmptiesWhenAnotherStockOrPeriodIsLoaded)
{
    Tfmstk001* w = queried();
    auto* bs = w->boardPage<BuySellPage>();
    bs->chkBSShow->setChecked(true);
    bs->chkBSShowClick();
    const auto explainLastBar = [w] {
        w->ShowBarReadout(middleOf(*w, static_cast<int>(w->View.Bars.size()) - 1), 10);
        w->shpLine1MouseDown();
    };
    explainLastBar();
    const QString text = bs->PlMemo->toPlainText();
    ASSERT_FALSE(text.isEmpty());
    w->sBar1->setValue(w->sBar1->value() - 10);
    EXPECT_EQ(bs->PlMemo->toPlainText(), text);
    f.query(w, "All", "1101", 0, "2002/01/02", "2002/12/31");
    EXPECT_TRUE(bs->PlMemo->toPlainText().isEmpty());
    explainLastBar();
    ASSERT_FALSE(bs->PlMemo->toPlainText().isEmpty());
    w->Panel1->rdsDataType->setItemIndex(1);  // 週
    QTest::mouseClick(w->Panel1->Button4, Qt::LeftButton);
    ASSERT_EQ(w->View.Kind, PeriodKind::Weekly);
    EXPECT_TRUE(bs->PlMemo->toPlainText().isEmpty());
}

// The explanation panel set over a wave level's label moves off it with the next
// wave click, as it moves off the marks.
TEST_F(ChartReadability, TheMemoKeepsOffTheWaveLevelsLabels)
{
    Tfmstk001* w = queried();
    auto* bs = w->boardPage<BuySellPage>();
    bs->chkBSShow->setChecked(true);
    bs->chkBSShowClick();
    f.trigger("N35");  // 以指數計算: levels over a low, labelled at the left
    const Canvas& chart = w->View.PaintBox1;
    const int bar = static_cast<int>(w->View.Bars.size()) / 3;
    const auto click = [&] { sendMouse(w->PaintBox1, QEvent::MouseButtonPress, middleOf(*w, bar), 50); };
    click();
    const QImage marked = chart.image();
    w->sBar2Change();
    const QImage plain = chart.image();
    // The labels' pixels: what the wave added right of its connector, off its lines.
    std::vector<QPoint> labels;
    for (int y = 0; y < marked.height(); ++y) {
        int changed = 0;
        for (int x = 0; x < marked.width(); ++x) changed += marked.pixel(x, y) != plain.pixel(x, y);
        if (changed > marked.width() / 2) continue;
        for (int x = 10; x < marked.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y)) labels.emplace_back(x, y);
    }
    ASSERT_FALSE(labels.empty());
    const QPoint chartAt = w->PaintBox1->pos();
    bs->PlMsg->move(chartAt + labels.front() - QPoint(5, 5));
    click();
    const QRect memo = bs->PlMsg->geometry().translated(-chartAt);
    for (const QPoint& p : labels) ASSERT_FALSE(memo.contains(p)) << p.x() << "," << p.y();
    keepPicture(frm000, QStringLiteral("memo_off_wave_labels"));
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
