#include "indicators/tfmstk303.h"
#include "platform/messages.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "tests/support/test_workdir.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(SettingsMenuItem, OpensOneSettingsWindowInTheFrame)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    createPermanentWindows();
    QAction* item = frm000->item(QStringLiteral("N25"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(frm000->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* window = frm000->mdiArea()->subWindowList().first();
    auto* settings = qobject_cast<Tfmstk303*>(window->widget());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(window->size(), QSize(450, 400));
    EXPECT_EQ(fmstk998->ToolWindowOpenFlag.Tfmstk303, "Y");
    EXPECT_EQ(settings->txtKD->text(), "9");
    item->trigger();
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 1);
    settings->Button3->click();
    EXPECT_EQ(fmstk998->ToolWindowOpenFlag.Tfmstk303, "N");
    destroyPermanentWindows();
}

}  // namespace
