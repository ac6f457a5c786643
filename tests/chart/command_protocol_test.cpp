/*
 * Tests the chart command protocol in two layers. The pure tables come first: sizeItem,
 * mainAction, and receiveCommands working on a standalone Tfmstk998 mailbox. Then a WindowFixture
 * opens two queried analysis windows, a and b. Menu items are triggered or codes are written into
 * the shared mailbox of fmstk998, and the tests check which window acts, what stays in the mailbox
 * afterwards and how the code is replayed when another window is activated. Later cases cover
 * size, panel, reading, wave, range picker and companion window codes, and the closing of a
 * window.
 */
#include "chart/command_protocol.h"
#include "tests/chart/window_fixture.h"

#include "chart/control_board.h"
#include "chart/readout_panel.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk401.h"
#include "indicators/tfmstk003.h"
#include "patterns/kline_page.h"
#include "platform/controls.h"
#include "shell/menu_commands.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "waves/wave_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CommandCodes, TablesMapEveryCodeToItsAction)
{
    // The first and ninth letters after "0018" give items 0 and 8, and the tenth gives -1. A main
    // code such as "301" is not a size code either.
    EXPECT_EQ(command::sizeItem("0018A"), 0);
    EXPECT_EQ(command::sizeItem("0018I"), 8);
    EXPECT_EQ(command::sizeItem("0018J"), -1);
    EXPECT_EQ(command::sizeItem("301"), -1);
    using K = command::MainAction::Kind;
    struct Row {
        const char* code;
        K kind;
        int item;
    };
    // Some codes carry an item number as well as a kind: "411" asks AutoScan for item 1 and "414"
    // for item 0. Unknown and empty codes give None with item 0.
    const Row rows[] = {{"411", K::AutoScan, 1},   {"414", K::AutoScan, 0},    {"503", K::Wave, 3},
                        {"504", K::Wave, 0},       {"205", K::Redraw, 0},      {"PRINT", K::Print, 0},
                        {"317", K::EndReading, 0}, {"000", K::RangePicker, 0}, {"999", K::None, 0},
                        {"", K::None, 0}};
    for (const Row& r : rows) {
        const auto a = command::mainAction(QString::fromLatin1(r.code));
        EXPECT_EQ(a.kind, r.kind) << r.code;
        EXPECT_EQ(a.item, r.item) << r.code;
    }
    // The sub-pane and reading codes name the kind they draw and the reading they choose.
    struct KindRow {
        const char* code;
        K kind;
        PaneKind pane;
        ReadingKind reading;
    };
    const KindRow kinds[] = {
        {"301", K::SubPane, PaneKind::KD, ReadingKind::None},
        {"302", K::SubPane, PaneKind::RSI, ReadingKind::None},
        {"303", K::SubPane, PaneKind::MTM, ReadingKind::None},
        {"304", K::SubPane, PaneKind::MACD, ReadingKind::None},
        {"305", K::SubPane, PaneKind::Williams, ReadingKind::None},
        {"306", K::SubPane, PaneKind::Bias, ReadingKind::None},
        {"307", K::SubPane, PaneKind::OBV, ReadingKind::None},
        {"308", K::SubPane, PaneKind::Volume, ReadingKind::None},
        {"311", K::Reading, PaneKind::KD, ReadingKind::KD},
        {"312", K::Reading, PaneKind::RSI, ReadingKind::RSI},
        {"313", K::Reading, PaneKind::MTM, ReadingKind::MTM},
        {"314", K::Reading, PaneKind::MACD, ReadingKind::MACD},
        {"315", K::Reading, PaneKind::Williams, ReadingKind::Williams},
        {"316", K::Reading, PaneKind::Bias, ReadingKind::Bias},
    };
    // Codes 301 to 308 draw a sub-pane with no reading. Codes 311 to 316 give Reading, choosing
    // the reading and the pane of the same kind.
    for (const KindRow& r : kinds) {
        const auto a = command::mainAction(QString::fromLatin1(r.code));
        EXPECT_EQ(a.kind, r.kind) << r.code;
        EXPECT_EQ(a.pane, r.pane) << r.code;
        EXPECT_EQ(a.reading, r.reading) << r.code;
    }
    // The on flag tells the switching codes apart: "403" sets it and "404" clears it.
    EXPECT_TRUE(command::mainAction("403").on);
    EXPECT_FALSE(command::mainAction("404").on);
}

// Trace: the first receive for "A" differs from the stored name, so it counts as a change of
// window and returns the remembered code, which is still empty. The second receive is for the same
// window and returns the fresh "304", which is also kept in SizeCommand. After clearCommands the
// mailbox is empty, yet the switch to "B" replays "304" from SizeCommand and records "B" as both
// the active and the last name.
TEST(CommandCodes, TheLastCommandFollowsAChangeOfWindow)
{
    Tfmstk998 state;
    state.CommandMailbox = {"304", "", ""};
    auto r = command::receiveCommands(state.CommandMailbox, state.ActiveAnalysisName, state.LastAnalysisName, "A");
    EXPECT_TRUE(r.windowChanged);
    EXPECT_EQ(r.main, "");  // a change of window takes SizeCommand, empty at start
    state.CommandMailbox = {"304", "", ""};
    r = command::receiveCommands(state.CommandMailbox, state.ActiveAnalysisName, state.LastAnalysisName, "A");
    EXPECT_FALSE(r.windowChanged);
    EXPECT_EQ(r.main, "304");
    EXPECT_EQ(state.CommandMailbox.SizeCommand, "304");
    command::clearCommands(state.CommandMailbox);
    r = command::receiveCommands(state.CommandMailbox, state.ActiveAnalysisName, state.LastAnalysisName, "B");
    EXPECT_TRUE(r.windowChanged);
    EXPECT_EQ(r.main, "304");
    EXPECT_EQ(state.ActiveAnalysisName, "B");
    EXPECT_EQ(state.LastAnalysisName, "B");
}

class TwoWindows : public ::testing::Test {
protected:
    // The order matters: b is opened last, so it is the window "created last" that later tests
    // rely on. Activating a at the end makes a the receiver of the first triggered code.
    void SetUp() override
    {
        a = f.openAnalysisWindow();
        f.query(a, "All", "2330", 0, "2002/01/02", "2002/12/31");
        b = f.openAnalysisWindow();
        f.query(b, "All", "1101", 0, "2002/01/02", "2002/12/31");
        f.activate(a);
    }
    // All windows share a single mailbox, held by the global fmstk998.
    const Tfmstk998::tCommandMailbox& mailbox() const { return fmstk998->CommandMailbox; }

    WindowFixture f;
    Tfmstk001* a = nullptr;
    Tfmstk001* b = nullptr;
};

TEST_F(TwoWindows, AMainCodeActsInTheActiveWindowAndFollowsTheUser)
{
    ASSERT_EQ(fmstk998->ActiveAnalysisName, a->objectName());
    ASSERT_NE(a->objectName(), b->objectName());
    // Only the active window a changes. Delivery empties MainCommand, but the code stays in
    // SizeCommand, and activating b replays it there.
    f.trigger("MACD2");
    EXPECT_EQ(a->Panel1->cmbImg2->currentText(), "MACD");
    EXPECT_EQ(b->Panel1->cmbImg2->currentText(), "Volume");
    EXPECT_EQ(mailbox().MainCommand, "");
    EXPECT_EQ(mailbox().SizeCommand, "304");
    f.activate(b);
    EXPECT_EQ(b->Panel1->cmbImg2->currentText(), "MACD");
    // Each code changes only the window that receives it.
    f.trigger("KD2");
    EXPECT_EQ(b->Panel1->cmbImg2->currentText(), "KD");
    EXPECT_EQ(a->Panel1->cmbImg2->currentText(), "MACD");
    // The redraw after a command reloads the quote table with the receiver's bars.
    EXPECT_EQ(b->View.Bars.back().Code, "1101");
    f.activate(a);
    EXPECT_EQ(a->View.Bars.back().Code, "2330");
    EXPECT_EQ(a->Panel1->cmbImg2->currentText(), "KD");
}

TEST_F(TwoWindows, ACodeSentBeforeTheFirstQueryWaitsForAQueriedWindow)
{
    // The new window c is active but not yet queried. It keeps its default Volume pane, and the
    // code waits in SizeCommand as "301" until a queried window, here a, is activated.
    Tfmstk001* c = f.openAnalysisWindow();
    f.trigger("KD2");
    EXPECT_EQ(c->Panel1->cmbImg2->currentText(), "Volume");
    EXPECT_EQ(mailbox().MainCommand, "");
    EXPECT_EQ(mailbox().SizeCommand, "301");
    f.activate(a);
    EXPECT_EQ(a->Panel1->cmbImg2->currentText(), "KD");
    // Once queried, the window takes the remembered code when the user comes back.
    f.activate(c);
    // A query made while c is active must not use up the remembered code: b still receives KD when
    // it is activated afterwards.
    f.query(c, "All", "2330", 0, "2002/06/03", "2002/12/31");
    f.activate(b);
    EXPECT_EQ(b->Panel1->cmbImg2->currentText(), "KD");
}

// Every menu item that sends a code names an item of the menu and a code some
// part of the analysis window acts on.
TEST_F(TwoWindows, EveryMenuCodeLeadsToAKnownAction)
{
    using Slot = MenuCommand::Slot;
    using K = command::MainAction::Kind;
    // Each menu entry is checked by its slot. The item must exist in frm000's menu, and its code
    // must be one the matching part of the window understands.
    for (const MenuCommand& c : menuCommands()) {
        SCOPED_TRACE(c.item);
        EXPECT_NE(frm000->item(QString::fromLatin1(c.item)), nullptr);
        const QString code = QString::fromLatin1(c.code);
        switch (c.slot) {
        case Slot::Panel:
            // A panel code is either the board code itself or a code for which a's board finds a
            // panel.
            EXPECT_TRUE(code == QLatin1String(command::code::PanelBoard) || a->Panel1->panelOfCode(code)) << c.code;
            break;
        case Slot::Size: EXPECT_GE(command::sizeItem(code), 0) << c.code; break;
        case Slot::Main: {
            const K kind = command::mainAction(code).kind;
            EXPECT_NE(kind, K::None) << c.code;
            // The codes the window leaves to its board pages find a page that takes them.
            if (kind == K::KByHand || kind == K::KMark || kind == K::AutoScan || kind == K::Wave ||
                kind == K::BuySell) {
                bool taken = false;
                // The || stops early, so once one page takes the code the remaining pages are not
                // asked.
                for (const auto& page : a->boardPages()) taken = taken || page->takeMainCode(code);
                EXPECT_TRUE(taken) << c.code;
            }
            break;
        }
        }
    }
    EXPECT_EQ(menuCommandCode("N55"), std::string_view(command::code::Size90));
    EXPECT_EQ(menuCommandCode("K2"), nullptr);  // opens a window, sends no code
}

// No menu item sends "000"; the protocol opens a new range picker for it every
// time, 150 × 250, named by fmstk401.
TEST_F(TwoWindows, TheRangePickerCodeOpensANewPickerEveryTime)
{
    // Collects the MDI sub-windows whose widget is a range picker, recounted after each delivery.
    const auto pickers = [] {
        std::vector<QMdiSubWindow*> found;
        for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
            if (qobject_cast<Tfmstk401*>(w->widget())) found.push_back(w);
        return found;
    };
    ASSERT_TRUE(pickers().empty());
    // No menu item sends this code, so it is written into the mailbox directly and then delivered
    // to the active window.
    fmstk998->CommandMailbox.MainCommand = QString::fromLatin1(command::code::RangePicker);
    frm000->deliverToActive();
    ASSERT_EQ(pickers().size(), 1u);
    QMdiSubWindow* first = pickers().front();
    EXPECT_EQ(first->size(), QSize(150, 250));
    EXPECT_EQ(first->widget(), fmstk401);
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk401);
    // The picker mirrors the lists of the window created last.
    EXPECT_EQ(fmstk401->cmbStk->count(), b->Panel1->cmbStk->count());

    f.activate(a);
    fmstk998->CommandMailbox.MainCommand = QString::fromLatin1(command::code::RangePicker);
    frm000->deliverToActive();
    ASSERT_EQ(pickers().size(), 2u);
    // The second delivery opens another picker instead of reusing the first, and fmstk401 now
    // points at the newer one. No message box is raised.
    EXPECT_NE(fmstk401, first->widget());
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

TEST_F(TwoWindows, SizeCodesReachEveryQueriedChild)
{
    Tfmstk001* fresh = f.openAnalysisWindow();
    // Measured at 100% before the trigger: 610 × 1.4 = 854.
    const int fullWidth = a->PaintBox1->width();
    f.trigger("N501");  // "畫面大小60%"
    // Both queried windows resize, and the width checked below works out to int(610 × 1.4 × 0.6) =
    // int(512.4) = 512. The chart view's paint box follows it, and the bars are reloaded. The
    // unqueried window stays at 100%.
    for (Tfmstk001* w : {a, b}) {
        EXPECT_EQ(w->Panel1->cmbSize->currentText(), "60%");
        EXPECT_EQ(w->PaintBox1->width(), static_cast<int>(610 * 1.4 * 0.6));
        EXPECT_EQ(w->View.PaintBox1.width(), w->PaintBox1->width());
        EXPECT_FALSE(w->View.Bars.empty());
    }
    EXPECT_EQ(fullWidth, 854);
    EXPECT_EQ(fresh->Panel1->cmbSize->currentText(), "100%");
    EXPECT_EQ(mailbox().SizeCommand, "0018E");
    // "還原視窗" sets the active window alone to 90%.
    f.activate(a);
    // This size code behaves differently from "N501": only a changes, and b keeps 60%.
    f.trigger("N55");
    EXPECT_EQ(a->Panel1->cmbSize->currentText(), "90%");
    EXPECT_EQ(b->Panel1->cmbSize->currentText(), "60%");
}

TEST_F(TwoWindows, PanelCodesActBeforeTheFirstQuery)
{
    Tfmstk001* fresh = f.openAnalysisWindow();
    // Button7 hides the board of the unqueried window first, so the panel code has something to
    // reopen.
    QTest::mouseClick(fresh->Panel1->Button7, Qt::LeftButton);
    ASSERT_TRUE(fresh->Panel1->isHidden());
    const int wide = fresh->PaintBox1->width();
    f.trigger("N52");  // "操作面板"
    EXPECT_FALSE(fresh->Panel1->isHidden());
    // Showing the board narrows the paint box. The panel code acts without a query and leaves
    // PanelCommand empty.
    EXPECT_LT(fresh->PaintBox1->width(), wide);
    EXPECT_FALSE(fresh->hasRunQuery());
    EXPECT_EQ(mailbox().PanelCommand, "");
}

TEST_F(TwoWindows, RemovingTheCandleMarksReentersTheProtocolSafely)
{
    // Ticking and unticking the candle marks runs the protocol from inside the board. Afterwards
    // only SizeCommand holds "404", and a's bars survive the redraw.
    f.trigger("mnKMarkOpen");
    EXPECT_TRUE(a->boardPage<KLinePage>()->chkKMark->isChecked());
    f.trigger("mnKMarkClose");
    EXPECT_FALSE(a->boardPage<KLinePage>()->chkKMark->isChecked());
    EXPECT_EQ(mailbox().MainCommand, "");
    EXPECT_EQ(mailbox().PanelCommand, "");
    EXPECT_EQ(mailbox().SizeCommand, "404");
    EXPECT_FALSE(a->View.Bars.empty());
    // Unticking by hand runs the protocol too, with nothing in the mailbox.
    a->boardPage<KLinePage>()->chkKMark->setChecked(true);
    // Toggling the box by hand goes through the same path with an empty mailbox and raises no
    // message box.
    a->boardPage<KLinePage>()->chkKMark->setChecked(false);
    EXPECT_EQ(mailbox().SizeCommand, "404");
    EXPECT_TRUE(f.boxes.texts().isEmpty());
}

TEST_F(TwoWindows, IndicatorReadingCodesShowAndHideTheReadingPanel)
{
    // A reading code sets the upper pane, chooses reading item 1 and shows the titled reading
    // panel. "N28" returns the reading to item 0 and hides the panel.
    f.trigger("KD3");
    EXPECT_EQ(a->Panel1->cmbImg2->currentText(), "KD");
    EXPECT_EQ(a->Panel1->rdsIndicator->itemIndex(), 1);
    EXPECT_FALSE(a->PlIndr->isHidden());
    EXPECT_EQ(a->PlTitle->text(), "KD指標分析");
    f.trigger("N28");  // "結束指標分析"
    EXPECT_EQ(a->Panel1->rdsIndicator->itemIndex(), 0);
    EXPECT_TRUE(a->PlIndr->isHidden());
}

// Every sub-pane and reading item of the menu, walked in a queried window: the
// list names the kind the item names, the pane draws it (the readout's caption over
// it is that kind's), and a reading chooses its own item. Written in the lists'
// words, so that a kind put anywhere among the others keeps every item right.
TEST_F(TwoWindows, EverySubPaneAndReadingItemShowsTheKindItNames)
{
    struct Case {
        const char* menuItem;
        const char* upperList;  // cmbImg2's text
        const char* caption;    // in the readout's first caption of the upper pane
        const char* reading;    // rdsIndicator's item, "" when the item chooses none
        const char* title;      // the reading panel's title
    };
    const Case cases[] = {
        {"KD2", "KD", "日K值", "", ""},
        {"RSI2", "RSI", "日RSI", "", ""},
        {"MTM2", "MTM動量指標", "日MTM", "", ""},
        {"MACD2", "MACD", "日DIF", "", ""},
        {"N30", "威廉指標", "日威廉", "", ""},
        {"N31", "Bias", "日乖離", "", ""},
        {"OBV2", "OBV", "OBV", "", ""},
        {"N32", "Volume", "成交量", "", ""},
        {"KD3", "KD", "日K值", "KD指標", "KD指標分析"},
        {"RSI3", "RSI", "日RSI", "RSI", "RSI指標分析"},
        {"MTM3", "MTM動量指標", "日MTM", "MTM", "MTM指標分析"},
        {"MACD3", "MACD", "日DIF", "MACD", "MACD分析"},
        {"N33", "威廉指標", "日威廉", "威廉指標", "威廉指標分析"},
        {"N34", "Bias", "日乖離", "乖離率", "乖離率分析"},
    };
    const ControlBoard& board = *a->Panel1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuItem);
        // Resetting first keeps a reading left over from the previous case from passing the check
        // below.
        f.trigger("N28");  // no reading chosen before each item
        f.trigger(c.menuItem);
        EXPECT_EQ(board.cmbImg2->currentText(), QString::fromUtf8(c.upperList));
        EXPECT_TRUE(a->Readout->lbD[0]->text().contains(QString::fromUtf8(c.caption)))
            << a->Readout->lbD[0]->text().toStdString();
        EXPECT_EQ(board.cmbImg3->currentText(), "KD");  // the lower pane stays
        const int chosen = board.rdsIndicator->itemIndex();
        // Item 0 counts as no reading, so it is compared as an empty text against the case's empty
        // reading.
        EXPECT_EQ(chosen > 0 ? board.rdsIndicator->itemText(chosen) : QString(), QString::fromUtf8(c.reading));
        // Only the reading items have a title, and sub-pane items skip this check.
        if (*c.title) {
            EXPECT_EQ(a->PlTitle->text(), QString::fromUtf8(c.title));
        }
    }
    // Both lists hold every kind under its own name.
    const std::pair<PaneKind, const char*> names[] = {{PaneKind::Volume, "Volume"},
                                                      {PaneKind::KD, "KD"},
                                                      {PaneKind::RSI, "RSI"},
                                                      {PaneKind::Bias, "Bias"},
                                                      {PaneKind::Williams, "威廉指標"},
                                                      {PaneKind::MTM, "MTM動量指標"},
                                                      {PaneKind::OSC, "OSC動量指標"},
                                                      {PaneKind::MACD, "MACD"},
                                                      {PaneKind::OBV, "OBV"}};
    // The table below includes OSC, which no menu item names, so every kind in both lists is
    // checked. paneListIndex gives the same position in cmbImg2 and cmbImg3. Spaces are removed
    // only from cmbImg2's text.
    ASSERT_EQ(board.cmbImg2->count(), kPaneKindCount);
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(board.cmbImg3->itemText(paneListIndex(kind)), QString::fromUtf8(name));
        EXPECT_EQ(board.cmbImg2->itemText(paneListIndex(kind)).remove(QLatin1Char(' ')), QString::fromUtf8(name));
    }
}

TEST_F(TwoWindows, WaveAndBuySellCodesShowTheirHiddenPages)
{
    ControlBoard& board = *a->Panel1;
    QWidget* wave = board.page(QStringLiteral("Pl17B"));
    QWidget* wavePanel = board.panel(QStringLiteral("Pl17B"));
    const RadioGroup* rdsType = a->boardPage<WavePage>()->rdsType;
    // The wave tab starts hidden. Triggering its code reveals its panel, chooses wave type 1 and
    // makes it the current page.
    const int wavePage = board.PageControl2->indexOf(wave);
    EXPECT_FALSE(board.PageControl2->isTabVisible(wavePage));
    f.trigger("N35");
    EXPECT_FALSE(wavePanel->isHidden());
    EXPECT_EQ(rdsType->itemIndex(), 1);
    EXPECT_EQ(board.PageControl2->currentWidget(), wave);
    f.trigger("N53");  // "關閉波段分析": the tab stays, its panel goes
    EXPECT_TRUE(wavePanel->isHidden());
    EXPECT_TRUE(board.PageControl2->isTabVisible(wavePage));
    EXPECT_EQ(board.PageControl2->currentWidget(), wave);
    EXPECT_EQ(rdsType->itemIndex(), 0);
    // The buy/sell code likewise switches to its own page and shows its panel.
    f.trigger("N61");
    EXPECT_EQ(board.PageControl2->currentWidget(), board.page(QStringLiteral("PlBS")));
    EXPECT_FALSE(board.panel(QStringLiteral("PlBS"))->isHidden());
}

TEST_F(TwoWindows, ACompanionWindowClosesOnAChangeOfWindow)
{
    // The companion window records that it is open in ToolWindowOpenFlag. A code for the same
    // window leaves it open, but activating b hides it and clears the flag.
    fmstk003->show();
    fmstk003->activate();
    ASSERT_TRUE(fmstk998->ToolWindowOpenFlag.fmstk003);
    f.trigger("KD2");  // the same window: the companion stays
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.fmstk003);
    f.activate(b);
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.fmstk003);
    EXPECT_FALSE(fmstk003->isVisible());
}

TEST_F(TwoWindows, ClosingAWindowEndsItsChartAndTheFrameGoesOn)
{
    f.subWindowOf(b)->close();
    // Posting the deferred deletes removes the closed sub-window before the count, which clears
    // fmstk001, since b was created last. a still takes codes afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(fmstk001, nullptr);  // the window created last is gone
    f.activate(a);
    f.trigger("RSI2");
    EXPECT_EQ(a->Panel1->cmbImg2->currentText(), "RSI");
}

}  // namespace
