/*
 * Checks two items of the main window's menu; each test builds the permanent windows in a fresh
 * working folder with message boxes recorded, then destroys them. K1 opens a single 600 x 480
 * manual conversion subwindow however often it is triggered, and sets its open flag. The hidden
 * N14 item makes a new top-level maintenance window on each trigger, outside the MDI area.
 */
#include "platform/messages.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "tests/support/test_workdir.h"
#include "update/tfmstk308.h"
#include "update/tfrm_db_trans.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

TEST(UpdateMenuItems, ManualConversionOpensOnceAtItsSize)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    createPermanentWindows();
    frm000->item(QStringLiteral("K1"))->trigger();
    // The second trigger must reuse the subwindow the first one opened rather than add another.
    frm000->item(QStringLiteral("K1"))->trigger();
    int found = 0;
    for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList()) {
        if (!qobject_cast<Tfmstk308*>(w->widget())) continue;
        ++found;
        EXPECT_EQ(w->size(), QSize(600, 480));
    }
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk308);
    destroyPermanentWindows();
}

TEST(UpdateMenuItems, TheHiddenIndexItemOpensANewTopLevelMaintenanceWindowEachTime)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    createPermanentWindows();
    QAction* item = frm000->item(QStringLiteral("N14"));
    EXPECT_FALSE(item->isVisible());
    item->trigger();
    TfrmDbTrans* first = frmDbTrans;
    ASSERT_NE(first, nullptr);
    item->trigger();
    EXPECT_NE(frmDbTrans, first);
    EXPECT_TRUE(frmDbTrans->isWindow());
    EXPECT_TRUE(frmDbTrans->isVisible());
    EXPECT_TRUE(frm000->mdiArea()->subWindowList().isEmpty());
    destroyPermanentWindows();
    EXPECT_EQ(frmDbTrans, nullptr);
}

}  // namespace
