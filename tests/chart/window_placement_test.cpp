#include "tfmstk001.h"
#include "tfmstk002.h"
#include "tfmstk008.h"
#include "form.h"
#include "tfrm000.h"
#include "window_fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The frame on a 1280 × 1024 screen without a window manager: it fills the screen.
class Placement : public ::testing::Test {
protected:
    Placement() : f(1280)
    {
        QApplication::processEvents();
        client = frm000->mdiArea()->viewport()->rect();
    }

    // The child windows lie wholly in the frame's client area.
    void expectChildrenInside(const char* opened)
    {
        for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
            EXPECT_TRUE(client.contains(w->geometry())) << opened << ": " << w->windowTitle().toStdString() << " at "
                                                        << w->x() << "," << w->y() << " " << w->width() << "x"
                                                        << w->height();
    }

    WindowFixture f;
    QRect client;
};

TEST_F(Placement, EveryNewWindowOpensInsideTheFramesClientArea)
{
    ASSERT_GE(client.width(), 1200);
    ASSERT_GE(client.height(), 900);
    // Three analysis windows, the scan window and the tool windows, one after the other.
    for (const char* item : {"K2", "K2", "K2", "N68", "N20", "N24", "N46", "N64", "N17", "N25", "K1", "N29", "N38"}) {
        f.trigger(item);
        QApplication::processEvents();
        expectChildrenInside(item);
    }
    // The first analysis window shows its board on the right inside the frame.
    auto* first = qobject_cast<Tfmstk001*>(frm000->mdiArea()->subWindowList().first()->widget());
    ASSERT_TRUE(first);
    EXPECT_TRUE(client.contains(f.subWindowOf(first)->geometry()));

    // The quote table and the CDP table are windows of their own over the frame.
    const QRect onScreen(frm000->mdiArea()->viewport()->mapToGlobal(QPoint(0, 0)), client.size());
    for (const char* item : {"N19", "CDR2"}) f.trigger(item);
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(fmstk002), static_cast<QWidget*>(fmstk008)}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(onScreen.contains(w->frameGeometry())) << w->windowTitle().toStdString();
    }
}

TEST_F(Placement, AWindowLargerThanTheClientAreaIsMadeToFit)
{
    frm000->setGeometry(0, 0, 700, 500);
    QApplication::processEvents();
    client = frm000->mdiArea()->viewport()->rect();
    f.trigger("N46");  // the help window, 1000 × 700 on this screen
    QApplication::processEvents();
    expectChildrenInside("N46");
    EXPECT_EQ(frm000->mdiArea()->subWindowList().first()->geometry(), client);
}

TEST_F(Placement, TilingNineChildrenKeepsTheFramesSize)
{
    for (int i = 0; i < 8; ++i) f.trigger("K2");
    // A ninth window whose laid-out content is taller than the screen.
    auto* tall = new Form;
    auto* layout = new QVBoxLayout(tall);
    auto* content = new QWidget(tall);
    content->setMinimumSize(300, 1300);
    layout->addWidget(content);
    frm000->addChild(tall, QSize(300, 400));
    QApplication::processEvents();
    const QSize mdiSize = frm000->mdiArea()->size();
    f.trigger("N58");
    QApplication::processEvents();
    EXPECT_EQ(frm000->size(), QSize(1280, 1024));
    EXPECT_EQ(frm000->mdiArea()->size(), mdiSize);
    // An analysis window maximised afterwards fits the frame and shows its bottom edge.
    QMdiSubWindow* analysis = frm000->mdiArea()->subWindowList().first();
    analysis->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(frm000->size(), QSize(1280, 1024));
    EXPECT_LE(analysis->geometry().bottom(), frm000->mdiArea()->height());
}

}  // namespace
