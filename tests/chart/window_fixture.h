#pragma once

#include "platform/messages.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_workdir.h"

#include <QDate>
#include <QEvent>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class Database;
class QMdiSubWindow;
class QWidget;
class Tfmstk001;

// A left-button press or release at (x, y) of the widget, or a move there with no
// button held.
void sendMouse(QWidget* target, QEvent::Type type, int x, int y);

// The part of a widget that shows inside `sight` (a widget that holds it): its
// rectangle cut by every widget between, in the coordinates of `sight`; and its
// whole rectangle there.
QRect shownPart(const QWidget* c, const QWidget* sight);
QRect wholeRect(const QWidget* c, const QWidget* sight);

// One day of a stock written by writeStockDays.
struct StockDayRow {
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
};
// A stock of the test's own, listed as `name` in category "1", with a row for
// every weekday from `first` to `last` as `day` gives it and a volume of 1000.
void writeStockDays(Database& db, const QString& code, const QString& name, const QDate& first, const QDate& last,
                    const std::function<StockDayRow(const QDate&)>& day);

// A working folder whose database holds a few stocks with weekday bars from
// 2000/01/03 to 2002/12/31, the permanent windows and a shown main window of
// 1280 × 1024 whose layout sizes are those of a screen of the given width.
class WindowFixture {
public:
    explicit WindowFixture(int screenWidth = 1024);
    ~WindowFixture();

    // "新分析主畫面" from the menu; the new window is the active child.
    Tfmstk001* openAnalysisWindow();
    QMdiSubWindow* subWindowOf(Tfmstk001* window) const;
    void activate(Tfmstk001* window);
    // Chooses category, stock, period and dates on the query page as the user
    // does, then presses "查詢".
    void query(Tfmstk001* window, const QString& category, const QString& stock, int period, const QString& begin,
               const QString& end);
    void trigger(const char* item);

    // The fixture's stored days of the stock between two dates, both included.
    static QStringList daysBetween(const QDate& first, const QDate& last);

    TestWorkdir dir;
    messages::Recorder boxes;
};
