/*
 * Tests that windows already open when the manual conversion stores a day pick up what it adds:
 * the unknown security 2888 and a new 2003/01/02 day for the known ones. Each test opens a window
 * from the menu through WindowFixture, makes its choices as a user would, then runs convertNewDay
 * and checks the lists and grids. It also checks that the choices made earlier survive. A
 * parameterised suite runs one shared check over four windows that carry the same four query
 * lists. The cases differ only in how the window is opened and whether an activation clears its
 * category.
 */
#include "calculators/tfrm301.h"
#include "chart/command_codes.h"
#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk401.h"
#include "patterns/tfmstk995.h"
#include "platform/date_field.h"
#include "platform/grid_view.h"
#include "shell/tfmstk007.h"
#include "shell/tfmstk009.h"
#include "shell/tfmstk402.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "tests/chart/window_fixture.h"
#include "tests/update/day_file_generator.h"
#include "update/tfmstk308.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// All item texts in order, so a test can compare a whole list at once.
QStringList items(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// A window that lists what the database holds, open while "手動轉檔" stores a day
// with a security the database did not know and a new day of a known one.
class StoredLists : public ::testing::Test {
public:
    // The main frame lays itself out as for a screen 1280 wide.
    StoredLists() : f(1280) {}

    Tfmstk001* open(const char* item)
    {
        f.trigger(item);
        // Opening from the menu makes the new window the active child; the cast yields null if
        // another kind of window is active.
        return qobject_cast<Tfmstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
    }
    static void choose(QComboBox* list, const QString& text)
    {
        // MatchStartsWith lets a test name an item by its code, so "2330" finds "2330 台積電".
        const int i = list->findText(text, Qt::MatchStartsWith);
        // A failed gtest assertion here returns only from choose, not from the calling test.
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        // Emitting activated runs the handlers a user's pick would run; setCurrentIndex alone does
        // not emit it.
        emit list->activated(i);
    }
    // The window of a menu item, the active child after it opened.
    template <class Window>
    Window* openWindow(const char* item)
    {
        f.trigger(item);
        return qobject_cast<Window*>(frm000->mdiArea()->activeSubWindow()->widget());
    }
    // The manual conversion of the menu, every file of the day ticked; `more` are
    // further lines of the day file.
    void convertNewDay(const QStringList& more = {})
    {
        QByteArray bytes;
        QStringList lines{"2003/01/02#1$1", "1000#5000%5010^5020&4990,900*加權指數!", "2330#61%62^63&60,5000*台積電!",
                          "2888#9%9.5^9.8&8.9,800*新光金!"};
        // Each line is encoded with toBig5 and ended with CRLF, and the file is named after the
        // day it holds.
        for (const QString& line : lines + more) bytes += toBig5(line) + "\r\n";
        f.dir.write(QStringLiteral("Doc3/20030102.txt"), bytes);
        f.trigger("K1");
        auto* conversion = qobject_cast<Tfmstk308*>(frm000->mdiArea()->activeSubWindow()->widget());
        ASSERT_TRUE(conversion);
        // Both dates are the same day, so only that day's file is in range.
        conversion->dtDate1->setDate(QDate(2003, 1, 2));
        conversion->dtDate2->setDate(QDate(2003, 1, 2));
        conversion->Button1->click();
        conversion->Button4->click();
        conversion->Button2->click();
        // The recorder must hold exactly the completion message; any error box raised by the
        // conversion makes this list differ.
        ASSERT_EQ(f.boxes.texts(), QStringList{QStringLiteral("轉檔完成!")});
        // The news, then what its listeners leave until all have heard it.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The frame with the window's query page in front and its stock list open
    // below the list.
    static QImage withStockListOpen(Tfmstk001* w)
    {
        ControlBoard& b = *w->Panel1;
        b.showPage(b.page(QStringLiteral("Pl15A")));
        QApplication::processEvents();
        b.cmbStk->showPopup();
        QApplication::processEvents();
        // The popup is its own top-level window and does not appear in the frame's grab, so it is
        // painted onto the picture just under the combo box, mapped into frame coordinates.
        QImage picture = frm000->grab().toImage();
        QPainter painter(&picture);
        QWidget* popup = b.cmbStk->view()->window();
        painter.drawPixmap(b.cmbStk->mapTo(frm000, QPoint(0, b.cmbStk->height())), popup->grab());
        // Closing the popup keeps it from catching the test's later input.
        b.cmbStk->hidePopup();
        return picture;
    }

    // Built anew for every test: working folder, seeded database, permanent windows and shown
    // frame.
    WindowFixture f;
};

TEST_F(StoredLists, AnOpenAnalysisWindowListsWhatAnImportStoresAndKeepsTheChoice)
{
    Tfmstk001* w = open("K2");
    ControlBoard& b = *w->Panel1;
    // Before the import: 2330 is chosen from all categories with a begin date, and the end date
    // defaults to the last stored day.
    choose(b.cmbStkType, QStringLiteral("All"));
    choose(b.cmbStk, QStringLiteral("2330"));
    choose(b.cmbStkBgDate, QStringLiteral("2002/01/02"));
    ASSERT_EQ(b.cmbStkEndDate->currentText(), "2002/12/31");
    ASSERT_FALSE(items(b.cmbStk).contains(QStringLiteral("2888 新光金")));

    convertNewDay();
    // 2888 arrives in code order, while the category and stock choices stay as they were.
    EXPECT_EQ(items(b.cmbStk),
              (QStringList{"1000 加權指數", "1101 台泥", "2303 聯電", "2330 台積電", "2888 新光金", "8101 華冠"}));
    EXPECT_EQ(b.cmbStkType->currentText(), "All 全部");
    EXPECT_EQ(b.cmbStk->currentText(), "2330 台積電");
    // The chosen stock's new day can be chosen; the chosen dates stay chosen.
    EXPECT_EQ(b.cmbStkEndDate->itemText(b.cmbStkEndDate->count() - 1), "2003/01/02");
    EXPECT_EQ(b.cmbStkBgDate->currentText(), "2002/01/02");
    EXPECT_EQ(b.cmbStkEndDate->currentText(), "2002/12/31");
    keepPicture(withStockListOpen(w), QStringLiteral("analysis_lists_after_import"));

    // The new security is queried as any other.
    f.activate(w);
    // After the window is active again, the new security lists only the one day the import stored.
    choose(b.cmbStk, QStringLiteral("2888"));
    EXPECT_EQ(items(b.cmbStkEndDate), QStringList{"2003/01/02"});
}

TEST_F(StoredLists, AnOpenScanWindowScansWhatAnImportStores)
{
    Tfmstk001* w = open("N68");
    ControlBoard& b = *w->Panel1;
    // Category 28 has no stored security before the import, so the scan list is empty.
    choose(b.cmbStkType, QStringLiteral("28"));
    ASSERT_TRUE(w->stockItems().isEmpty());

    convertNewDay();
    EXPECT_EQ(b.cmbStkType->currentText(), "28 金融保險");
    // The category choice stays, and the scan list now holds the new security.
    EXPECT_EQ(w->stockItems(), QStringList{"2888 新光金"});
}

TEST_F(StoredLists, AnAnalysisWindowListsTheNewDaysOfTheStockItsDateListsShow)
{
    // A new category leaves the stock list unchosen and the date lists with the
    // days of the stock chosen before.
    Tfmstk001* w = open("K2");
    ControlBoard& b = *w->Panel1;
    choose(b.cmbStkType, QStringLiteral("All"));
    choose(b.cmbStk, QStringLiteral("2330"));
    choose(b.cmbStkType, QStringLiteral("28"));
    // Category 28 held nothing, so no stock is chosen, yet the date lists still show 2330's days
    // from the first stored day.
    ASSERT_EQ(b.cmbStk->currentIndex(), -1);

    convertNewDay();
    // Even with no stock chosen, the date lists gain the new day of the stock they show and keep
    // their choices.
    EXPECT_EQ(b.cmbStkEndDate->itemText(b.cmbStkEndDate->count() - 1), "2003/01/02");
    EXPECT_EQ(b.cmbStkBgDate->currentText(), "2000/01/03");
    EXPECT_EQ(b.cmbStkEndDate->currentText(), "2002/12/31");
    EXPECT_EQ(items(b.cmbStk), QStringList{"2888 新光金"});
    EXPECT_EQ(b.cmbStk->currentIndex(), -1);
}

// A window with a query page's four lists: category, stock, begin and end date.
struct QueryLists {
    QComboBox* category;
    QComboBox* stock;
    QComboBox* begin;
    QComboBox* end;
};

struct QueryListsCase {
    const char* name;
    // Opens the window; its lists, and the window to activate after the choices
    // (none when an activation starts its lists afresh).
    std::function<std::pair<QueryLists, Form*>(StoredLists&)> open;
    // Whether every activation clears the category's choice (the stock and date
    // lists keep theirs).
    bool activationClearsCategory;
};

// gtest prints a parameter with this function, so failures name the case instead of dumping its
// bytes.
void PrintTo(const QueryListsCase& c, std::ostream* os) { *os << c.name; }

// Deriving from StoredLists gives each case's open function the fixture to open windows with.
class StoredQueryLists : public StoredLists, public ::testing::WithParamInterface<QueryListsCase> {};

TEST_P(StoredQueryLists, AnImportReachesTheListsAndTheChoicesStay)
{
    // The pair is the four lists and the window to activate, which is null for the range picker.
    const auto [lists, window] = GetParam().open(*this);
    choose(lists.category, QStringLiteral("All"));
    choose(lists.stock, QStringLiteral("2330"));
    choose(lists.begin, QStringLiteral("2002/01/02"));
    ASSERT_EQ(lists.end->currentText(), "2002/12/31");
    ASSERT_FALSE(items(lists.stock).contains(QStringLiteral("2888 新光金")));
    // The window is activated before the import so it is the active child; the range picker is
    // left alone because activating it would refill its lists.
    if (window) window->activate();

    convertNewDay();
    EXPECT_EQ(items(lists.stock),
              (QStringList{"1000 加權指數", "1101 台泥", "2303 聯電", "2330 台積電", "2888 新光金", "8101 華冠"}));
    // A window whose activations clear the category shows an empty category after the import,
    // since the import itself activates nothing here.
    EXPECT_EQ(lists.category->currentText(), GetParam().activationClearsCategory ? "" : "All 全部");
    EXPECT_EQ(lists.stock->currentText(), "2330 台積電");
    EXPECT_EQ(lists.end->itemText(lists.end->count() - 1), "2003/01/02");
    EXPECT_EQ(lists.begin->currentText(), "2002/01/02");
    EXPECT_EQ(lists.end->currentText(), "2002/12/31");
}

std::pair<QueryLists, Form*> analysisWindow(StoredLists& t)
{
    Tfmstk001* w = t.openWindow<Tfmstk001>("K2");
    const ControlBoard& b = *w->Panel1;
    return {{b.cmbStkType, b.cmbStk, b.cmbStkBgDate, b.cmbStkEndDate}, w};
}

std::pair<QueryLists, Form*> closingHistory(StoredLists& t)
{
    auto* w = t.openWindow<Tfmstk009>("N24");
    return {{w->cmbStkType, w->cmbStk, w->cmbStkBgDate, w->cmbStkEndDate}, w};
}

std::pair<QueryLists, Form*> rangePicker(StoredLists& t)
{
    // The window's codes act once it has queried.
    t.f.query(t.openWindow<Tfmstk001>("K2"), QStringLiteral("All"), QStringLiteral("1101"), 0,
              QStringLiteral("2002/01/02"), QStringLiteral("2002/12/31"));
    // Putting the range picker's command in the mailbox and delivering it to the active window
    // opens the picker, which is then reached through fmstk401.
    fmstk998->CommandMailbox.MainCommand = QString::fromLatin1(command::code::RangePicker);
    frm000->deliverToActive();
    // Every activation copies the analysis window's lists afresh, choices cleared.
    Tfmstk401* w = fmstk401;
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void.
    EXPECT_TRUE(w);
    return {{w->cmbStkType, w->cmbStk, w->cmbStkBgDate, w->cmbStkEndDate}, nullptr};
}

std::pair<QueryLists, Form*> patternScan(StoredLists& t)
{
    auto* w = t.openWindow<Tfmstk995>("N67");
    return {{w->cmbStkType, w->cmbStk, w->cmbStkBgDate, w->cmbStkEndDate}, w};
}

// The last argument names each instance after its case, for example
// Windows/StoredQueryLists.AnImportReachesTheListsAndTheChoicesStay/analysis.
INSTANTIATE_TEST_SUITE_P(Windows, StoredQueryLists,
                         ::testing::Values(QueryListsCase{"analysis", analysisWindow, false},
                                           QueryListsCase{"closing_history", closingHistory, false},
                                           QueryListsCase{"range_picker", rangePicker, false},
                                           QueryListsCase{"pattern_scan", patternScan, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredLists, TheClosingHistoryShowsTheNewDayOnceChosen)
{
    auto* w = openWindow<Tfmstk009>("N24");
    choose(w->cmbStkType, QStringLiteral("All"));
    choose(w->cmbStk, QStringLiteral("2330"));
    choose(w->cmbStkBgDate, QStringLiteral("2002/12/02"));

    convertNewDay();
    // The new day can be chosen as an end date only once the import has stored it.
    choose(w->cmbStkEndDate, QStringLiteral("2003/01/02"));
    w->Button4->click();
    ASSERT_GT(w->grid.maxRows(), 0);
    // Grid rows count from 1, so maxRows is the last row, which holds the new day with 62.00 in
    // column 2.
    EXPECT_EQ(w->grid.cell(0, w->grid.maxRows()), "2003/01/02");
    EXPECT_EQ(w->grid.cell(2, w->grid.maxRows()), "62.00");
    // Making the window the active child and scrolling to the bottom puts the new row in the kept
    // picture.
    frm000->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    w->vaSpread1->scrollToBottom();
    QApplication::processEvents();
    keepPicture(frm000, QStringLiteral("closing_history_after_import"));
}

TEST_F(StoredLists, TheStockLookupListsTheNewSecurityThoughItsEntryWasCleared)
{
    auto* w = openWindow<Tfmstk402>("N20");
    const QList<QListWidgetItem*> entry = w->ListStkType->findItems(QStringLiteral("28 "), Qt::MatchStartsWith);
    ASSERT_EQ(entry.size(), 1);
    w->ListStkType->setCurrentItem(entry.front());
    // Industry 28 holds no security yet, so the grid is empty.
    ASSERT_EQ(w->grid.maxRows(), 0);
    // Every activation lists the industries afresh and so clears the entry chosen.
    w->activate();
    ASSERT_EQ(w->ListStkType->currentRow(), -1);

    convertNewDay();
    // The new security is listed although no industry entry is chosen.
    ASSERT_EQ(w->grid.maxRows(), 1);
    EXPECT_EQ(w->grid.cell(1, 1), "2888 新光金");
    EXPECT_EQ(w->ListStkType->currentRow(), -1);
}

TEST_F(StoredLists, TheWatchListListsTheIndustrysNewSecurityAndKeepsTheTicks)
{
    auto* w = openWindow<Tfmstk007>("N17");
    // Industry 23 starts with two stocks; ticking row 2 marks 2330 before the import.
    choose(w->cmbStkType, QStringLiteral("(23)"));
    ASSERT_EQ(w->grid1.maxRows(), 2);
    ASSERT_EQ(w->grid1.cell(2, 2), "2330");
    w->grid1.setCheckCell(1, 2, true);

    // An extra line adds 2317 to the day file.
    convertNewDay({QStringLiteral("2317#100%101^102&99,3000*鴻海!")});
    ASSERT_EQ(w->grid1.maxRows(), 3);
    QStringList rows;
    for (int r = 1; r <= 3; ++r) rows << w->grid1.cell(1, r) + ' ' + w->grid1.cell(2, r) + ' ' + w->grid1.cell(3, r);
    // Rows stay in code order, so 2317 lands between the two, and the tick stays with 2330, now in
    // row 3.
    EXPECT_EQ(rows, (QStringList{"0 2303 聯電", "0 2317 鴻海", "1 2330 台積電"}));
}

TEST_F(StoredLists, TheBetaWindowListsTheNewDaysOfItsSecurity)
{
    auto* w = openWindow<Tfrm301>("N12");
    // This window's stock list holds bare codes, so items are compared without names.
    choose(w->cmbStk, QStringLiteral("2330"));
    choose(w->cmbStkBgDate, QStringLiteral("2002/01/02"));
    ASSERT_EQ(w->cmbStkEndDate->currentText(), "2002/12/31");

    convertNewDay();
    EXPECT_TRUE(items(w->cmbStk).contains(QStringLiteral("2888")));
    EXPECT_EQ(w->cmbStk->currentText(), "2330");
    EXPECT_EQ(w->cmbStkEndDate->itemText(w->cmbStkEndDate->count() - 1), "2003/01/02");
    EXPECT_EQ(w->cmbStkBgDate->currentText(), "2002/01/02");
    EXPECT_EQ(w->cmbStkEndDate->currentText(), "2002/12/31");
}

}  // namespace
