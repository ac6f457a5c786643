/*
 * Tests two windows: Tfmstk307 lays out seven tabbed pages whose yes/no group hides or shows that
 * page's buy and sell groups, and Tfmstk010 is an empty memo that sets its open flag in the shared
 * Tfmstk998 state when activated and clears it when closed.
 */
#include "platform/controls.h"
#include "signals/tfmstk010.h"
#include "signals/tfmstk307.h"
#include "state/tfmstk998.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Texts come in the order findChildren gives them, and the tests compare them as ordered lists.
QStringList boxTexts(const QGroupBox* group)
{
    QStringList texts;
    for (const QCheckBox* box : group->findChildren<QCheckBox*>()) texts << box->text();
    return texts;
}

TEST(Tfmstk307, LaysOutTheSevenPagesWithTheirConditions)
{
    Tfmstk307 w;
    // The window is shown first, so sizes and the item positions checked below are those of a
    // laid-out window.
    w.show();
    EXPECT_EQ(w.size(), QSize(730, 537));
    EXPECT_EQ(w.windowTitle(), "fmstk307");
    QStringList tabs;
    for (int i = 0; i < w.PageControl1->count(); ++i) tabs << w.PageControl1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"K線型態", "RSI", "KD", "MTM", "MACD", "Bias", "WR設定"}));
    // The last tab, WR設定, is the page open at start.
    EXPECT_EQ(w.PageControl1->currentWidget(), w.WR.page);
    EXPECT_EQ(w.Button1->text(), "確定");
    EXPECT_EQ(w.RSI.buy->title(), "RSI買點設定");
    EXPECT_EQ(w.RSI.sell->title(), "RSI賣點設定");
    EXPECT_EQ(boxTexts(w.RSI.buy), QStringList({"短日由上向下穿越長日", "賣超設定點"}));
    EXPECT_EQ(boxTexts(w.MACD.sell), QStringList({"DIF由下向上穿越MACD", "DIF賣超設定點"}));
    EXPECT_EQ(boxTexts(w.Bias.buy), QStringList({"乖離率買超設定點"}));
    // The six indicator pages (K線型態 has no yes/no group) all start with item 0 chosen and every
    // box unchecked.
    for (const Tfmstk307::ConditionPage* page : {&w.RSI, &w.KD, &w.MTM, &w.MACD, &w.Bias, &w.WR}) {
        EXPECT_EQ(page->add->title(), "是否加入買賣篩選條件內");
        EXPECT_EQ(page->add->itemIndex(), 0);
        EXPECT_EQ(page->add->itemText(0), "是");
        EXPECT_EQ(page->add->itemText(1), "否");
        // The two items stand side by side.
        EXPECT_EQ(page->add->button(0)->y(), page->add->button(1)->y());
        for (const QCheckBox* box : page->boxes) EXPECT_FALSE(box->isChecked());
    }
}

TEST(Tfmstk307, NoHidesAPagesConditionsAndYesShowsThemAsTheyWere)
{
    Tfmstk307 w;
    w.show();
    w.PageControl1->setCurrentWidget(w.RSI.page);
    // A box is checked before hiding, so that showing the page again can prove the check survived.
    w.RSI.boxes[1]->setChecked(true);
    w.RSI.add->button(1)->click();
    EXPECT_TRUE(w.RSI.buy->isHidden());
    EXPECT_TRUE(w.RSI.sell->isHidden());
    EXPECT_FALSE(w.KD.buy->isHidden());  // the other pages keep theirs
    w.RSI.add->button(0)->click();
    EXPECT_TRUE(w.RSI.buy->isVisible());
    EXPECT_TRUE(w.RSI.sell->isVisible());
    EXPECT_TRUE(w.RSI.boxes[1]->isChecked());
    // "確定" changes nothing.
    w.Button1->click();
    EXPECT_TRUE(w.RSI.boxes[1]->isChecked());
    EXPECT_EQ(w.RSI.add->itemIndex(), 0);
}

TEST(Tfmstk010, IsTheEmptyMemoWithItsTitle)
{
    Tfmstk998 shared;
    // A local Tfmstk998 stands in as the global fmstk998 so the flag can be read, and the old
    // pointer is put back at the end.
    Tfmstk998* previous = fmstk998;
    fmstk998 = &shared;
    {
        // The window has its own scope so it is destroyed while fmstk998 still points at the local
        // state.
        Tfmstk010 w;
        EXPECT_EQ(w.size(), QSize(380, 300));
        EXPECT_EQ(w.windowTitle(), "買賣點分析");
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w.txtTitle->text(), "買賣點分析");
        EXPECT_EQ(w.txtTitle->alignment(), Qt::AlignCenter);
        EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
        // Activating sets fmstk010's flag and closing clears it.
        w.activate();
        EXPECT_TRUE(shared.ToolWindowOpenFlag.fmstk010);
        w.close();
        EXPECT_FALSE(shared.ToolWindowOpenFlag.fmstk010);
    }
    fmstk998 = previous;
}

}  // namespace
