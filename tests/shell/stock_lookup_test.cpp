/*
 * Tests the stock lookup window, Tfmstk402, which the fixture opens from the N20 menu item after
 * storing twenty securities. Choosing a category in its list fills a grid nine securities to a
 * row. Typing a name and pressing Button1 looks up the code whose name matches exactly. The
 * helpers pick a list entry, run a search, or count the filled cells of a grid row. The tests
 * cover the grid's layout and widths, what reactivating the window keeps, exact-name search with
 * its warnings, and what closing the window frees.
 */
#include "platform/grid_view.h"
#include "shell/tfmstk402.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "tests/shell/data_window_fixture.h"
#include "tests/support/screenshots.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class StockLookup : public ::testing::Test, public DataWindowTest {
protected:
    // The codes are zero-padded to two digits, so i = 1 gives "1101" and i = 11 gives "1111". The
    // "11" and "12" prefixes put them under the cement and food entries of the list.
    void SetUp() override
    {
        // Eleven cement stocks, nine food stocks: twenty in all.
        for (int i = 1; i <= 11; ++i)
            addSecurity(QStringLiteral("11%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("水泥%1").arg(i));
        for (int i = 1; i <= 9; ++i)
            addSecurity(QStringLiteral("12%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("食品%1").arg(i));
        trigger("N20");
        // A fatal failure in SetUp skips the test body, so no test runs with a null window.
        ASSERT_NE(fmstk402, nullptr);
        w = fmstk402;
    }
    void pick(const QString& entry)
    {
        // Requiring exactly one exact match keeps a mistyped or duplicated entry from selecting
        // some other category.
        const auto found = w->ListStkType->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        // Changing the current item is what refills the grid; the tests read the grid right after
        // this.
        w->ListStkType->setCurrentItem(found.first());
    }
    void search(const QString& name)
    {
        w->txtStkName->setText(name);
        w->Button1->click();
    }
    int filledCells(int row)
    {
        int n = 0;
        // Data rows start at 1 and columns 1 to 9 hold the nine securities of a row.
        for (int c = 1; c <= 9; ++c) n += w->grid.cell(c, row).isEmpty() ? 0 : 1;
        return n;
    }
    Tfmstk402* w = nullptr;
};

TEST_F(StockLookup, OpensWithItsListAndColumnWidths)
{
    EXPECT_EQ(childOf(w)->size(), QSize(780, 500));
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk402);
    EXPECT_EQ(w->ListStkType->item(0)->text(), "ALL");
    EXPECT_EQ(w->ListStkType->item(1)->text(), "11 水泥工業");
    EXPECT_EQ(w->ListStkType->item(w->ListStkType->count() - 1)->text(), "SF 自選");
    // Only columns 1 to 8 are checked here.
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(w->grid.colWidth(c), 10);
}

// Whole names, the columns sharing out the width the window gives the grid; when
// the names need more than that, the grid scrolls rather than cut them.
TEST_F(StockLookup, ShowsWholeNamesInTheWindowsWidth)
{
    // The main window gets a fixed, shown geometry so that the child's view has real widths to
    // share out.
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->show();
    SpreadView* view = w->vaSpread1;
    const auto columnsUsed = [view] {
        int used = 0;
        // View columns 0 to 8 show grid columns 1 to 9.
        for (int c = 0; c < 9; ++c) used += view->columnWidth(c);
        return used;
    };
    const auto expectWholeNames = [this, view] {
        const QFontMetrics cells(view->font());
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= w->grid.maxRows(); ++r)
                EXPECT_GT(view->columnWidth(c - 1), cells.horizontalAdvance(w->grid.cell(c, r))) << c << "," << r;
    };
    pick("ALL");
    expectWholeNames();
    // Where the names fit, the columns take the grid's whole width.
    childOf(w)->resize(1000, 500);
    // The room is the inside width: the view's width minus both frame edges and the row header.
    const int room = view->width() - 2 * view->frameWidth() - view->verticalHeader()->width();
    EXPECT_LE(columnsUsed(), room);
    // The lower bound allows for a vertical scroll bar's width plus a few pixels, so the columns
    // may leave no more than that unused.
    EXPECT_GE(columnsUsed(), room - view->verticalScrollBar()->sizeHint().width() - 9);
    // A wider window gives the columns more room.
    const int before = columnsUsed();
    childOf(w)->resize(1200, 500);
    // Widening the window by 200 pixels must give the columns more than 150 of them.
    EXPECT_GT(columnsUsed(), before + 150);

    addSecurity(QStringLiteral("1301"), QStringLiteral("晨峰塑膠化學工業股份"));
    // Picking another category and then ALL again refills the listing, so the new long name
    // appears in it.
    pick("13 塑膠工業");
    pick("ALL");
    expectWholeNames();
}

TEST_F(StockLookup, ListsNineSecuritiesToARow)
{
    struct Case {
        const char* entry;
        int rows;
        int lastRowCells;
    };
    // For ALL, 20 securities give 9 + 9 + 2, which is 3 rows with 2 cells in the last. Cement's 11
    // give 9 + 2. Food's 9 fill one row, and SF holds none, so it has no rows.
    const Case cases[] = {{"ALL", 3, 2}, {"11 水泥工業", 2, 2}, {"12 食品工業", 1, 9}, {"SF 自選", 0, 0}};
    for (const Case& c : cases) {
        pick(QString::fromUtf8(c.entry));
        EXPECT_EQ(w->grid.maxRows(), c.rows) << c.entry;
        for (int r = 1; r < c.rows; ++r) EXPECT_EQ(filledCells(r), 9) << c.entry;
        if (c.rows > 0) {
            EXPECT_EQ(filledCells(c.rows), c.lastRowCells) << c.entry;
        }
    }
    pick(QStringLiteral("ALL"));
    EXPECT_EQ(w->grid.cell(1, 1), "1101 水泥1");

    EXPECT_EQ(w->grid.cell(9, 1), "1109 水泥9");
    // The cells run in code order, row by row: 1110 is the tenth, so it opens row 2, and 1209 is
    // the twentieth, at row 3, column 2.
    EXPECT_EQ(w->grid.cell(1, 2), "1110 水泥10");
    EXPECT_EQ(w->grid.cell(2, 3), "1209 食品9");
    // A large listing, then a small one: only the small one's cells remain.
    pick(QStringLiteral("12 食品工業"));
    EXPECT_EQ(w->grid.maxRows(), 1);
    EXPECT_EQ(w->grid.cell(1, 1), "1201 食品1");
}

TEST_F(StockLookup, ActivationRefillsTheListAndKeepsTheGrid)
{
    pick(QStringLiteral("ALL"));
    // N64 makes another window active, so the next line activates this one again.
    trigger("N64");
    frm000->mdiArea()->setActiveSubWindow(childOf(w));
    // Activation refills the category list, which leaves no entry selected, while the grid keeps
    // its 3 rows.
    EXPECT_EQ(w->ListStkType->currentRow(), -1);
    EXPECT_EQ(w->grid.maxRows(), 3);
}

TEST_F(StockLookup, FindsACodeByItsExactName)
{
    addSecurity(QStringLiteral("2330"), QStringLiteral("台積電"));
    addSecurity(QStringLiteral("2331"), QStringLiteral("O'Neil"));
    // Two securities share a name, to show that the lower code, 2330, is the one found.
    addSecurity(QStringLiteral("2332"), QStringLiteral("台積電"));
    struct Case {
        const char* typed;
        const char* result;
        const char* message;  // when no name equals the one typed
    };
    const Case cases[] = {
        {"  台積電 ", "2330   台積電", nullptr},                          // blanks around; the first of two equal names
        {"台積", "", "查無名稱為「台積」的股票, 請輸入完整的股票名稱!"},  // part of a name finds nothing
        {"O'Neil", "2331   O'Neil", nullptr},
        {"x' or '1'='1", "", "查無名稱為「x' or '1'='1」的股票, 請輸入完整的股票名稱!"},
        {"水泥1", "1101   水泥1", nullptr},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // A value is put in first so that a failed search is seen to clear the field.
        w->txtstkId->setText(QStringLiteral("previous"));
        search(QString::fromUtf8(c.typed));
        EXPECT_EQ(w->txtstkId->text(), QString::fromUtf8(c.result)) << c.typed;
        if (c.message) {
            ASSERT_EQ(boxes.shown().size(), 1u) << c.typed;
            EXPECT_EQ(boxes.shown().front().kind, messages::Kind::Warning) << c.typed;
            EXPECT_EQ(boxes.shown().front().text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(boxes.shown().empty()) << c.typed;
        }
    }
    // The message as the user sees it, over the window.
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->show();
    search(QStringLiteral("台積"));
    // The picture is built from the main window's grab with the box rendered at its centre, e.g.
    // at x = (1280 - width) / 2.
    QImage screen = frm000->grab().toImage();
    const auto box =
        messages::makeBox(messages::Kind::Warning, QStringLiteral("Quorvia"), boxes.texts().last(), frm000);
    box->show();
    QCoreApplication::processEvents();
    box->render(&screen, QPoint((1280 - box->width()) / 2, (1024 - box->height()) / 2));
    keepPicture(screen, QStringLiteral("stock_lookup_no_match"));
}

// Closing frees the window. Its grid goes before the grid's view (a member before
// the child widgets): the view hears of it and never reaches the grid again.
TEST_F(StockLookup, ClosingTheFilledWindowFreesItsGridBeforeItsView)
{
    pick(QStringLiteral("ALL"));
    ASSERT_EQ(w->grid.maxRows(), 3);
    // Freeing the grid resets the view's model exactly once; the spy counts that reset.
    QSignalSpy emptied(w->vaSpread1->model(), &QAbstractItemModel::modelReset);
    QPointer<Tfmstk402> window = w;
    childOf(w)->close();
    // Closing schedules deletion, and delivering the deferred-delete events runs it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(emptied.count(), 1);
    EXPECT_EQ(fmstk402, nullptr);
    EXPECT_FALSE(fmstk998->ToolWindowOpenFlag.Tfmstk402);
}

}  // namespace
