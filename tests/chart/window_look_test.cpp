/*
 * Tests what a user sees and can click in an analysis window inside a 1280 × 1024 frame: the
 * day/week/month buttons on one row, the value strip's colours and ink in each scheme and after a
 * scheme change, and the board's page buttons, which mirror the visible tabs. Each test opens
 * windows through the fixture, optionally queries a stock, and runs processEvents before reading
 * geometry or pixels. A scheme is chosen by writing ShowType into indtr before the window is
 * queried.
 */
#include "tests/chart/window_fixture.h"

#include "chart/color_scheme.h"
#include "chart/control_board.h"
#include "chart/readout_panel.h"
#include "chart/tfmstk001.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"

#include <QApplication>
#include <QFrame>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace {

// What a user sees of an analysis window on a 1280 × 1024 screen.
class WindowLook : public ::testing::Test {
protected:
    // The frame is resized before each test, so the geometry checks below all assume a 1280 × 1024
    // frame.
    void SetUp() override { frm000->resize(1280, 1024); }

    static void useScheme(int scheme)
    {
        // Updates every row of indtr, so it must run before queriedWindow for the new window to
        // take the scheme.
        fmFnDb->ADOConnection1.exec(QStringLiteral("update indtr set ShowType='%1'").arg(scheme));
    }
    Tfmstk001* queriedWindow()
    {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
        // Showing the readout at (200, 50) fills the strip's labels, and processEvents lets the
        // strip repaint before it is grabbed.
        w->ShowBarReadout(200, 50);
        QApplication::processEvents();
        return w;
    }
    // The pixels of a label of the value strip that differ from the strip's ground.
    static int inkPixels(Tfmstk001* w, QLabel* label, Canvas::Color ground)
    {
        const QImage strip = w->Panel3->grab().toImage();
        // geometry() is in the parent's coordinates, so this reads the label's own pixels only
        // when the label lies directly in Panel3.
        const QRect r = label->geometry();
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = strip.pixelColor(x, y);
                const QColor g = QColor::fromRgb(static_cast<QRgb>(ground));
                // A pixel counts as ink when its summed channel distance from the ground exceeds
                // 200. For example, grey (180,180,180) on white gives 75 × 3 = 225, which counts,
                // while faint edge pixels near the ground do not.
                if (std::abs(c.red() - g.red()) + std::abs(c.green() - g.green()) + std::abs(c.blue() - g.blue()) > 200)
                    ++ink;
            }
        return ink;
    }
    // Drops the alpha byte so palette colours compare equal to 0xRRGGBB scheme values.
    static Canvas::Color rgb(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

    WindowFixture f{1280};
};

TEST_F(WindowLook, TheDayWeekMonthButtonsShowInOneRowAndTakeClicks)
{
    Tfmstk001* w = f.openAnalysisWindow();
    ControlBoard& board = *w->Panel1;
    board.showPage(board.page(QStringLiteral("Pl15A")));
    QApplication::processEvents();
    RadioGroup* group = board.rdsDataType;
    ASSERT_EQ(group->count(), 3);
    const QRect page = board.Pl15A->rect();
    for (int i = 0; i < 3; ++i) {
        QRadioButton* b = group->button(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(b->isVisible());
        EXPECT_GE(b->height(), b->sizeHint().height());
        EXPECT_GE(b->width(), b->sizeHint().width());
        // Every button's top, mapped into Pl15A, must equal button 0's, so all three lie on one
        // row.
        EXPECT_EQ(b->mapTo(board.Pl15A, QPoint(0, 0)).y(), group->button(0)->mapTo(board.Pl15A, QPoint(0, 0)).y());
        EXPECT_TRUE(page.contains(QRect(b->mapTo(board.Pl15A, QPoint(0, 0)), b->size())));
    }
    // The order 1, 2, 0 makes every click change the selection, so a matching itemIndex proves the
    // click reached that button. x = 8 aims at the button's left end.
    for (int i : {1, 2, 0}) {
        QRadioButton* b = group->button(i);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        EXPECT_EQ(group->itemIndex(), i);
    }
}

TEST_F(WindowLook, TheValueStripIsReadableInEveryScheme)
{
    // A new window is opened for each scheme after the scheme is written.
    for (int scheme = 1; scheme <= 4; ++scheme) {
        SCOPED_TRACE(scheme);
        useScheme(scheme);
        Tfmstk001* w = queriedWindow();
        const Tfmstk998::tChartColors colors = fmstk998->ChartColors;
        EXPECT_EQ(rgb(w->Panel3->palette().color(QPalette::Window)), colors.PaneBack);
        EXPECT_EQ(rgb(w->Readout->lbStkC->palette().color(QPalette::WindowText)), colors.FramePen);
        EXPECT_FALSE(w->Readout->lbStkC->text().isEmpty());
        // More than 10 ink pixels means the text is drawn in a colour that stands apart from the
        // ground.
        EXPECT_GT(inkPixels(w, w->Readout->lbStkC, colors.PaneBack), 10);
        EXPECT_GT(inkPixels(w, w->Readout->lbStkName, colors.PaneBack), 10);
    }
}

TEST_F(WindowLook, TheValueStripFollowsASchemeChange)
{
    useScheme(3);
    Tfmstk001* first = queriedWindow();
    EXPECT_EQ(rgb(first->Panel3->palette().color(QPalette::Window)), 0x000000u);
    // A window made under another scheme changes the shared colours; the first
    // window takes them at its next drawing.
    useScheme(2);
    queriedWindow();
    // Activating the first window makes it draw again with the shared colours left by the second
    // window's scheme.
    f.activate(first);
    QApplication::processEvents();
    EXPECT_EQ(rgb(first->Panel3->palette().color(QPalette::Window)), 0xFFFFFFu);
    EXPECT_EQ(rgb(first->Readout->lbStkC->palette().color(QPalette::WindowText)), 0x000000u);
    // Pixel (1,1) checks the ground actually painted, not only the palette.
    EXPECT_EQ(rgb(first->Panel3->grab().toImage().pixelColor(1, 1)), 0xFFFFFFu);
    EXPECT_GT(inkPixels(first, first->Readout->lbStkC, 0xFFFFFF), 10);
}

TEST_F(WindowLook, EveryShownPageHasAButtonInsideTheBoard)
{
    Tfmstk001* w = f.openAnalysisWindow();
    ControlBoard& board = *w->Panel1;
    QApplication::processEvents();
    const auto shownCaptions = [&] {
        QStringList list;
        for (int i = 0; i < board.PageControl2->count(); ++i)
            if (board.PageControl2->isTabVisible(i)) list << board.PageControl2->tabText(i);
        return list;
    };
    const auto buttonTexts = [&] {
        QStringList list;
        for (QToolButton* b : board.pageTabButtons()) list << b->text();
        return list;
    };
    // Captions are read in tab order from visible tabs only, and the buttons must match them in
    // the same order.
    EXPECT_EQ(shownCaptions(), QStringList({"K線", "指標", "顯示設定", "繪圖", "查詢", "資訊"}));
    EXPECT_EQ(buttonTexts(), shownCaptions());
    std::set<int> rows;
    std::vector<QRect> placed;
    for (QToolButton* b : board.pageTabButtons()) {
        SCOPED_TRACE(b->text().toStdString());
        const QRect r(b->mapTo(&board, QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(board.rect().contains(r));
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
        // Each button is tested against all earlier ones, so no two buttons overlap.
        for (const QRect& other : placed) EXPECT_FALSE(r.intersects(other));
        placed.push_back(r);
        rows.insert(r.top());
    }
    // Counting distinct tops proves the buttons fill exactly two rows.
    EXPECT_EQ(rows.size(), 2u);

    // A click on a button brings its page forward and marks the button.
    for (std::size_t i = 0; i < board.pageTabButtons().size(); ++i) {
        QToolButton* b = board.pageTabButtons()[i];
        const QString caption = b->text();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(board.PageControl2->tabText(board.PageControl2->currentIndex()), caption);
        // After each click only the clicked button is checked.
        for (QToolButton* other : board.pageTabButtons()) EXPECT_EQ(other->isChecked(), other->text() == caption);
    }

    // A hidden page that a code brings forward gets its button.
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    // After a query, N35 brings the hidden 波段分析 page forward, which must add its button and leave
    // only that one checked.
    f.trigger("N35");
    EXPECT_TRUE(buttonTexts().contains(QStringLiteral("波段分析")));
    for (QToolButton* b : board.pageTabButtons()) EXPECT_EQ(b->isChecked(), b->text() == QStringLiteral("波段分析"));
}

TEST_F(WindowLook, PanelCodesBringTheirPageForward)
{
    Tfmstk001* w = f.openAnalysisWindow();
    ControlBoard& board = *w->Panel1;
    // The last row repeats N41, so returning to an earlier page after the others is also checked.
    const std::pair<const char*, const char*> rows[] = {{"N41", "Pl11A"}, {"N42", "Pl12A"}, {"N43", "Pl13A"},
                                                        {"N44", "Pl14A"}, {"N45", "Pl15A"}, {"N51", "Pl16A"},
                                                        {"N56", "Pl17B"}, {"N41", "Pl11A"}};
    for (const auto& [item, panel] : rows) {
        SCOPED_TRACE(item);
        f.trigger(item);
        EXPECT_EQ(board.PageControl2->currentWidget(), board.page(QString::fromLatin1(panel)));
        EXPECT_TRUE(board.panel(QString::fromLatin1(panel))->isVisible());
    }
}

}  // namespace
