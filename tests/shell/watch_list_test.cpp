/*
 * Tests the watch-list maintenance window, Tfmstk007, which the fixture opens from the N17 menu
 * item after storing seven securities, one of whose names holds a quote. Choosing a category lists
 * its securities unticked in the left grid, grid1. Ticking rows there and pressing btnOk adds
 * those stocks to the stored watch list, which the right grid, grid2, shows with every entry
 * ticked. Unticking rows on the right and pressing btnDelete removes those entries. The tests
 * cover single-instance opening, category contents, duplicate-free adds, the message when another
 * program holds the database lock, and what reactivating the window restores.
 */
#include "platform/grid_view.h"
#include "shell/tfmstk007.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/shell/data_window_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class WatchList : public ::testing::Test, public DataWindowTest {
protected:
    void SetUp() override
    {
        addSecurity(QStringLiteral("1101"), QStringLiteral("台泥"));
        addSecurity(QStringLiteral("1102"), QStringLiteral("亞泥"));
        addSecurity(QStringLiteral("1103"), QStringLiteral("嘉泥"));
        addSecurity(QStringLiteral("1210"), QStringLiteral("大成"));
        addSecurity(QStringLiteral("8011"), QStringLiteral("台通"));
        addSecurity(QStringLiteral("8299"), QStringLiteral("群聯"));
        // 1104 is stored last yet is listed fourth under cement, after 1103.
        addSecurity(QStringLiteral("1104"), QStringLiteral("環'泥"));
        trigger("N17");
        ASSERT_NE(fmstk007, nullptr);
        w = fmstk007;
    }
    QStringList column(const TextGrid& grid, int col)
    {
        QStringList texts;
        // Row 0 holds the heading, as cell(1, 0) shows, so data rows are 1 to maxRows.
        for (int r = 1; r <= grid.maxRows(); ++r) texts << grid.cell(col, r);
        return texts;
    }
    Tfmstk007* w = nullptr;
};

TEST_F(WatchList, OpensOnceAtItsSizeWithTheCategoriesAsStored)
{
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk007);
    EXPECT_EQ(childOf(w)->size(), QSize(600, 550));
    EXPECT_EQ(w->windowTitle(), "自選股資料維護");
    EXPECT_EQ(w->cmbStkType->itemText(0), "(11)水泥工業");
    EXPECT_EQ(w->cmbStkType->itemText(w->cmbStkType->count() - 1), "(SF)自選");
    // No category is chosen on opening, so grid1 starts with no rows.
    EXPECT_EQ(w->cmbStkType->currentIndex(), -1);
    EXPECT_EQ(w->grid1.maxRows(), 0);
    EXPECT_EQ(w->grid1.cell(1, 0), "自選股加入");
    // The right grid's ticks keep their entries, and its heading says so, readable whole.
    EXPECT_EQ(w->grid2.cell(1, 0), "勾選保留");
    const QHeaderView* heading = w->vaSpread2->horizontalHeader();
    EXPECT_EQ(heading->model()->headerData(0, Qt::Horizontal).toString(), "勾選保留");
    EXPECT_GE(heading->sectionSize(0), heading->fontMetrics().horizontalAdvance(QStringLiteral("勾選保留")));

    childOf(w)->showMinimized();
    // Triggering the menu item again restores the minimized window rather than opening a second
    // one.
    trigger("N17");
    EXPECT_EQ(frm000->mdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(childOf(w)->isMinimized());
    // Button4 clears the open flag, after which N17 opens a fresh window.
    w->Button4->click();
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk007);
    trigger("N17");
    EXPECT_NE(fmstk007, nullptr);
}

TEST_F(WatchList, AnIndustryListsItsSecuritiesUnticked)
{
    struct Case {
        const char* category;
        QStringList codes;
    };
    const Case cases[] = {
        {"(11)水泥工業", {"1101", "1102", "1103", "1104"}},
        {"(12)食品工業", {"1210"}},
        {"(80)管理股票", {"8011", "8299"}},  // every code starting with 8
        {"(SF)自選", {}},
    };
    for (const Case& c : cases) {
        choose(w->cmbStkType, QString::fromUtf8(c.category));
        EXPECT_EQ(column(w->grid1, 2), c.codes) << c.category;
        EXPECT_EQ(column(w->grid1, 1), QStringList(c.codes.size(), QStringLiteral("0"))) << c.category;
    }
    choose(w->cmbStkType, QStringLiteral("(11)水泥工業"));
    EXPECT_EQ(column(w->grid1, 3), QStringList({"台泥", "亞泥", "嘉泥", "環'泥"}));
    EXPECT_TRUE(w->grid1.isCheckCell(1, 1));
}

TEST_F(WatchList, AddsTheTickedSecuritiesOnceEach)
{
    choose(w->cmbStkType, QStringLiteral("(11)水泥工業"));
    tick(w->vaSpread1, 1, 2, true);
    tick(w->vaSpread1, 1, 4, true);  // a name holding a quote
    w->btnOk->click();
    EXPECT_EQ(watchList(), QStringList({"1102", "1104"}));
    EXPECT_EQ(column(w->grid2, 2), QStringList({"1102", "1104"}));
    EXPECT_EQ(column(w->grid2, 3), QStringList({"亞泥", "環'泥"}));
    EXPECT_EQ(column(w->grid2, 1), QStringList({"1", "1"}));
    // The ticks stay; adding again with one more adds only the new one.
    EXPECT_EQ(w->grid1.cell(1, 2), "1");
    tick(w->vaSpread1, 1, 1, true);
    w->btnOk->click();
    EXPECT_EQ(watchList(), QStringList({"1102", "1104", "1101"}));
    EXPECT_TRUE(boxes.shown().empty());
}

// Another program holds the write lock past the wait: the box says in words that the
// database is busy (no SQLite text, no SQL), nothing is added and nothing stored is
// lost; the ticks stay, and once the lock is gone the same click adds the stocks.
TEST_F(WatchList, ASaveThatOutwaitsAnotherProgramsLockSaysTheDatabaseIsBusy)
{
    choose(w->cmbStkType, QStringLiteral("(11)水泥工業"));
    tick(w->vaSpread1, 1, 1, true);
    w->btnOk->click();
    ASSERT_EQ(watchList(), QStringList({"1101"}));
    tick(w->vaSpread1, 1, 3, true);

    Database other(QString::fromLatin1(kDatabaseFile));
    // BEGIN IMMEDIATE on a second connection takes the write lock and keeps it until ROLLBACK.
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // The window's connection waits only 200 ms for the lock, so each save gives up quickly.
    sqlite3_busy_timeout(fmFnDb->ADOConnection1.handle(), 200);
    for (QPushButton* save : {w->btnOk, w->btnDelete}) {
        boxes.clear();
        // Unticking 1101 on the right gives btnDelete something to remove, so both buttons try to
        // write.
        tick(w->vaSpread2, 1, 1, false);
        save->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << save->text().toStdString();
        EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Error);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("資料庫正由另一個程式使用中,等候逾時,這次的作業沒有完成,請稍後再試。"));
        // The lock is released so the stored list can be read, then taken again for the next
        // button.
        other.exec(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(watchList(), QStringList({"1101"})) << save->text().toStdString();
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    other.exec(QStringLiteral("ROLLBACK"));
    // Rows 1 and 3 stay ticked on the left after both failed saves.
    EXPECT_EQ(column(w->grid1, 1), QStringList({"1", "0", "1", "0"}));
    EXPECT_EQ(column(w->grid2, 2), QStringList({"1101"}));

    boxes.clear();
    w->btnOk->click();
    // Once the lock is gone, the same click adds only 1103, because 1101 is already stored.
    EXPECT_EQ(watchList(), QStringList({"1101", "1103"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(WatchList, DeletesExactlyTheUntickedEntries)
{
    choose(w->cmbStkType, QStringLiteral("(11)水泥工業"));
    for (int r = 1; r <= 4; ++r) tick(w->vaSpread1, 1, r, true);
    w->btnOk->click();
    ASSERT_EQ(watchList(), QStringList({"1101", "1102", "1103", "1104"}));

    w->btnDelete->click();  // everything ticked: nothing goes
    EXPECT_EQ(watchList().size(), 4);

    // Unticking rows 2 and 4 marks 1102 and 1104 for removal.
    tick(w->vaSpread2, 1, 2, false);
    tick(w->vaSpread2, 1, 4, false);
    w->btnDelete->click();
    EXPECT_EQ(watchList(), QStringList({"1101", "1103"}));
    EXPECT_EQ(column(w->grid2, 2), QStringList({"1101", "1103"}));
    EXPECT_EQ(column(w->grid2, 1), QStringList({"1", "1"}));
}

TEST_F(WatchList, ReturningToTheWindowRestoresTicksWithoutDeleting)
{
    choose(w->cmbStkType, QStringLiteral("(12)食品工業"));
    tick(w->vaSpread1, 1, 1, true);
    w->btnOk->click();
    // The right tick is cleared without pressing Delete, so nothing is removed from the store.
    tick(w->vaSpread2, 1, 1, false);
    ASSERT_EQ(w->grid2.cell(1, 1), "0");

    trigger("N64");  // another window becomes active
    ASSERT_NE(frm000->mdiArea()->activeSubWindow(), childOf(w));
    frm000->mdiArea()->setActiveSubWindow(childOf(w));
    // Reactivating the window refills grid2 from the store, which brings the tick back to "1".
    EXPECT_EQ(w->grid2.cell(1, 1), "1");
    EXPECT_EQ(watchList(), QStringList({"1210"}));
}

}  // namespace
