/*
 * Drives the main frame's menu actions and checks the child windows they open in its MDI area. The
 * fixture builds the permanent windows before each test and destroys them after, and a recorder
 * collects message boxes so a test can require that none appeared. The first two tests trigger
 * actions by item name and compare each new subwindow's class, caption, size and filled lists. The
 * derived fixture opens the Beta window and then the maintenance window, and its tests check that
 * the Beta window's index lists follow data stored while it sat in the background.
 */
#include "calculators/tfrm301.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "platform/text_grid.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "store/fm_fn_db.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_workdir.h"
#include "update/tfrm_db_trans.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CalculatorMenu : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs and destroyed after TearDown, so the permanent
    // windows live entirely inside the working directory's and recorder's lifetime.
    void SetUp() override { createPermanentWindows(); }
    void TearDown() override { destroyPermanentWindows(); }

    TestWorkdir dir;
    messages::Recorder boxes;
};

TEST_F(CalculatorMenu, EachItemOpensANewCalculatorAtItsSize)
{
    struct Item {
        const char* name;
        const char* className;
        const char* caption;
        QSize size;
    };
    // Each entry pairs a menu item name with the class, caption and subwindow size expected once
    // it is triggered; captions are compared as UTF-8 text.
    const Item items[] = {
        {"N3", "Tfrm001", "單利計算", {696, 480}}, {"N4", "Tfrm002", "frm002", {750, 540}},
        {"N5", "Tfrm101", "frm101", {798, 570}},   {"N6", "Tfrm102", "frm102", {741, 545}},
        {"N7", "Tfrm103", "frm103", {725, 449}},   {"N8", "Tfrm104", "frm104", {798, 554}},
        {"N9", "Tfrm105", "frm105", {696, 519}},   {"NPVIRR1", "Tfrm201", "frm201", {798, 570}},
    };
    QMdiArea* mdi = frm000->mdiArea();
    for (const Item& item : items) {
        QAction* action = frm000->item(QString::fromLatin1(item.name));
        ASSERT_TRUE(action->isEnabled()) << item.name;
        const auto before = mdi->subWindowList().size();
        // Two triggers in a row: the active subwindow afterwards is the newest, so the class,
        // caption and size checks apply to the second window.
        action->trigger();
        action->trigger();
        // Each click makes a new window.
        ASSERT_EQ(mdi->subWindowList().size(), before + 2) << item.name;
        QMdiSubWindow* child = mdi->activeSubWindow();
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(child->widget()->metaObject()->className(), item.className);
        EXPECT_EQ(child->windowTitle(), QString::fromUtf8(item.caption));
        // The size compared is the subwindow's frame, not the calculator widget inside it.
        EXPECT_EQ(child->size(), item.size) << item.name;
    }
    // The groups stay hidden.
    for (const char* group : {"N1", "N2", "N10", "N11"})
        EXPECT_FALSE(frm000->submenu(QString::fromLatin1(group))->menuAction()->isVisible()) << group;
    // Closing a calculator frees it.
    QPointer<QWidget> form = mdi->activeSubWindow()->widget();
    mdi->activeSubWindow()->close();
    // Deletion after a close is deferred; sending the posted DeferredDelete events now lets the
    // guarded pointer go null without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // No box may appear during any of the sixteen openings (eight items, two clicks each) or
    // during the close.
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(CalculatorMenu, TheBetaWindowOpensMaximizedWithItsListsFilled)
{
    Database& db = fmFnDb->ADOConnection1;
    // One security and two index days give the Beta window something to list; the dates are stored
    // as 2026-03-02 and expected back as 2026/03/02.
    db.exec(QStringLiteral("insert into 證券別 values('1101', '台泥', '3'); "
                           "insert into AllStk values('2026-03-02', 1, 100, 1, 1, 1, 0, 0); "
                           "insert into AllStk values('2026-03-03', 1, 101, 1, 1, 1, 0, 0);"));
    QAction* action = frm000->item(QStringLiteral("N12"));
    ASSERT_TRUE(action->isEnabled());
    QMdiArea* mdi = frm000->mdiArea();
    action->trigger();
    QMdiSubWindow* child = mdi->activeSubWindow();
    ASSERT_NE(child, nullptr);
    auto* window = qobject_cast<Tfrm301*>(child->widget());
    ASSERT_NE(window, nullptr);
    // The opened widget must be the very window that frm301 points to, not another instance.
    EXPECT_EQ(window, frm301);
    EXPECT_EQ(child->windowTitle(), "frm301");
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(window->PageControl1->currentIndex(), 0);
    // Its activation on opening read the index and the securities.
    EXPECT_EQ(window->cmbIndexBgDate->currentText(), "2026/03/02");
    EXPECT_EQ(window->cmbIndexEndDate->currentText(), "2026/03/03");
    EXPECT_NE(window->cmbStk->findText(QStringLiteral("1101")), -1);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// A Beta window open in the frame beside the maintenance window "轉加權指數", a
// window of its own: going back to the frame does not activate the Beta window again.
class BetaBesideTheMaintenanceWindow : public CalculatorMenu {
protected:
    // The frame is shown at a fixed size so activation and focus are real. With no index days
    // stored, the Beta window starts with its note visible and an empty begin-date list, which the
    // tests expect to change. A fatal assertion here ends SetUp, and gtest then skips the test
    // body.
    void SetUp() override
    {
        CalculatorMenu::SetUp();
        frm000->setGeometry(0, 0, 1280, 1024);
        frm000->show();
        frm000->item(QStringLiteral("N12"))->trigger();
        beta = qobject_cast<Tfrm301*>(frm000->mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(beta, nullptr);
        ASSERT_TRUE(beta->lbIndexNote->isVisible());
        ASSERT_EQ(beta->cmbIndexBgDate->count(), 0);
        frm000->item(QStringLiteral("N14"))->trigger();
        ASSERT_NE(frmDbTrans, nullptr);
    }
    // Activates a top-level window, waits until the window system reports it active, then focuses
    // the control and flushes events so focus handlers run before the check; being void lets it
    // use ASSERT.
    static void focusOn(QWidget* window, QWidget* control)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        control->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), control);
    }

    Tfrm301* beta = nullptr;
};

// The days the maintenance window stores show at once.
TEST_F(BetaBesideTheMaintenanceWindow, TheFirstPageShowsTheIndexDaysTheMaintenanceWindowStores)
{
    const QStringList rows[] = {
        {"2026/03/02", "10", "3"}, {}, {"WEIGT", "加權指數", "100", "102", "99", "101", "", "9"}};
    // Cells are written 1-based (column c+1, row r+1), leaving row and column 0 untouched; the
    // empty middle row writes nothing.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < rows[r].size(); ++c) frmDbTrans->vaSpread1Grid.setCell(c + 1, r + 1, rows[r][c]);
    // Button3 runs the conversion; exactly one box, the completion message, must appear.
    frmDbTrans->Button3->click();
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("轉換完成!")});
    QCoreApplication::processEvents();

    EXPECT_TRUE(beta->lbIndexNote->isHidden());
    EXPECT_EQ(beta->cmbIndexBgDate->currentText(), "2026/03/02");
    EXPECT_EQ(beta->cmbIndexEndDate->currentText(), "2026/03/02");
    QCoreApplication::processEvents();  // the page laid out again without the note
    keepPicture(frm000, QStringLiteral("beta_first_page_after_index_conversion"));
}

// Days that another program stores show as the Beta window takes the focus back.
TEST_F(BetaBesideTheMaintenanceWindow, TheFirstPageReadsTheIndexAgainAsTheFocusComesBack)
{
    // Focus goes to the Beta window first and then to the maintenance window, so the later return
    // to the frame is a real change of active window.
    focusOn(beta->window(), beta->cmbStk);
    focusOn(frmDbTrans, frmDbTrans->vaSpread1);
    // These rows bypass the maintenance window, so only a reread when focus returns can show them.
    fmFnDb->ADOConnection1.exec(QStringLiteral("insert into AllStk values('2026-03-02', 1, 100, 1, 1, 1, 0, 0); "
                                               "insert into AllStk values('2026-03-03', 1, 101, 1, 1, 1, 0, 0);"));
    focusOn(frm000, beta->cmbStk);
    EXPECT_TRUE(beta->lbIndexNote->isHidden());
    EXPECT_EQ(beta->cmbIndexBgDate->currentText(), "2026/03/02");
    EXPECT_EQ(beta->cmbIndexEndDate->currentText(), "2026/03/03");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

}  // namespace
