// The panels that float over an analysis window's charts (指標分析, K線分析,
// 分析說明) at every display size and with the windows tiled: in sight on the
// chart sheet, apart, off the board and the panes, and leaving most of the price
// chart clear.
#include "tests/chart/window_fixture.h"

#include "chart/control_board.h"
#include "chart/floating_panels.h"
#include "chart/pane_readings.h"
#include "chart/tfmstk001.h"
#include "patterns/kline_page.h"
#include "patterns/kline_panel.h"
#include "shell/tfrm000.h"
#include "signals/buy_sell_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

long long areaOf(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// The three panels, shown as the menu and the buy/sell page show them.
std::vector<QWidget*> showPanels(WindowFixture& f, Tfmstk001* w)
{
    f.activate(w);
    f.trigger("N39");  // 開始手動分析: K線分析
    f.trigger("KD3");  // 指標分析 KD
    f.trigger("N61");  // 買賣點分析, then 分析說明
    auto* bs = w->boardPage<BuySellPage>();
    bs->chkBSShow->setChecked(true);
    bs->chkBSShowClick();
    QApplication::processEvents();
    return {w->PlIndr, w->boardPage<KLinePage>()->PlK, bs->PlMsg};
}

void expectPanelsApart(Tfmstk001* w, const std::vector<QWidget*>& panels, const std::string& where)
{
    SCOPED_TRACE(where);
    const QWidget* sight = frm000->mdiArea()->viewport();
    const QRect sheet = w->chartSheet().rect();
    const QRect chart = w->PaintBox1->geometry();
    long long covered = 0;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        QWidget* p = panels[i];
        const std::string name = p->objectName().toStdString();
        ASSERT_TRUE(p->isVisible()) << name;
        EXPECT_TRUE(sheet.contains(p->geometry())) << name << " " << text(p->geometry()) << " on " << text(sheet);
        EXPECT_EQ(text(shownPart(p, sight)), text(wholeRect(p, sight))) << name;
        for (std::size_t k = i + 1; k < panels.size(); ++k)
            EXPECT_FALSE(p->geometry().intersects(panels[k]->geometry()))
                << name << " " << text(p->geometry()) << " on " << panels[k]->objectName().toStdString() << " "
                << text(panels[k]->geometry());
        // The readings over the panes and the board's controls stay uncovered.
        for (const QWidget* kept :
             {static_cast<QWidget*>(w->Image2), static_cast<QWidget*>(w->Image3), static_cast<QWidget*>(w->Panel1)})
            EXPECT_FALSE(kept->isVisible() && p->geometry().intersects(kept->geometry()))
                << name << " on " << kept->objectName().toStdString();
        covered += areaOf(p->geometry() & chart);
    }
    EXPECT_LT(covered * 2, areaOf(chart)) << "of " << text(chart);
}

const char* const kSizeItems[] = {"N57", "N901", "N801", "N701", "N501", "N502", "N63", "N301", "N201"};

// From half size down the window has room beside the charts for every panel at
// the size it was built.
TEST(FloatingPanels, StayApartInSightAndLeaveMostOfThePriceChartClearAtEverySize)
{
    WindowFixture f(1280);
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    const std::vector<QWidget*> panels = showPanels(f, w);
    // The K-line panel is built as wide as its tab row needs, which the font decides.
    const std::vector<QSize> built{{300, 210}, KLinePanel().size(), {200, 170}};
    for (const char* item : kSizeItems) {
        f.activate(w);
        f.trigger(item);
        QApplication::processEvents();
        const QString size = w->Panel1->cmbSize->currentText();
        expectPanelsApart(w, panels, size.toStdString());
        if (item == kSizeItems[0] || item == kSizeItems[5])
            keepPicture(frm000, QStringLiteral("panels_%1").arg(size.chopped(1)));
        if (size.chopped(1).toInt() > 50) continue;
        for (std::size_t i = 0; i < panels.size(); ++i) {
            EXPECT_EQ(panels[i]->size(), built[i]) << size.toStdString();
            // At that size the K-line pages show whole, with nothing to scroll.
            for (const QScrollArea* area : panels[i]->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                    << size.toStdString();
        }
    }
}

TEST(FloatingPanels, StayApartInSightAndLeaveMostOfThePriceChartClearWhenTiled)
{
    WindowFixture f(1280);
    std::vector<std::pair<Tfmstk001*, std::vector<QWidget*>>> windows;
    for (const char* stock : {"2330", "1101", "2330", "1101"}) {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", stock, static_cast<int>(windows.size() % 2), "2002/01/02", "2002/12/31");
        windows.emplace_back(w, showPanels(f, w));
        if (windows.size() < 2) continue;
        f.trigger("N58");  // 並排
        QApplication::processEvents();
        for (const auto& [window, panels] : windows)
            expectPanelsApart(window, panels,
                              std::to_string(windows.size()) + " tiled, " + window->windowTitle().toStdString());
        keepPicture(frm000, QStringLiteral("panels_tiled_%1").arg(windows.size()));
    }
}

// Moved by the user where it covers no other panel, the memo stays there through
// the layouts that leave the window's room as it was.
TEST(FloatingPanels, AMovedPanelStaysWhereTheUserPutIt)
{
    WindowFixture f(1280);
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    const std::vector<QWidget*> panels = showPanels(f, w);
    QWidget* memo = panels.back();
    const QRect chart = w->PaintBox1->geometry();
    std::optional<QPoint> target;
    for (int y = chart.top(); y + memo->height() <= chart.bottom() && !target; y += 10)
        for (int x = chart.right() + 1 - memo->width(); x >= chart.left() && !target; x -= 10) {
            const QRect r(QPoint(x, y), memo->size());
            if (r.topLeft() != memo->pos() &&
                std::none_of(panels.begin(), panels.end() - 1, [&](QWidget* p) { return p->geometry().intersects(r); }))
                target = r.topLeft();
        }
    ASSERT_TRUE(target);
    memo->move(*target);
    for (const char* item : {"N57", "N39", "KD3"}) {  // 100 %, K線分析, 指標分析 KD
        f.activate(w);
        f.trigger(item);
        QApplication::processEvents();
        EXPECT_EQ(memo->pos(), *target) << item;
    }
}

// The K-line analysis panel, the largest, in sight, off the price labels and off
// the newest bars, which the older bars or free ground leave room for at every
// size; where the window has the room it shows its tab row and its text whole,
// with nothing to scroll.
void expectKLinePanelClear(Tfmstk001* w, bool whole, const std::string& where)
{
    SCOPED_TRACE(where);
    KLinePanel* k = w->boardPage<KLinePage>()->PlK;
    ASSERT_TRUE(k->isVisible());
    const QRect at = k->geometry();
    const QRect chart = w->PaintBox1->geometry();
    EXPECT_EQ(text(shownPart(k, frm000->mdiArea()->viewport())), text(wholeRect(k, frm000->mdiArea()->viewport())));
    EXPECT_FALSE(at.intersects(newestBars(chart))) << text(at) << " over the chart " << text(chart);
    EXPECT_FALSE(at.intersects(QRect(chart.topLeft(), QSize(kAxisLabelStrip, chart.height())))) << text(at);
    if (!whole) return;
    const auto* area = k->findChild<QScrollArea*>();
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    const QTabBar* tabs = k->PageControl1->tabBar();
    const QImage shot = k->grab().toImage();
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        EXPECT_TRUE(tabs->rect().contains(tab)) << "tab " << i << " " << text(tab) << " of " << text(tabs->rect());
        // Its caption shows: ink of more than its ground and frame.
        const QRect inPanel(tabs->mapTo(k, tab.topLeft()), tab.size());
        ASSERT_TRUE(k->contentsRect().contains(inPanel)) << "tab " << i << " " << text(inPanel);
        std::set<QRgb> ink;
        for (int y = inPanel.top(); y <= inPanel.bottom(); ++y)
            for (int x = inPanel.left(); x <= inPanel.right(); ++x) ink.insert(shot.pixel(x, y));
        EXPECT_GT(ink.size(), 4u) << "tab " << i;
    }
}

TEST(FloatingPanels, TheKLinePanelKeepsOffTheNewestBarsAndShowsWholeWhereThereIsRoom)
{
    {
        WindowFixture f(1280);
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
        showPanels(f, w);
        expectKLinePanelClear(w, true, "100 %");
        keepPicture(frm000, QStringLiteral("kline_panel_100"));
        f.subWindowOf(w)->showMaximized();
        QApplication::processEvents();
        expectKLinePanelClear(w, true, "maximised");
        keepPicture(frm000, QStringLiteral("kline_panel_maximised"));
        f.subWindowOf(w)->showNormal();
        f.trigger("N502");  // 50 %
        QApplication::processEvents();
        expectKLinePanelClear(w, true, "50 %");
        keepPicture(frm000, QStringLiteral("kline_panel_50"));
    }
    WindowFixture f(1280);
    std::vector<Tfmstk001*> windows;
    for (const char* stock : {"2330", "1101", "2330", "1101"}) {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", stock, 0, "2002/01/02", "2002/12/31");
        showPanels(f, w);
        windows.push_back(w);
        if (windows.size() % 2 != 0) continue;
        f.trigger("N58");  // 並排
        QApplication::processEvents();
        for (Tfmstk001* tiled : windows)
            expectKLinePanelClear(tiled, false,
                                  std::to_string(windows.size()) + " tiled, " + tiled->windowTitle().toStdString());
        keepPicture(frm000, QStringLiteral("kline_panel_tiled_%1").arg(windows.size()));
    }
}

// With the buy and sell points marked on the chart, a maximised window still shows
// the K-line panel whole: the marks move it, they never cut it into a scroll box.
TEST(FloatingPanels, TheKLinePanelShowsWholeOverAChartWithMarks)
{
    WindowFixture f(1280);
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    showPanels(f, w);
    frm000->setGeometry(0, 0, 1280, 960);
    f.subWindowOf(w)->showMaximized();
    QApplication::processEvents();
    auto* bs = w->boardPage<BuySellPage>();
    bs->chkKType->setChecked(false);                 // every point, confirmed by a pattern or not
    QTest::mouseClick(bs->Button1, Qt::LeftButton);  // 確定: the marks
    QApplication::processEvents();
    ASSERT_FALSE(w->View.Marks.marks(w->View.PaintBox1).empty());
    expectKLinePanelClear(w, true, "maximised with marks");
    keepPicture(frm000, QStringLiteral("kline_panel_maximised_marks"));
}

}  // namespace

namespace {

// Whether the sheet shows free ground for a panel of `size`: a place in sight
// off the charts, the strips, the scroll bars and the board.
bool freeGroundFor(Tfmstk001* w, QSize size)
{
    const QRect sight = shownPart(&w->chartSheet(), frm000->mdiArea()->viewport())
                            .translated(-wholeRect(&w->chartSheet(), frm000->mdiArea()->viewport()).topLeft());
    std::vector<QRect> taken{w->PaintBox1->geometry(), w->Panel3->geometry(), w->Image1->geometry(),
                             w->Image2->geometry(),    w->Image3->geometry(), w->sBar1->geometry(),
                             w->sBar2->geometry()};
    if (w->Panel1->isVisible()) taken.push_back(w->Panel1->geometry());
    for (int y = sight.top(); y + size.height() - 1 <= sight.bottom(); ++y)
        for (int x = sight.left(); x + size.width() - 1 <= sight.right(); ++x) {
            const QRect r(QPoint(x, y), size);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(r); })) return true;
        }
    return false;
}

// Two windows tiled, each showing its KD reading: where the sheet has free ground
// beside or under the charts the reading stands there, made smaller where the
// ground is too small for it as built, and the price chart's candles show whole,
// as in a maximised window.
TEST(FloatingPanels, TheReadingKeepsToFreeGroundWhenTiled)
{
    WindowFixture f(1280);
    std::vector<Tfmstk001*> windows;
    for (const char* stock : {"2330", "1101"}) {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", stock, 0, "2002/01/02", "2002/12/31");
        f.trigger("KD3");  // 指標分析 KD
        windows.push_back(w);
    }
    const struct {
        int height;      // of the main window, 1280 wide
        bool builtSize;  // the ground holds the reading as built
    } cases[] = {{600, false}, {1024, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        frm000->setGeometry(0, 0, 1280, c.height);
        f.trigger("N58");  // 並排
        QApplication::processEvents();
        for (Tfmstk001* w : windows) {
            SCOPED_TRACE(w->windowTitle().toStdString());
            QWidget* reading = w->PlIndr;
            ASSERT_TRUE(reading->isVisible());
            ASSERT_TRUE(freeGroundFor(w, kSmallestPanel));
            EXPECT_EQ(freeGroundFor(w, QSize(300, 210)), c.builtSize);
            EXPECT_EQ(reading->size() == QSize(300, 210), c.builtSize) << text(reading->geometry());
            EXPECT_EQ(text(shownPart(reading, frm000->mdiArea()->viewport())),
                      text(wholeRect(reading, frm000->mdiArea()->viewport())));
            EXPECT_FALSE(reading->geometry().intersects(w->PaintBox1->geometry()))
                << text(reading->geometry()) << " over the chart " << text(w->PaintBox1->geometry());
            // What the sheet shows of the price chart is the chart's own picture.
            const auto pixels = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); };
            EXPECT_EQ(pixels(w->chartSheet().grab(w->PaintBox1->geometry())), pixels(w->PaintBox1->grab()));
        }
        keepPicture(frm000, QStringLiteral("reading_tiled_%1").arg(c.height));
    }
}

}  // namespace
