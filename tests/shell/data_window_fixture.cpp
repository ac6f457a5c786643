/*
 * Test base that builds the program's permanent windows on construction and removes them on
 * destruction, with helpers used between those two points. The helpers run menu items, write
 * securities and daily prices through fmFnDb's connection, read the watch list back, and act like
 * a user on combo boxes and grid check cells.
 */
#include "tests/shell/data_window_fixture.h"

#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

// The members dir and boxes are constructed before this body runs, so the working folder and the
// message recorder are in place before any window is created.
DataWindowTest::DataWindowTest() { createPermanentWindows(); }

DataWindowTest::~DataWindowTest() { destroyPermanentWindows(); }

void DataWindowTest::trigger(const char* item)
{
    QAction* action = frm000->item(QString::fromLatin1(item));
    // A disabled item fails the test and names the item. ASSERT only returns from this helper, so
    // the item is not triggered but the calling test keeps running.
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
}

void DataWindowTest::addSecurity(const QString& code, const QString& name)
{
    Query q(fmFnDb->ADOConnection1);
    q.setSql(QStringLiteral("insert into 證券別 values(?, ?, '3')"), {code, name});
    q.execSql();
}

void DataWindowTest::addDays(const QString& code, std::initializer_list<Day> days)
{
    // The per-code table must exist before the inserts. The code is quoted into the SQL text
    // because a table name cannot be a bound parameter.
    stocktable::ensure(fmFnDb->ADOConnection1, code);
    Query q(fmFnDb->ADOConnection1);
    for (const Day& d : days) {
        // The "yyyy/mm/dd" date is converted to ISO form before it is stored; the other seven
        // values bind in Day's field order.
        q.setSql(QStringLiteral("insert into %1 values(?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)),
                 {datetext::isoFromText(QString::fromLatin1(d.date)), d.open, d.close, d.high, d.low, d.volume, d.week,
                  d.month});
        q.execSql();
    }
}

QStringList DataWindowTest::watchList()
{
    Query q(fmFnDb->ADOConnection1);
    // Ordering by rowid gives the rows back in a fixed order.
    q.setSql(QStringLiteral("select * from 自選 order by rowid"));
    q.open();
    QStringList codes;
    for (; !q.eof(); q.next()) codes << q.text(QStringLiteral("股票代號"));
    q.close();
    return codes;
}

QMdiSubWindow* DataWindowTest::childOf(QWidget* form)
{
    for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
        if (w->widget() == form) return w;
    // Gives null when no child window of the MDI area wraps the form.
    return nullptr;
}

void DataWindowTest::choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so it is emitted here to run handlers that
    // listen only for user choices.
    emit box->activated(index);
}

void DataWindowTest::tick(SpreadView* view, int col, int row, bool ticked)
{
    QAbstractItemModel* model = view->model();
    // col and row count from 1 and are shifted to model indexes: tick(view, 2, 1, true) sets
    // index(0, 1) to Checked.
    ASSERT_TRUE(
        model->setData(model->index(row - 1, col - 1), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}
