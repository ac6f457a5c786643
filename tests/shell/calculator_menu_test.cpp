#include "messages.h"
#include "startup.h"
#include "test_workdir.h"
#include "tfrm000.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class CalculatorMenu : public ::testing::Test {
protected:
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
    const Item items[] = {
        {"N3", "Tfrm001", "單利計算", {696, 480}},  {"N4", "Tfrm002", "frm002", {750, 540}},
        {"N5", "Tfrm101", "frm101", {798, 570}},    {"N6", "Tfrm102", "frm102", {741, 545}},
        {"N7", "Tfrm103", "frm103", {725, 449}},    {"N8", "Tfrm104", "frm104", {798, 554}},
        {"N9", "Tfrm105", "frm105", {696, 519}},    {"NPVIRR1", "Tfrm201", "frm201", {798, 570}},
    };
    QMdiArea* mdi = frm000->mdiArea();
    for (const Item& item : items) {
        QAction* action = frm000->item(QString::fromLatin1(item.name));
        ASSERT_TRUE(action->isEnabled()) << item.name;
        const auto before = mdi->subWindowList().size();
        action->trigger();
        action->trigger();
        // Each click makes a new window.
        ASSERT_EQ(mdi->subWindowList().size(), before + 2) << item.name;
        QMdiSubWindow* child = mdi->activeSubWindow();
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(child->widget()->metaObject()->className(), item.className);
        EXPECT_EQ(child->windowTitle(), QString::fromUtf8(item.caption));
        EXPECT_EQ(child->size(), item.size) << item.name;
    }
    // The groups stay hidden as shipped.
    for (const char* group : {"N1", "N2", "N10", "N11"})
        EXPECT_FALSE(frm000->submenu(QString::fromLatin1(group))->menuAction()->isVisible()) << group;
    // Closing a calculator frees it.
    QPointer<QWidget> form = mdi->activeSubWindow()->widget();
    mdi->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

}  // namespace
