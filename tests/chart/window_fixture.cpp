/*
 * Builds the world the chart window tests run in and the helpers they share. The constructor seeds
 * the database with four listed securities in category 1, one watch-list entry and generated
 * weekday bars for 2330 and 1101, then activates and shows the main frame. Other helpers send
 * synthetic mouse events, work out which part of a widget is visible, trigger menu items, run a
 * user-like query on an analysis window and write a test's own stock. The frame's screenWidth is
 * set before FormActivate runs, and the destructor destroys the permanent windows the constructor
 * created.
 */
#include "tests/chart/window_fixture.h"

#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "shell/startup.h"
#include "shell/tfrm000.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {

// The span of generated bars; daysBetween clamps to it.
const QDate kFirstDay(2000, 1, 3);
const QDate kLastDay(2002, 12, 31);

// dayOfWeek runs from 1 for Monday to 7, so this keeps Monday to Friday; holidays are not skipped.
bool isTradingDay(const QDate& d) { return d.dayOfWeek() <= 5; }

// A slow wave with a weekly ripple, so that candles rise and fall and the price
// range of every view is wide.
void writeStock(Database& db, const QString& code, double base)
{
    stocktable::ensure(db, code);
    auto insert =
        db.prepare(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)));
    // All rows are written in one transaction, committed after the loop.
    Transaction t(db);
    int i = 0;
    for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1)) {
        if (!isTradingDay(d)) continue;
        // The mid price stays within base ± 12, for example 60 at i = 0 when base is 60.
        const double mid = base + 10 * std::sin(i / 40.0) + 2 * std::sin(i / 3.0);
        // Odd i gives a rising candle (open mid − 0.8, close mid + 0.8) and even i a falling one,
        // both rounded to cents; at i = 0 with base 60 the open is 60.8 and the close 59.2.
        const double open = std::round((mid - (i % 2 ? 0.8 : -0.8)) * 100) / 100;
        const double close = std::round((mid + (i % 2 ? 0.8 : -0.8)) * 100) / 100;
        // High and low lie 1.5 beyond the body, and the volume 1000 + (37i mod 900) stays between
        // 1000 and 1899.
        const QVariantList row{
            datetext::toIso(d),    open,           close,    std::max(open, close) + 1.5, std::min(open, close) - 1.5,
            1000 + (i * 37) % 900, d.weekNumber(), d.month()};
        // Parameters are bound from 1.
        for (int c = 0; c < row.size(); ++c) insert->bind(c + 1, row[c]);
        insert->run();
        // Resetting lets the prepared statement be reused for the next row.
        insert->reset();
        ++i;
    }
    t.commit();
}

}  // namespace

void sendMouse(QWidget* target, QEvent::Type type, int x, int y)
{
    const QPointF p(x, y);
    // A press carries the left button as both the cause and a held button, a release carries it
    // only as the cause, and a move carries neither.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, p, target->mapToGlobal(p), button, buttons, Qt::NoModifier);
    // sendEvent delivers at once, so the widget has handled the event when this returns.
    QApplication::sendEvent(target, &e);
}

QRect shownPart(const QWidget* c, const QWidget* sight)
{
    // Starts from the whole rectangle and intersects it with every ancestor below sight, then with
    // sight itself. A 100-wide child at x = −20 inside a 50-wide parent keeps only x 0 to 49.
    QRect r = wholeRect(c, sight);
    for (const QWidget* p = c->parentWidget(); p && p != sight; p = p->parentWidget())
        r &= QRect(p->mapTo(sight, QPoint(0, 0)), p->size());
    return r & sight->rect();
}

// mapTo needs sight to be an ancestor of c.
QRect wholeRect(const QWidget* c, const QWidget* sight) { return {c->mapTo(sight, QPoint(0, 0)), c->size()}; }

WindowFixture::WindowFixture(int screenWidth)
{
    createPermanentWindows();
    Database& db = fmFnDb->ADOConnection1;
    // All four securities are listed in category 1; only 2330 and 1101 get bars below.
    db.exec(QStringLiteral("insert into 證券別 values ('2330', '台積電', '1'), ('2303', '聯電', '1'), "
                           "('1101', '台泥', '1'), ('8101', '華冠', '1')"));
    db.exec(QStringLiteral("insert into 自選 values ('2330', '台積電')"));
    writeStock(db, QStringLiteral("2330"), 60);
    writeStock(db, QStringLiteral("1101"), 20);
    // Layout sizes follow this width, independent of the real screen.
    frm000->screenWidth = [screenWidth] { return screenWidth; };
    frm000->FormActivate();
    // The frame fills a 1280 × 1024 screen, as it does without a window manager;
    // windows are kept inside its client area.
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->show();
}

WindowFixture::~WindowFixture() { destroyPermanentWindows(); }

Tfmstk001* WindowFixture::openAnalysisWindow()
{
    trigger("K2");
    return qobject_cast<Tfmstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
}

QMdiSubWindow* WindowFixture::subWindowOf(Tfmstk001* window) const
{
    // Null when the window has no sub-window in the MDI area.
    for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
        if (w->widget() == window) return w;
    return nullptr;
}

void WindowFixture::activate(Tfmstk001* window) { frm000->mdiArea()->setActiveSubWindow(subWindowOf(window)); }

// Menu items are looked up by their code, such as "K2".
void WindowFixture::trigger(const char* item) { frm000->item(QString::fromLatin1(item))->trigger(); }

void WindowFixture::query(Tfmstk001* window, const QString& category, const QString& stock, int period,
                          const QString& begin, const QString& end)
{
    ControlBoard& b = *window->Panel1;
    // A user's choice in a list: the item, then the list's click handler.
    const auto choose = [](QComboBox* list, const QString& text) {
        // findText gives −1 for a missing text; the list is then cleared and activated is emitted
        // with −1.
        const int i = list->findText(text, Qt::MatchStartsWith);
        list->setCurrentIndex(i);
        emit list->activated(i);
    };
    choose(b.cmbStkType, category);
    choose(b.cmbStk, stock);
    // An empty date leaves whatever choosing the stock put in that list.
    if (!begin.isEmpty()) choose(b.cmbStkBgDate, begin);
    if (!end.isEmpty()) choose(b.cmbStkEndDate, end);
    // period is the index of the choice in the data-type group.
    b.rdsDataType->setItemIndex(period);
    // A real mouse click, so the button's click handlers run as for a user.
    QTest::mouseClick(b.Button4, Qt::LeftButton);
}

void writeStockDays(Database& db, const QString& code, const QString& name, const QDate& first, const QDate& last,
                    const std::function<StockDayRow(const QDate&)>& day)
{
    // The stock is listed in category 1 before its table is made and filled.
    auto listed = db.prepare(QStringLiteral("insert into 證券別 values (?, ?, '1')"));
    listed->bind(1, code);
    listed->bind(2, name);
    listed->run();
    stocktable::ensure(db, code);
    auto insert =
        db.prepare(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)));
    Transaction t(db);
    // Only weekdays get rows; the volume is fixed at 1000 and the prices come from the callback.
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (!isTradingDay(d)) continue;
        const StockDayRow r = day(d);
        const QVariantList row{d.toString(Qt::ISODate), r.open,   r.close, r.high, r.low, 1000,
                               d.weekNumber(),          d.month()};
        for (int c = 0; c < row.size(); ++c) insert->bind(c + 1, row[c]);
        insert->run();
        insert->reset();
    }
    t.commit();
}

QStringList WindowFixture::daysBetween(const QDate& first, const QDate& last)
{
    QStringList days;
    // Only the constructor's bar span is covered, so days a test writes with writeStockDays
    // outside it are not listed.
    for (QDate d = std::max(first, kFirstDay); d <= std::min(last, kLastDay); d = d.addDays(1))
        if (isTradingDay(d)) days << datetext::format(d);
    return days;
}
