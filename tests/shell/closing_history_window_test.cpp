/*
 * Drives the closing-history data window end to end. The fixture adds four securities and six days
 * of one stock, opens the window through its menu item and keeps it in w. Helpers pick a category
 * and stock, run a query by setting the view's radio index and clicking the query button, and read
 * the grid back as bar-joined rows and combo boxes as item lists. Tests cover the opening size and
 * headings, category filtering, date lists, daily, weekly and monthly rows, grid layout, how typed
 * codes and dates are read, and which inputs are refused without changing the shown result.
 */
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "shell/tfmstk009.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/shell/data_window_fixture.h"
#include "tests/support/screenshots.h"
#include "tests/support/typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ClosingHistory : public ::testing::Test, public DataWindowTest {
protected:
    // Each seeded day lists date, open, close, high, low, volume, week key and month key, the same
    // order as the direct inserts further down; the week key changes only on 02/05 and the month
    // key on 02/01.
    void SetUp() override
    {
        addSecurity(QStringLiteral("1101"), QStringLiteral("台泥"));
        addSecurity(QStringLiteral("2330"), QStringLiteral("台積電"));
        addSecurity(QStringLiteral("8046"), QStringLiteral("南電"));
        addSecurity(QStringLiteral("9904"), QStringLiteral("寶成"));
        // Two weeks over a month's end, with a day of no trade and a day of no price.
        addDays(QStringLiteral("2330"), {{"2024/01/29", 100, 102, 103, 99, 1000, 5, 1},
                                         {"2024/01/30", 102, 101, 104, 100, 2000, 5, 1},
                                         {"2024/01/31", 101, 0, 0, 0, 0, 5, 1},
                                         {"2024/02/01", 101, 105, 106, 101, 3000, 5, 2},
                                         {"2024/02/02", 105, 104, 105, 103, 0, 5, 2},
                                         {"2024/02/05", 104, 110, 111, 104, 4000, 6, 2}});
        // The menu item creates the window and sets fmstk009; the assertion ends SetUp if it did
        // not.
        trigger("N24");
        ASSERT_NE(fmstk009, nullptr);
        w = fmstk009;
    }
    // The category must be chosen first, because choosing it refills the stock list that the
    // second choice searches.
    void pickStock(const char* category, const char* stock)
    {
        choose(w->cmbStkType, QString::fromUtf8(category));
        choose(w->cmbStk, QString::fromUtf8(stock));
    }
    // The view index is set before the click, since the query reads it; the expected rows below
    // show 0 as days, 1 as weeks and 2 as months.
    void query(int view)
    {
        w->rdsDataType->setItemIndex(view);
        w->Button4->click();
    }
    QStringList rows()
    {
        QStringList out;
        // Rows run from 1 to maxRows and columns 0 to 6, column 0 being the date, so each string
        // matches the layout used for buildHistory's rows.
        for (int r = 1; r <= w->grid.maxRows(); ++r) {
            QStringList cells;
            for (int c = 0; c <= 6; ++c) cells << w->grid.cell(c, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    Tfmstk009* w = nullptr;
};

TEST_F(ClosingHistory, OpensAsTheAnalysisWindowMenuOwnerWithItsHeadings)
{
    EXPECT_EQ(childOf(w)->size(), QSize(640, 560));
    EXPECT_TRUE(fmstk998->ToolWindowOpenFlag.Tfmstk009);
    EXPECT_EQ(w->grid.cell(0, 0), " 日期 ");
    EXPECT_EQ(w->grid.cell(1, 0), "開盤");
    EXPECT_EQ(w->grid.cell(5, 0), "漲跌幅%");
    EXPECT_EQ(w->grid.cell(6, 0), "成交量");
    EXPECT_EQ(w->rdsDataType->itemIndex(), 0);
    // The window menu now lists the child windows.
    QMenu* menu = frm000->submenu(QStringLiteral("N15"));
    // Emitting aboutToShow makes the menu rebuild its entries as it would just before opening,
    // without showing it.
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* a : menu->actions()) entries << a->text();
    EXPECT_TRUE(entries.contains("個股歷史收盤行情"));
}

TEST_F(ClosingHistory, CategoriesListTheirStocks)
{
    EXPECT_EQ(items(w->cmbStkType).first(), "All 全部");
    EXPECT_TRUE(items(w->cmbStkType).contains("SF 自選"));
    EXPECT_TRUE(items(w->cmbStkType).contains("80 管理股票"));

    // Adding 2330 to this table makes the SF category list exactly that stock.
    Query query(fmFnDb->ADOConnection1);
    query.setSql(QStringLiteral("insert into 自選 values('2330', '台積電')"));
    query.execSql();
    struct Case {
        const char* category;
        QStringList stocks;
    };
    const Case cases[] = {
        {"All 全部", {"1101 台泥", "2330 台積電", "8046 南電", "9904 寶成"}},
        {"SF 自選", {"2330 台積電"}},
        {"80 管理股票", {"8046 南電"}},
        {"90 存託憑證", {"9904 寶成"}},
        {"11 水泥工業", {"1101 台泥"}},
        {"12 食品工業", {}},
    };
    // Every category change clears the stock choice: the index is -1 even where exactly one stock
    // is listed.
    for (const Case& c : cases) {
        choose(w->cmbStkType, QString::fromUtf8(c.category));
        EXPECT_EQ(items(w->cmbStk), c.stocks) << c.category;
        EXPECT_EQ(w->cmbStk->currentIndex(), -1);
    }
}

TEST_F(ClosingHistory, AStockListsItsPricedDatesOldestToNewest)
{
    // Dates come from the stock's own rows: 01/31, which has no price, is left out, while 02/02,
    // priced but with no volume, stays; the range defaults to the first and last date.
    pickStock("All 全部", "2330 台積電");
    EXPECT_EQ(items(w->cmbStkBgDate),
              QStringList({"2024/01/29", "2024/01/30", "2024/02/01", "2024/02/02", "2024/02/05"}));
    EXPECT_EQ(w->cmbStkBgDate->currentText(), "2024/01/29");
    EXPECT_EQ(w->cmbStkEndDate->currentText(), "2024/02/05");
}

TEST_F(ClosingHistory, ShowsDaysWeeksAndMonths)
{
    pickStock("All 全部", "2330 台積電");
    // Days with no price or no volume are dropped: -0.98 is (101-102)/102, and +3.96 is
    // (105-101)/101, measured from the last kept close.
    query(0);
    EXPECT_EQ(w->lbStkName->text(), "2330 台積電  2024/01/29 至 2024/02/05");
    EXPECT_EQ(rows(), QStringList({"2024/01/29|100.00|102.00|103.00|99.00||1000",
                                   "2024/01/30|102.00|101.00|104.00|100.00|-0.98|2000",
                                   "2024/02/01|101.00|105.00|106.00|101.00|+3.96|3000",
                                   "2024/02/05|104.00|110.00|111.00|104.00|+4.76|4000"}));
    // Week key 5 merges 01/29, 01/30 and 02/01: open 100, close 105, high 106, low 99, mean volume
    // (1000+2000+3000)/3 = 2000; week 6 then rises (110-105)/105 = +4.76.
    query(1);
    EXPECT_EQ(rows(), QStringList({"2024/02/01|100.00|105.00|106.00|99.00||2000",
                                   "2024/02/05|104.00|110.00|111.00|104.00|+4.76|4000"}));
    // Month keys: January keeps 01/29 and 01/30 (mean volume 1500, close 101); February keeps
    // 02/01 and 02/05 (mean 3500), and its change is (110-101)/101 = +8.91.
    query(2);
    EXPECT_EQ(rows(), QStringList({"2024/01/30|100.00|101.00|104.00|99.00||1500",
                                   "2024/02/05|101.00|110.00|111.00|101.00|+8.91|3500"}));
}

// The corner shows its heading " 日期 " and the date column the whole date.
TEST_F(ClosingHistory, ShowsTheCornerHeadingAndWholeDates)
{
    // The frame is shown at a fixed size so that header widths and layout are real before they are
    // measured.
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->show();
    pickStock("All 全部", "2330 台積電");
    query(0);
    QApplication::processEvents();
    SpreadView* view = w->vaSpread1;
    auto* corner = view->findChild<QAbstractButton*>();
    ASSERT_TRUE(corner);
    EXPECT_TRUE(corner->isVisibleTo(view));
    const QFontMetrics headings = view->verticalHeader()->fontMetrics();
    EXPECT_GT(corner->width(), headings.horizontalAdvance(QStringLiteral(" 日期 ")));
    EXPECT_GT(view->verticalHeader()->width(), headings.horizontalAdvance(QStringLiteral("2024/01/29")));
    // The heading is drawn: the corner looks different without it.
    const QImage withHeading = corner->grab().toImage();
    // Clearing cell (0,0) must change the corner's pixels and restoring it must bring back the
    // same image, which shows that the corner paints that cell's text.
    w->grid.setCell(0, 0, QString());
    EXPECT_NE(corner->grab().toImage(), withHeading);
    w->grid.setCell(0, 0, QStringLiteral(" 日期 "));
    EXPECT_EQ(corner->grab().toImage(), withHeading);
    // Each price column is wide enough for its heading and its cells.
    for (int c = 0; c < 6; ++c) EXPECT_GE(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c)) << c;
}

// A stock of high prices and large volumes over enough days for a vertical scroll
// bar: at the window's size every column reads whole without scrolling sideways.
TEST_F(ClosingHistory, EveryColumnReadsWholeAtTheWindowsSize)
{
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->show();
    addSecurity(QStringLiteral("3008"), QStringLiteral("大立光"));
    stocktable::ensure(fmFnDb->ADOConnection1, QStringLiteral("3008"));
    Query q(fmFnDb->ADOConnection1);
    for (int i = 0; i < 90; ++i) {
        const QDate day = QDate(2024, 1, 1).addDays(i);
        // Closes run from 2345.5 upward by 5 a day and volumes from 98765432 upward by 1, so the
        // widest numbers fall on the last rows.
        const double close = 2345.5 + i * 5;
        q.setSql(QStringLiteral("insert into \"3008\" values(?, ?, ?, ?, ?, ?, ?, ?)"),
                 {day.toString(Qt::ISODate), close - 10, close, close + 15, close - 20, 98765432.0 + i,
                  day.weekNumber(), day.month()});
        q.execSql();
    }
    pickStock("All 全部", "3008 大立光");
    query(0);
    QApplication::processEvents();
    SpreadView* view = w->vaSpread1;
    ASSERT_EQ(w->grid.maxRows(), 90);
    // The 90th day's volume is 98765432 + 89 = 98765521, shown without decimals or separators.
    EXPECT_EQ(w->grid.cell(6, 90), QStringLiteral("98765521"));
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    int columns = 0;
    for (int c = 0; c < 6; ++c) {
        // QTableView declares sizeHintForColumn protected, so it is called through the base class,
        // where it is public.
        EXPECT_GE(view->columnWidth(c), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c)) << c;
        EXPECT_GE(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c)) << c;
        columns += view->columnWidth(c);
    }
    // The sum of the six column widths fitting inside the viewport is what keeps the horizontal
    // scroll bar hidden.
    EXPECT_LE(columns, view->viewport()->width());
    EXPECT_EQ(childOf(w)->size(), QSize(640, 560));
    keepPicture(frm000, QStringLiteral("closing_history_wide"));
}

TEST_F(ClosingHistory, TypedDatesAndCodesAreReadTheSameWay)
{
    pickStock("All 全部", "2330 台積電");
    // The code is typed without its name and the dates without leading zeros; both must read the
    // same as the picked items.
    w->cmbStk->setEditText(QStringLiteral("2330"));
    w->cmbStkBgDate->setEditText(QStringLiteral("2024/1/30"));
    w->cmbStkEndDate->setEditText(QStringLiteral("2024/2/1"));
    query(0);
    EXPECT_EQ(rows(), QStringList({"2024/01/30|102.00|101.00|104.00|100.00||2000",
                                   "2024/02/01|101.00|105.00|106.00|101.00|+3.96|3000"}));
    // Within one week: one row dated with the last day kept.
    query(1);
    // Worked numbers: 01/30 and 02/01 share week key 5, giving open 102, close 105, high 106, low
    // 100 and mean volume (2000+3000)/2 = 2500.
    EXPECT_EQ(rows(), QStringList({"2024/02/01|102.00|105.00|106.00|100.00||2500"}));
}

// A date typed over the whole begin field, keys and all, is read whole, the year
// included, or refused in words; a part the list completes is shown completed.
TEST_F(ClosingHistory, ADateTypedOverTheFieldIsReadWholeOrRefused)
{
    pickStock("All 全部", "2330 台積電");
    struct Case {
        const char* typed;
        const char* shown;     // the field's text after typing
        const char* firstRow;  // the date of the first row, or empty when refused
    };
    // A begin date before the stock's first day still yields rows from 2024/01/29; "2024/02" is
    // completed by the list; full-width digits and slashes are accepted; an impossible day and a
    // date with no day are refused.
    const Case cases[] = {{"2023/01/30", "2023/01/30", "2024/01/29"},
                          {"2024/2/1", "2024/2/1", "2024/02/01"},
                          {"2024/02", "2024/02/01", "2024/02/01"},
                          {"２０２４/２/１", "２０２４/２/１", "2024/02/01"},
                          {"２０２４／０２／０１", "２０２４／０２／０１", "2024/02/01"},
                          {"2024/02/30", "2024/02/30", ""},
                          {"2024/1", "2024/1", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        // Resetting the end to the last date for each case keeps an earlier case from narrowing
        // the range.
        w->cmbStkEndDate->setCurrentIndex(w->cmbStkEndDate->count() - 1);
        QLineEdit* edit = w->cmbStkBgDate->lineEdit();
        QApplication::setActiveWindow(w->window());
        edit->setFocus();
        // Ctrl+A selects the whole text, so the typed keys replace it rather than append to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        typeText(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->cmbStkBgDate->currentText(), c.shown);
        query(0);
        // An empty firstRow marks a refused case, which must show exactly one error box naming the
        // typed text.
        if (*c.firstRow != 0) {
            EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
            ASSERT_GT(w->grid.maxRows(), 0);
            EXPECT_EQ(w->grid.cell(0, 1), c.firstRow);
        } else {
            EXPECT_EQ(boxes.texts(messages::Kind::Error),
                      QStringList(QStringLiteral("「%1」不是有效的日期!").arg(QString::fromUtf8(c.typed))));
        }
    }
}

TEST_F(ClosingHistory, AnEndBeforeTheBeginGivesAnEmptyGrid)
{
    pickStock("All 全部", "2330 台積電");
    query(0);
    ASSERT_EQ(w->grid.maxRows(), 4);
    // Index 3 is 2024/02/02 and index 0 is 2024/01/29; the caption shows them in the order given,
    // and no box appears.
    w->cmbStkBgDate->setCurrentIndex(3);
    w->cmbStkEndDate->setCurrentIndex(0);
    query(0);
    EXPECT_EQ(w->grid.maxRows(), 0);
    EXPECT_EQ(w->lbStkName->text(), "2330 台積電  2024/02/02 至 2024/01/29");
    EXPECT_TRUE(boxes.shown().empty());
}

// A refused query, for its code or for a date, changes neither the caption nor the
// table: both still name and show the earlier query's days.
TEST_F(ClosingHistory, AnUnknownCodeOrABadDateRunsNoQuery)
{
    pickStock("All 全部", "2330 台積電");
    query(0);
    ASSERT_EQ(w->grid.maxRows(), 4);
    const QString caption = QStringLiteral("2330 台積電  2024/01/29 至 2024/02/05");
    ASSERT_EQ(w->lbStkName->text(), caption);
    const QStringList shown = rows();
    // Codes with quotes, unknown codes, a listed code with no table and an empty code draw a
    // warning; an impossible date or an empty begin date draws an error.
    const struct {
        const char* code;
        const char* begin;
        const char* end;
        messages::Kind box;
    } cases[] = {
        {"2330' or '1'='1", "2024/01/29", "2024/02/05", messages::Kind::Warning},
        {"9999", "2024/01/29", "2024/02/05", messages::Kind::Warning},
        {"8046", "2024/01/29", "2024/02/05", messages::Kind::Warning},  // listed, but no table
        {"", "2024/01/29", "2024/02/05", messages::Kind::Warning},
        {"2330 台積電", "2024/01/29", "2024/13/45", messages::Kind::Error},
        {"2330 台積電", "2026/13/01", "2024/02/05", messages::Kind::Error},
        {"2330 台積電", "", "2024/02/05", messages::Kind::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.begin + " " + c.end);
        boxes.clear();
        w->cmbStk->setEditText(QString::fromUtf8(c.code));
        w->cmbStkBgDate->setEditText(QString::fromUtf8(c.begin));
        w->cmbStkEndDate->setEditText(QString::fromUtf8(c.end));
        query(0);
        // Exactly one box per case: a second box would mean the query went on after refusing.
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.shown()[0].kind, c.box);
        EXPECT_EQ(w->lbStkName->text(), caption);
        EXPECT_EQ(rows(), shown);
    }
    frm000->setGeometry(0, 0, 1280, 1024);
    keepPicture(frm000, QStringLiteral("closing_history_refused_date"));
}

TEST_F(ClosingHistory, ATableWithoutPeriodKeysShowsDaysButFailsForWeeks)
{
    addSecurity(QStringLiteral("1000"), QStringLiteral("加權指數"));
    // The table has no week or month columns, so the daily query works while the weekly one fails.
    fmFnDb->ADOConnection1.exec(QStringLiteral(
        "CREATE TABLE \"1000\" (日期 TEXT, 開盤價 REAL, 收盤價 REAL, 最高價 REAL, 最低價 REAL, 總量 INTEGER);"
        "INSERT INTO \"1000\" VALUES ('2024-01-29', 1, 2, 3, 1, 10);"));
    pickStock("All 全部", "1000 加權指數");
    query(0);
    EXPECT_EQ(rows(), QStringList({"2024/01/29|1.00|2.00|3.00|1.00||10"}));
    w->rdsDataType->setItemIndex(1);
    // The handler is called directly rather than through the button, so DbError propagates to
    // EXPECT_THROW instead of passing through signal dispatch.
    EXPECT_THROW(w->Button4Click(), DbError);
    // The failed query leaves the days shown.
    EXPECT_EQ(rows(), QStringList({"2024/01/29|1.00|2.00|3.00|1.00||10"}));
}

}  // namespace
