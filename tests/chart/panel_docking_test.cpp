/*
 * Tests how the control board's panels float and dock. dockDropCaption gives each panel the
 * caption its page shows. floatPanel moves a panel into its own tool window, which keeps the
 * panel's height and hides the panel's page tab. Closing that window hides the panel, and the
 * panel comes back onto the board through its item code, a drop over the board, or the user's own
 * drag. The DockingWindow fixture opens an analysis window through WindowFixture with the board
 * shown; each test drives the window's Docking object and checks the board's tab widget.
 */
#include "chart/panel_docking.h"
#include "tests/chart/window_fixture.h"

#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "shell/subsystems.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DockDropCaption, EachPagePanelHasItsCaptionAndOtherControlsNone)
{
    attachSubsystems();
    // Each panel name maps to its page caption, while "Panel1" and the lower-case "pl11a" both get
    // an empty caption, so the lookup matches names exactly, case included.
    const std::pair<const char*, const char*> rows[] = {
        {"Pl11A", "價格"}, {"Pl12A", "指標"}, {"Pl13A", "顯示"},  {"Pl14A", "繪圖"}, {"Pl15A", "查詢"},
        {"Pl16A", "資訊"}, {"Pl17B", "波段"}, {"PlBS", "買賣點"}, {"Panel1", ""},    {"pl11a", ""}};
    for (const auto& [control, caption] : rows)
        EXPECT_EQ(dockDropCaption(QString::fromLatin1(control)), QString::fromUtf8(caption)) << control;
}

// An analysis window with its control board shown, as "新分析主畫面" leaves it.
class DockingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = f.openAnalysisWindow();
        // ASSERT in SetUp stops the test before any board call can dereference a null window.
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->Panel1->isHidden());
        // Runs pending events so that the sizes and mapped points the tests read are those of the
        // shown window.
        QApplication::processEvents();
    }

    ControlBoard& board() { return *w->Panel1; }
    QTabWidget* tabs() { return board().PageControl2; }
    // Docking appends a panel's page at the end, so this is the index a re-docked page is expected
    // at.
    int lastPage() { return tabs()->count() - 1; }
    // A panel sits directly on its tab page, so its parent is the page that tabs() indexes and can
    // make current.
    QWidget* pageOf(QWidget* panel) { return panel->parentWidget(); }
    // A global point 200 px right of the board's right edge and 40 px down; for a board 300 px
    // wide the local point is (500, 40), and the drop test below asserts that Panel1DockOver is
    // false there.
    QPoint awayFromBoard() { return board().mapToGlobal(QPoint(board().width() + 200, 40)); }

    WindowFixture f;
    Tfmstk001* w = nullptr;
};

TEST_F(DockingWindow, AFloatingPanelKeepsItsHeightAndHidesItsPageTab)
{
    struct Row {
        const char* panel;
        int height;
    };
    // Every panel keeps a height of 250 except PlBS, which keeps 260.
    const Row rows[] = {{"Pl11A", 250}, {"Pl12A", 250}, {"Pl13A", 250}, {"Pl14A", 250},
                        {"Pl15A", 250}, {"Pl16A", 250}, {"Pl17B", 250}, {"PlBS", 260}};
    for (const Row& row : rows) {
        QWidget* panel = board().panel(QString::fromLatin1(row.panel));
        ASSERT_NE(panel, nullptr) << row.panel;
        SCOPED_TRACE(panel->objectName().toStdString());
        QWidget* page = pageOf(panel);
        w->Docking->floatPanel(panel, awayFromBoard());
        ASSERT_TRUE(PanelDocking::isFloating(panel));
        // Once floating, the panel's top-level window is the new tool window, not the analysis
        // window.
        QWidget* floating = panel->window();
        EXPECT_NE(floating, w->window());
        EXPECT_EQ(floating->windowType(), Qt::Tool);
        EXPECT_TRUE(floating->isVisible());
        EXPECT_FALSE(tabs()->isTabVisible(tabs()->indexOf(page)));
        // The user widens and stretches the floating window: the width follows,
        // the height stays the panel's.
        floating->resize(310, 500);
        QApplication::processEvents();
        // After the resize to 310x500, the floating window's height returns to the panel's own,
        // while the panel takes the 310 width.
        EXPECT_EQ(floating->height(), row.height);
        EXPECT_EQ(panel->height(), row.height);
        EXPECT_EQ(panel->width(), 310);
    }
}

TEST_F(DockingWindow, ClosingTheFloatingWindowHidesThePanelAndItsCodeBringsItBackOntoTheBoard)
{
    struct Row {
        const char* panel;
        const char* item;
        const char* caption;
    };
    const Row rows[] = {{"Pl11A", "N41", "價格"}, {"Pl12A", "N42", "指標"}, {"Pl13A", "N43", "顯示"},
                        {"Pl14A", "N44", "繪圖"}, {"Pl15A", "N45", "查詢"}, {"Pl16A", "N51", "資訊"},
                        {"Pl17B", "N56", "波段"}};
    for (const Row& row : rows) {
        QWidget* panel = board().panel(QString::fromLatin1(row.panel));
        ASSERT_NE(panel, nullptr) << row.panel;
        SCOPED_TRACE(row.item);
        w->Docking->floatPanel(panel, awayFromBoard());
        // QPointer becomes null when the floating window is deleted, which the end of each row
        // checks.
        QPointer<QWidget> floating = panel->window();
        ASSERT_TRUE(floating->close());
        EXPECT_TRUE(panel->isHidden());
        EXPECT_FALSE(floating->isVisible());

        // The item code docks the panel again: its page becomes the last, visible and current tab.
        f.trigger(row.item);
        EXPECT_FALSE(PanelDocking::isFloating(panel));
        EXPECT_FALSE(panel->isHidden());
        EXPECT_EQ(panel->window(), w->window());
        EXPECT_EQ(tabs()->indexOf(pageOf(panel)), lastPage());
        EXPECT_EQ(tabs()->tabText(lastPage()), QString::fromUtf8(row.caption));
        EXPECT_TRUE(tabs()->isTabVisible(lastPage()));
        EXPECT_EQ(tabs()->currentWidget(), pageOf(panel));
        // The closed floating window disappears only once the posted deferred deletions are
        // delivered; without this call the QPointer could still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(floating.isNull());
    }
}

TEST_F(DockingWindow, APanelCodeLeavesAShownFloatingPanelWhereItIs)
{
    w->Docking->floatPanel(board().Pl13A, awayFromBoard());
    // The code acts only on a hidden panel, so a shown floating panel is left where it is.
    f.trigger("N43");
    EXPECT_TRUE(PanelDocking::isFloating(board().Pl13A));
    EXPECT_TRUE(board().Pl13A->isVisible());
}

TEST_F(DockingWindow, DroppingAFloatingPanelOnTheBoardMakesItTheLastPage)
{
    QWidget* panel = board().Pl12A;
    const int pages = tabs()->count();
    w->Docking->floatPanel(panel, awayFromBoard());
    // Panel1DockOver answers whether a global point lies over the board: false away from it, true
    // at (20, 20) inside it.
    ASSERT_FALSE(w->Docking->Panel1DockOver(awayFromBoard()));
    const QPoint overBoard = board().mapToGlobal(QPoint(20, 20));
    ASSERT_TRUE(w->Docking->Panel1DockOver(overBoard));
    w->Docking->PageControl2DockDrop(panel);
    EXPECT_FALSE(PanelDocking::isFloating(panel));
    // Floating only hid the page's tab, so the drop reuses page tb12A and the page count stays the
    // same.
    EXPECT_EQ(tabs()->count(), pages);  // its own page, not a new one
    EXPECT_EQ(tabs()->indexOf(pageOf(panel)), lastPage());
    EXPECT_EQ(pageOf(panel)->objectName(), "tb12A");
    EXPECT_EQ(tabs()->tabText(lastPage()), "指標");
    EXPECT_EQ(panel->height(), 250);
}

TEST_F(DockingWindow, NoDropLandsOnAHiddenBoard)
{
    // The point is taken before the board is hidden, so it is the same spot that counted as over
    // the board.
    const QPoint overBoard = board().mapToGlobal(QPoint(20, 20));
    board().Button7->click();  // "控制板關閉"
    EXPECT_FALSE(w->Docking->Panel1DockOver(overBoard));
}

// The wave panel floats; "關閉波段分析" hides it with its window, "以指數計算"
// brings it back onto the board, where its page "波段" is the active one.
TEST_F(DockingWindow, WaveCodesHideAFloatingWavePanelAndBringItBack)
{
    f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");  // main codes act in a queried window
    QWidget* panel = board().panel(QStringLiteral("Pl17B"));
    f.trigger("N35");
    w->Docking->floatPanel(panel, awayFromBoard());
    QPointer<QWidget> floating = panel->window();
    f.trigger("N53");
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(floating->isVisible());
    f.trigger("N35");
    EXPECT_FALSE(PanelDocking::isFloating(panel));
    EXPECT_FALSE(panel->isHidden());
    // board().page names the wave panel's page, which must be the current tab after it docks
    // again.
    EXPECT_EQ(tabs()->currentWidget(), board().page(QStringLiteral("Pl17B")));
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), "波段");
}

TEST_F(DockingWindow, TheBuySellCodeBringsAClosedBuySellPanelBackOntoItsPage)
{
    f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
    QWidget* panel = board().panel(QStringLiteral("PlBS"));
    w->Docking->floatPanel(panel, awayFromBoard());
    panel->window()->close();
    ASSERT_TRUE(panel->isHidden());
    f.trigger("N61");  // "買賣點分析"
    EXPECT_FALSE(panel->isHidden());
    // The buy-sell panel returns to page tb17A, not to a new page, and keeps its 260 height.
    EXPECT_EQ(pageOf(panel)->objectName(), "tb17A");
    EXPECT_EQ(tabs()->currentWidget(), pageOf(panel));
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), "買賣點");
    EXPECT_EQ(panel->height(), 260);
}

// The user's own gesture: press on the panel, drag it off the board and let go,
// then drag the floating panel back over the board.
TEST_F(DockingWindow, DraggingAPanelOffAndBackDocksItAgain)
{
    QWidget* panel = board().Pl16A;
    QWidget* page = pageOf(panel);
    // Grabs half-way across and 5 px above the bottom edge; for a 300x250 panel that is (150,
    // 245).
    const QPoint grab(panel->width() / 2, panel->height() - 5);
    // QTest mouse events take widget coordinates, so the global target is mapped into the panel's.
    const QPoint away = panel->mapFromGlobal(awayFromBoard());
    QTest::mousePress(panel, Qt::LeftButton, {}, grab);
    // The 10 px move comes before the jump; the short-press test shows that a 1 px move alone
    // leaves the panel docked.
    QTest::mouseMove(panel, grab + QPoint(10, 0));
    QTest::mouseMove(panel, away);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, away);
    ASSERT_TRUE(PanelDocking::isFloating(panel));
    EXPECT_FALSE(tabs()->isTabVisible(tabs()->indexOf(page)));
    // The grabbed point lands on the release point, so the window moved by exactly the drag.
    EXPECT_EQ(panel->mapToGlobal(grab), awayFromBoard());  // the panel stays where it was let go

    // Computed after floating, because the panel's own coordinates changed when it moved into its
    // window.
    const QPoint overBoard = panel->mapFromGlobal(board().mapToGlobal(QPoint(30, 30)));
    QTest::mousePress(panel, Qt::LeftButton, {}, grab);
    QTest::mouseMove(panel, grab + QPoint(0, -10));
    QTest::mouseMove(panel, overBoard);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, overBoard);
    EXPECT_FALSE(PanelDocking::isFloating(panel));
    EXPECT_EQ(tabs()->indexOf(page), lastPage());
    EXPECT_EQ(tabs()->tabText(lastPage()), "資訊");
}

TEST_F(DockingWindow, AShortPressDoesNotTakeThePanelOff)
{
    QWidget* panel = board().panel(QStringLiteral("Pl14A"));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(20, 100));
    QTest::mouseMove(panel, QPoint(21, 101));
    // A press, a 1 px move and a release: too little movement to undock, so the tab stays visible.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(21, 101));
    EXPECT_FALSE(PanelDocking::isFloating(panel));
    EXPECT_TRUE(tabs()->isTabVisible(tabs()->indexOf(pageOf(panel))));
}

}  // namespace
