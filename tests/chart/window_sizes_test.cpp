#include "tests/chart/window_fixture.h"

#include "chart/chart_drawing.h"
#include "chart/chart_image.h"
#include "chart/control_board.h"
#include "chart/readout_panel.h"
#include "chart/tfmstk001.h"
#include "indicators/tfmstk002.h"
#include "indicators/tfmstk008.h"
#include "patterns/kline_page.h"
#include "patterns/kline_panel.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "shell/tfmstk009.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

bool isControl(const QWidget* c)
{
    return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QComboBox*>(c) ||
           qobject_cast<const QLabel*>(c) || qobject_cast<const QLineEdit*>(c) || qobject_cast<const ChartImage*>(c) ||
           qobject_cast<const QAbstractItemView*>(c) ||
           (qobject_cast<const QScrollBar*>(c) && !c->parentWidget()->objectName().startsWith(QLatin1String("qt_")));
}

// Every control a user can see in the window lies whole in the frame's client area
// and inside every widget that holds it, and no scroll bar of the window or its
// board is needed to reach it.
void expectWhole(QWidget* window, const std::string& where)
{
    SCOPED_TRACE(where);
    const QWidget* sight = frm000->mdiArea()->viewport();
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << area->objectName().toStdString();
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << area->objectName().toStdString();
    }
    int checked = 0;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || !isControl(c)) continue;
        // Inside a list's own view the list scrolls its rows, as a grid does.
        bool inView = false;
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            inView = inView || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p);
        if (inView) continue;
        EXPECT_EQ(text(shownPart(c, sight)), text(wholeRect(c, sight)))
            << c->metaObject()->className() << " " << c->objectName().toStdString();
        auto* label = qobject_cast<QLabel*>(c);
        if (label && !label->wordWrap() && !label->text().contains('\n')) {
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->objectName().toStdString() << " " << label->text().toStdString();
        }
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

struct SizeItem {
    const char* item;
    const char* ratio;
};
const SizeItem kSizes[] = {{"N57", "100"}, {"N901", "90"}, {"N801", "80"}, {"N701", "70"}, {"N501", "60"},
                           {"N502", "50"}, {"N63", "40"},  {"N301", "30"}, {"N201", "20"}};

class WindowSizes : public ::testing::TestWithParam<int> {
protected:
    WindowFixture f{GetParam()};
};

// At every display size of the menu the chart, the value strip and the board are
// whole inside the window the menu creates, on each screen class.
TEST_P(WindowSizes, ChartStripAndBoardAreWholeAtEveryDisplaySize)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    QMdiSubWindow* child = f.subWindowOf(w);
    const QSize opened = child->size();
    for (const SizeItem& s : kSizes) {
        f.activate(w);
        f.trigger(s.item);
        w->ShowBarReadout(w->PaintBox1->width() / 2, 20);
        QApplication::processEvents();
        const std::string where = std::to_string(GetParam()) + " " + s.ratio + "%";
        EXPECT_EQ(child->size(), opened) << where;
        EXPECT_EQ(w->Panel1->cmbSize->currentText(), QString::fromLatin1(s.ratio) + '%');
        EXPECT_FALSE(w->Readout->lbStkH->text().isEmpty());
        expectWhole(w, where);
        // The drawing was made at the size shown.
        EXPECT_EQ(w->View.PaintBox1.width(), w->PaintBox1->width());
        if (GetParam() == 1280) keepPicture(frm000, QStringLiteral("analysis_%1").arg(QString::fromLatin1(s.ratio)));
    }
    // The pages of the board, each whole at the smallest size.
    ControlBoard& board = *w->Panel1;
    f.trigger("N36");
    f.trigger("N61");
    for (const ControlBoard::Frame& frame : board.frames()) {
        board.showPage(frame.page);
        QApplication::processEvents();
        expectWhole(w, std::to_string(GetParam()) + " 20% " + frame.registration.panelName.toStdString());
    }
}

// The sub-panes at 30 % and 20 % are short: their scales show fewer numbers rather
// than numbers over or beside each other, each on rows of its own, and keep the
// numbers of the scale's top and bottom where both fit.
TEST_P(WindowSizes, ShortSubPanesShowScaleLabelsApart)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    // The scale's range is the shared one, as each pane's drawing sets it.
    ChartDrawing draw(fmstk998->chartSlice());
    using Frame = std::function<std::vector<QRect>(Canvas&, double, double)>;
    const struct {
        const char* name;
        double high, low;
        Frame frame;
    } frames[] = {
        {"volume", 12345678, 0,
         [&](Canvas& c, double h, double l) { return draw.DrawPriceGrid(c, 2, h, l, 0x800000); }},
        {"obv", 80000, -40000,
         [&](Canvas& c, double h, double l) { return draw.DrawIndicatorGrid(c, 2, h, l, 0x800000); }},
        {"kd", 100, 0, [&](Canvas& c, double h, double l) { return draw.DrawLevelLines(c, 2, h, l, 0x800000); }},
        {"macd", 2.5, -1.5, [&](Canvas& c, double h, double l) { return draw.DrawLevelLines(c, 2, h, l, 0x800000); }},
        {"ar", 180, 40,
         [&](Canvas& c, double h, double l) { return draw.DrawLevelLinesAt(c, 2, h, l, 100, 0x800000); }},
    };
    for (const char* item : {"N301", "N201"}) {
        f.activate(w);
        f.trigger(item);
        for (const Canvas* pane : {&w->View.Image2, &w->View.Image3})
            for (const auto& fr : frames) {
                const std::string where = std::to_string(GetParam()) + " " + item + " " + fr.name + " height " +
                                          std::to_string(pane->height());
                fmstk998->PaneScale.PaneMax = fr.high;
                fmstk998->PaneScale.PaneMin = fr.low;
                Canvas c(pane->width(), pane->height());
                draw.FillPaneBackground(c);
                std::vector<QRect> cells = fr.frame(c, fr.high, fr.low);
                ASSERT_FALSE(cells.empty()) << where;
                std::sort(cells.begin(), cells.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    EXPECT_TRUE(c.image().rect().contains(cells[i])) << where << " " << text(cells[i]);
                    if (i > 0) {
                        EXPECT_GT(cells[i].top(), cells[i - 1].bottom()) << where << " " << text(cells[i]);
                    }
                }
                // The top number, and the bottom one where the pane holds both.
                EXPECT_LE(cells.front().top(), 5) << where;
                if (c.height() >= 2 * c.lineHeight() + 10) {
                    EXPECT_GE(cells.back().bottom(), c.height() - 5) << where;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizes, ::testing::Values(1280, 900, 640),
                         [](const auto& info) { return std::to_string(info.param); });

// A window made smaller than its charts by the frame lays them out smaller, so
// that they stay whole, and a window made larger again gets them back at size.
TEST(WindowFit, AWindowSmallerThanItsChartsLaysThemOutToFit)
{
    WindowFixture f(1280);
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    QMdiSubWindow* child = f.subWindowOf(w);
    const QSize full = w->PaintBox1->size();
    EXPECT_EQ(full, QSize(854, 392));
    child->resize(640, 480);
    QApplication::processEvents();
    EXPECT_LT(w->PaintBox1->width(), full.width());
    EXPECT_EQ(w->View.PaintBox1.width(), w->PaintBox1->width());
    EXPECT_FALSE(w->View.Bars.empty());
    expectWhole(w, "640x480");
    child->resize(1100, 800);
    QApplication::processEvents();
    EXPECT_EQ(w->PaintBox1->size(), full);
}

// The panels that float over the chart (the K-line panel, the indicator reading)
// show whole in a window made small, and move into sight when it shrinks.
TEST(WindowFit, PanelsOverTheChartStayInSight)
{
    WindowFixture f(1280);
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    QMdiSubWindow* child = f.subWindowOf(w);
    KLinePage* page = w->boardPage<KLinePage>();
    ASSERT_TRUE(page);
    child->resize(700, 560);
    QApplication::processEvents();
    QTest::mouseClick(page->chkKByHand, Qt::LeftButton, {}, QPoint(8, page->chkKByHand->height() / 2));
    w->Panel1->rdsIndicator->setItemIndex(1);
    QApplication::processEvents();
    const QWidget* sight = frm000->mdiArea()->viewport();
    for (QWidget* panel : {static_cast<QWidget*>(page->PlK), w->PlIndr}) {
        ASSERT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
        EXPECT_EQ(text(shownPart(panel, sight)), text(wholeRect(panel, sight))) << panel->objectName().toStdString();
    }
    keepPicture(frm000, QStringLiteral("analysis_kline_panel"));
    child->resize(560, 460);
    QApplication::processEvents();
    EXPECT_TRUE(child->geometry().contains(QRect(page->PlK->mapTo(child, QPoint(0, 0)), QSize(40, 40))));
}

// Four windows side by side and then stacked: the analysis and the scan window
// show their charts, strips and boards whole in either arrangement.
TEST(WindowFit, TiledAndCascadedWindowsStayWhole)
{
    WindowFixture f(1280);
    Tfmstk001* analysis = f.openAnalysisWindow();
    f.query(analysis, "All", "2330", 0, "2002/01/02", "2002/12/31");
    f.trigger("N68");
    auto* scan = qobject_cast<Tfmstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(scan);
    f.trigger("N24");
    f.trigger("N20");
    for (const char* item : {"N58", "N59"}) {
        f.trigger(item);
        QApplication::processEvents();
        analysis->ShowBarReadout(analysis->PaintBox1->width() / 2, 20);
        QApplication::processEvents();
        expectWhole(analysis, std::string(item) + " analysis");
        expectWhole(scan, std::string(item) + " scan");
        keepPicture(frm000, QStringLiteral("arranged_four_%1").arg(QString::fromLatin1(item)));
    }
}

// The longest text of a grid column: its heading or its longest cell.
int longestText(const SpreadView* view, int column)
{
    int longest = view->horizontalHeader()->sectionSizeHint(column);
    const QFontMetrics cells = view->fontMetrics();
    for (int r = 0; r < view->model()->rowCount(); ++r)
        longest = std::max(longest, cells.horizontalAdvance(view->model()->index(r, column).data().toString()));
    return longest;
}

// Every grid of the windows the menu opens shows each of its columns at least as
// wide as the column's longest text, at the window's size; the grid of the
// closing history shows all its columns in view.
TEST(GridColumns, EveryColumnOfEveryGridHoldsItsLongestText)
{
    WindowFixture f(1280);
    Tfmstk001* analysis = f.openAnalysisWindow();
    f.query(analysis, "All", "2330", 0, "2002/01/02", "2002/12/31");
    for (const char* item : {"N24", "N20", "N17", "N67", "N49", "K1", "N38", "K5", "N19", "CDR2"}) {
        SCOPED_TRACE(item);
        f.trigger(item);
        QApplication::processEvents();
        QWidget* window =
            frm000->mdiArea()->activeSubWindow() ? frm000->mdiArea()->activeSubWindow()->widget() : nullptr;
        if (std::string(item) == "N19") window = fmstk002;
        if (std::string(item) == "CDR2") window = fmstk008;
        ASSERT_TRUE(window);
        if (auto* history = qobject_cast<Tfmstk009*>(window)) {
            const auto choose = [](QComboBox* list, const QString& text) {
                const int i = list->findText(text, Qt::MatchStartsWith);
                list->setCurrentIndex(i);
                emit list->activated(i);
            };
            choose(history->cmbStkType, QStringLiteral("All"));
            choose(history->cmbStk, QStringLiteral("2330"));
            QTest::mouseClick(history->Button4, Qt::LeftButton);
            QApplication::processEvents();
            SpreadView* view = history->vaSpread1;
            ASSERT_GT(view->model()->rowCount(), 100);
            int used = 0;
            for (int c = 0; c < view->model()->columnCount(); ++c) used += view->columnWidth(c);
            EXPECT_LE(used, view->viewport()->width());
        }
        keepPicture(window->isWindow() ? window : frm000, QStringLiteral("grid_%1").arg(QString::fromLatin1(item)));
        for (SpreadView* view : window->findChildren<SpreadView*>()) {
            if (!view->isVisible()) continue;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (!view->isColumnHidden(c)) {
                    EXPECT_GE(view->columnWidth(c), longestText(view, c))
                        << view->objectName().toStdString() << " " << c;
                }
        }
    }
}

}  // namespace
