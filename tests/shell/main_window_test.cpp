/*
 * Tests of the main window frm000: startup with a missing database, menu captions and hidden
 * items, layout sizes per screen width, and the single-window catalog. They also cover how menu
 * items post codes into fmstk998's CommandMailbox and deliver them to child windows. CountingForm
 * counts its activations and keeps the MainCommand it saw, which is how the tests see which child
 * a command reached.
 */
#include "indicators/tfmstk002.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "signals/tfmstk010.h"
#include "state/tfmstk998.h"
#include "tests/support/test_workdir.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindow : public ::testing::Test {
protected:
    // Members are constructed before SetUp, so the working folder and recorder exist before the
    // windows do.
    void SetUp() override { createPermanentWindows(); }
    void TearDown() override { destroyPermanentWindows(); }
    QAction* item(const char* name) { return frm000->item(QString::fromLatin1(name)); }

    TestWorkdir dir;
    messages::Recorder boxes;
};

// A child window that counts its activations, as an analysis window would handle them.
class CountingForm : public Form {
public:
    // Returning true makes the form take activations, so the main window's command deliveries
    // reach its FormActivate.
    bool handlesActivation() const override { return true; }
    int activations = 0;
    QString lastMain;

protected:
    void FormActivate() override
    {
        ++activations;
        // The command is copied at activation, so the test sees what the delivery carried.
        lastMain = fmstk998->CommandMailbox.MainCommand;
    }
};

TEST(Startup, AMissingDatabaseShowsTheErrorBoxAndEndsWithoutCreatingIt)
{
    TestWorkdir dir(false);
    messages::Recorder boxes;
    // With no database, runProgram returns 1 after a single error box. It creates no database file
    // and leaves frm000 null.
    EXPECT_EQ(runProgram(), 1);
    ASSERT_EQ(boxes.texts(messages::Kind::Error).size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("stock2002.db")));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("stock2002.db"))));
    EXPECT_EQ(frm000, nullptr);
}

TEST_F(MainWindow, HasItsCaptionAndItsMenuWithTheHiddenItemsHidden)
{
    EXPECT_EQ(frm000->windowTitle(), "Quorvia盤後分析系統");
    QStringList visibleTops, hiddenTops;
    for (QAction* a : frm000->menuBar()->actions()) (a->isVisible() ? visibleTops : hiddenTops) << a->text();
    EXPECT_EQ(visibleTops, QStringList({"轉檔", "分析畫面", "面板", "技術指標", "K線分析", "價位分析", "設定", "視窗",
                                        "關於Quorvia"}));
    EXPECT_EQ(hiddenTops, QStringList({"利息計算", "年金計算", "商業決策", "證券評價", "買賣點分析"}));
    EXPECT_FALSE(item("N14")->isVisible());
    EXPECT_FALSE(item("k4")->isVisible());
    EXPECT_EQ(item("N6")->text(), "每期變動定支付");
    EXPECT_EQ(item("N39")->text(), "開始手動分析");
    EXPECT_EQ(item("N40")->text(), "結束手動分析");
    EXPECT_EQ(item("N41")->text(), "價格分析面版");
    EXPECT_FALSE(item("mnKMarkClose")->isEnabled());
    QStringList sizes;
    // The N18 submenu holds 11 items, from the 100% size item to 重疊.
    for (QAction* a : frm000->submenu(QStringLiteral("N18"))->actions()) sizes << a->text();
    EXPECT_EQ(sizes.first(), "畫面大小100%");
    EXPECT_EQ(sizes.last(), "重疊");
    EXPECT_EQ(sizes.size(), 11);
}

TEST_F(MainWindow, LayoutSizesFollowTheScreenWidthAndWarnOncePerActivation)
{
    struct Row {
        int width;
        double withBoard, withoutBoard, base;
        bool warns;
    };
    // 800 and 1023 give the same sizes and 1024 gives larger ones. Only 799 warns, once per
    // activation.
    for (const Row r : {Row{800, 635, 595, 170, false}, Row{1023, 635, 595, 170, false},
                        Row{1024, 790, 760, 280, false}, Row{799, 520, 500, 100, true}}) {
        boxes.clear();
        frm000->screenWidth = [w = r.width] { return w; };
        frm000->FormActivate();
        EXPECT_EQ(fmstk998->ChartLayoutSizes.WithBoard, r.withBoard) << r.width;
        EXPECT_EQ(fmstk998->ChartLayoutSizes.WithoutBoard, r.withoutBoard) << r.width;
        EXPECT_EQ(fmstk998->ChartLayoutSizes.BaseHeight, r.base) << r.width;
        EXPECT_EQ(boxes.texts().size(), r.warns ? 1 : 0) << r.width;
    }
    EXPECT_EQ(boxes.texts().first(), "建議解析度為800*600以上!");

    // The activation the closing box hands back within a second does not warn
    // again, and is used up by it; an activation after a second is the user's.
    boxes.clear();
    qint64 now = 0;
    // An injected clock makes the one-second window exact.
    frm000->clockMs = [&now] { return now; };
    frm000->show();
    frm000->activateWindow();
    QEvent activation(QEvent::ActivationChange);
    QApplication::setActiveWindow(frm000);
    const auto activateAt = [&](qint64 ms) {
        now = ms;
        QApplication::sendEvent(frm000, &activation);
        return boxes.texts().size();
    };
    // Trace: 0 warns; 999 is the hand-back within a second and is used up; 1000 warns; 3000 warns;
    // 3500 is used up. 3600 is also within a second of 3000 but warns, because the hand-back was
    // already spent.
    EXPECT_EQ(activateAt(0), 1);
    EXPECT_EQ(activateAt(999), 1);
    EXPECT_EQ(activateAt(1000), 2);
    EXPECT_EQ(activateAt(3000), 3);
    EXPECT_EQ(activateAt(3500), 3);
    EXPECT_EQ(activateAt(3600), 4);
}

TEST_F(MainWindow, ActivationClosesTheBuySellMemo)
{
    fmstk998->ToolWindowOpenFlag.fmstk010 = true;
    frm000->screenWidth = [] { return 1024; };
    // Activation clears the open flag even though the flag was only set and no window exists.
    frm000->FormActivate();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.fmstk010);
}

TEST_F(MainWindow, ASingleInstanceItemRestoresItsOpenWindow)
{
    int made = 0;
    // A counting stand-in takes the place of the window the catalog wired to the item.
    QObject::disconnect(item("N17"), &QAction::triggered, nullptr, nullptr);
    frm000->setSingleWindow(
        QStringLiteral("N17"),
        [&]() -> Form* {
            ++made;
            return new Form;
        },
        &Tfmstk998::tToolWindowOpenFlag::Tfmstk007, QSize(600, 550));
    item("N17")->trigger();
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk007);
    QMdiSubWindow* window = frm000->mdiArea()->subWindowList().first();
    EXPECT_EQ(window->size(), QSize(600, 550));
    window->showMinimized();
    item("N17")->trigger();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 1);

    window->widget()->close();
    // Events are processed before the flag is checked, so work queued by the close has run.
    QApplication::processEvents();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk007);
    item("N17")->trigger();
    // Once the window is closed and the flag cleared, the next trigger makes a new window.
    EXPECT_EQ(made, 2);
}

TEST_F(MainWindow, KLineMarkItemsToggleTheirCaptionAlsoWithNoChild)
{
    item("mnKMarkOpen")->trigger();
    EXPECT_EQ(item("mnKMarkOpen")->text(), "*K線標記");
    EXPECT_TRUE(item("mnKMarkClose")->isEnabled());
    EXPECT_EQ(fmstk998->CommandMailbox.MainCommand, "403");
    item("mnKMarkClose")->trigger();
    EXPECT_EQ(item("mnKMarkOpen")->text(), "K線標記");
    EXPECT_FALSE(item("mnKMarkClose")->isEnabled());
    // With no child, closing resets the caption and disables the item but delivers nothing, so
    // MainCommand keeps "403".
    EXPECT_EQ(fmstk998->CommandMailbox.MainCommand, "403");  // no child: no delivery of "404"
}

TEST_F(MainWindow, CommandsReachTheActiveChildAndSizeCodesEveryChild)
{
    auto* first = new CountingForm;
    auto* second = new CountingForm;
    frm000->addChild(first);
    frm000->addChild(second);
    // Baselines are taken after both forms are added, since adding may itself activate them. The
    // form added last is the active child.
    const int firstBefore = first->activations;
    const int secondBefore = second->activations;
    item("KD2")->trigger();
    // KD2 reaches only the active child.
    EXPECT_EQ(second->activations, secondBefore + 1);
    EXPECT_EQ(second->lastMain, "301");
    EXPECT_EQ(first->activations, firstBefore);
    item("N801")->trigger();
    EXPECT_EQ(fmstk998->CommandMailbox.SizeCommand, "0018C");
    EXPECT_EQ(first->activations, firstBefore + 1);
    // N801 activates every child once, so the second form is now two above its baseline.
    EXPECT_EQ(second->activations, secondBefore + 2);
    item("N55")->trigger();
    EXPECT_EQ(fmstk998->CommandMailbox.SizeCommand, "0018B");
    // N55 changes the size code but does not activate the first form again.
    EXPECT_EQ(first->activations, firstBefore + 1);
}

TEST_F(MainWindow, WithNoChildTheQuoteTableAndCdpStayHidden)
{
    item("N19")->trigger();
    item("CDR2")->trigger();
    EXPECT_FALSE(fmstk002->isVisible());
    // With no child, N19 and CDR2 leave the quote table hidden and post no command.
    EXPECT_TRUE(fmstk998->CommandMailbox.MainCommand.isEmpty());
    frm000->addChild(new CountingForm);
    item("N19")->trigger();
    EXPECT_TRUE(fmstk002->isVisible());
    EXPECT_EQ(fmstk002->size(), QSize(500, 370));
}

}  // namespace
