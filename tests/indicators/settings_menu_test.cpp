/*
 * Drives the main frame's settings menu item ("N25") end to end. createPermanentWindows builds the
 * frame frm000 and the shared state fmstk998. Triggering the item puts a Tfmstk303 into the
 * frame's MDI area and raises its open flag, and the window's Button3 lowers the flag again. Each
 * test makes a TestWorkdir and a messages::Recorder first, and destroys the permanent windows
 * before it returns.
 */
#include "indicators/tfmstk303.h"
#include "platform/messages.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_workdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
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
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk303);
    EXPECT_EQ(settings->txtKD->text(), "9");
    // A second trigger while the window is open must reuse it rather than add another subwindow.
    item->trigger();
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 1);
    settings->Button3->click();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk303);
    destroyPermanentWindows();
}

// At its size the window shows every page's tab whole: none hides behind scroll
// arrows, and a click on each opens its page.
TEST(SettingsMenuItem, ShowsEveryTabWholeAtItsSize)
{
    TestWorkdir dir;
    messages::Recorder boxes;
    createPermanentWindows();
    // The frame is given a size and shown so that the tab buttons get laid out; processEvents lets
    // that layout happen before anything is measured.
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->show();
    frm000->item(QStringLiteral("N25"))->trigger();
    QApplication::processEvents();
    auto* settings = qobject_cast<Tfmstk303*>(frm000->mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(settings, nullptr);
    QTabWidget* pages = settings->PageControl1;
    int shown = 0;
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i)) continue;
        const QString caption = pages->tabText(i);
        QAbstractButton* tab = nullptr;
        // Tab buttons are found by their caption among the visible buttons; if several match, the
        // last one found is kept.
        for (QAbstractButton* b : settings->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == caption) tab = b;
        ASSERT_NE(tab, nullptr) << caption.toStdString();
        const QRect place(tab->mapTo(settings, QPoint(0, 0)), tab->size());
        EXPECT_TRUE(settings->rect().contains(place)) << caption.toStdString();
        // A button narrower than its caption's advance would show the text cut short.
        EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
        tab->click();
        EXPECT_EQ(pages->currentIndex(), i) << caption.toStdString();
        ++shown;
    }
    EXPECT_EQ(shown, 9);
    // The pages keep their room below the tabs.
    EXPECT_GE(pages->height(), 200);
    pages->setCurrentIndex(pages->count() - 2);  // 畫面顯示
    keepPicture(frm000, QStringLiteral("settings_tabs"));
    destroyPermanentWindows();
}

}  // namespace
