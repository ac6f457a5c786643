// Draws the pictures of the help pages into a folder (data/htm when shipping):
//   make_help_pictures <folder>
// The candle pictures come from the chart core's routines; the chart, the KD pane,
// the closing history and the watch list are the program's own windows on a
// 1280 × 1024 screen, over made-up securities with made-up days.
#include "chart/control_board.h"
#include "chart/indicator_panes.h"
#include "chart/tfmstk001.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "shell/startup.h"
#include "shell/tfmstk007.h"
#include "shell/tfmstk009.h"
#include "shell/tfrm000.h"
#include "store/fm_fn_db.h"
#include "store/stock_table.h"
#include "tests/chart/help_pictures.h"
#include "tests/support/test_workdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// A made-up security: its code, its name, and the price its days start from and wave around.
struct Security {
    const char* code;
    const char* name;
    double base;
};
const Security kSecurities[] = {{"1199", "青山水泥", 25},
                                {"1299", "晨曦食品", 48},
                                {"2399", "曉光電子", 115},
                                {"2699", "海鷗航運", 36},
                                {"2899", "松柏金控", 19.5}};
// Days run from the first to the last date inclusive; writeDays skips Saturdays and Sundays.
const QDate kFirstDay(2025, 12, 1);
const QDate kLastDay(2026, 12, 1);

// A slow wave with a fixed-seed random ripple: rising and falling candles.
void writeDays(Database& db, const Security& s, unsigned seed)
{
    const QString code = QString::fromLatin1(s.code);
    stocktable::ensure(db, code);
    auto insert =
        db.prepare(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?)").arg(stocktable::quoted(code)));
    // A fixed seed gives the same days on every run, so the pictures come out the same.
    std::mt19937 random(seed);
    std::normal_distribution<double> step(0, 0.012);
    std::uniform_real_distribution<double> wick(0, 0.012);
    // All rows of one security go in under a single transaction, committed once the last day is
    // written.
    Transaction t(db);
    double close = s.base;
    int i = 0;
    for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5) continue;
        // The open moves half a random step from the last close; the close then takes a full step
        // plus a sine swing of 0.4% of the base price, and never falls below 1.0.
        const double open = close * (1 + step(random) / 2);
        close = std::max(1.0, close * (1 + step(random)) + s.base * 0.004 * std::sin(i / 25.0));
        // Prices are rounded to steps of 0.05: for example, 115.237 × 20 = 2304.74, which rounds
        // to 2305, giving 115.25.
        const auto price = [](double v) { return std::round(v * 20) / 20; };
        const double o = price(open), c = price(close);
        // The two wick values lie up to 1.2% above the larger and below the smaller of open and
        // close; the volume cycles, so that for i = 11 it is 1000 + 4279 % 4000 = 1279.
        const QVariantList row{datetext::toIso(d),
                               o,
                               c,
                               price(std::max(o, c) * (1 + wick(random))),
                               price(std::min(o, c) * (1 - wick(random))),
                               1000 + (i * 389) % 4000,
                               d.weekNumber(),
                               d.month()};
        // Parameters are bound from 1, and the reset lets the same prepared statement take the
        // next day.
        for (int k = 0; k < row.size(); ++k) insert->bind(k + 1, row[k]);
        insert->run();
        insert->reset();
        ++i;
    }
    t.commit();
}

// Picks the first item that starts with the text, then emits activated so that the form's handlers
// run as they would for a user's pick.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchStartsWith);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Reports a failed write on stderr but returns, so that main still writes the other pictures and
// only the exit code shows the failure.
bool save(const QImage& image, const QString& file)
{
    if (image.save(file)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

// Finds the MDI frame that holds a form, so that the frame, not the bare form, is resized, grabbed
// and closed; returns nullptr if no frame holds it.
QMdiSubWindow* childOf(QWidget* form)
{
    for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
        if (w->widget() == form) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is made, so that the windows render without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A wrong argument count exits with 2, apart from the 1 of a failed picture.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_help_pictures <folder>\n");
        return 2;
    }
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // The candle pictures need no database and are drawn before any window exists.
    bool ok = save(candlePicture(), out.filePath(QStringLiteral("fig_candle.png"))) &&
              save(patternsPicture(), out.filePath(QStringLiteral("fig_patterns.png")));

    TestWorkdir dir;
    createPermanentWindows();
    Database& db = fmFnDb->ADOConnection1;
    unsigned seed = 7;
    // Each security gets its own seed, 7, 8, 9 and so on, and is listed in 證券別 before its days are
    // written.
    for (const Security& s : kSecurities) {
        db.exec(QStringLiteral("insert into 證券別 values ('%1', '%2', '1')")
                    .arg(QString::fromLatin1(s.code), QString::fromUtf8(s.name)));
        writeDays(db, s, seed++);
    }
    db.exec(QStringLiteral("insert into 自選 values ('2399', '曉光電子'), ('1199', '青山水泥')"));
    // The screen width is pinned to 1280, so that the layout matches the 1280 × 1024 geometry and
    // not the offscreen screen.
    frm000->screenWidth = [] { return 1280; };
    frm000->setGeometry(0, 0, 1280, 1024);
    frm000->FormActivate();
    frm000->show();
    // Lets the show and layout events run before the first menu item is triggered.
    QApplication::processEvents();

    // The analysis window after a daily query, KD in the lower pane.
    frm000->item(QStringLiteral("K2"))->trigger();
    // The menu item just triggered leaves the analysis window as the active sub-window.
    auto* chart = qobject_cast<Tfmstk001*>(frm000->mdiArea()->activeSubWindow()->widget());
    ControlBoard& board = *chart->Panel1;
    // Security type, security and start date are chosen in this order, then the daily data type,
    // before Button4 runs the query.
    choose(board.cmbStkType, QStringLiteral("All"));
    choose(board.cmbStk, QStringLiteral("2399"));
    choose(board.cmbStkBgDate, QStringLiteral("2026/06/01"));
    board.rdsDataType->setItemIndex(0);
    board.Button4->click();
    // Selecting the KD entry alone does not redraw the lower pane; the click handler does.
    board.cmbImg3->setCurrentIndex(paneListIndex(PaneKind::KD));
    chart->cmbImg3Click();
    // Wide enough to show the board beside the chart, on its query page.
    childOf(chart)->resize(1060, 800);
    // The query page is found by its tab text rather than by its index.
    for (int i = 0; i < board.PageControl2->count(); ++i)
        if (board.PageControl2->tabText(i) == QStringLiteral("查詢")) board.PageControl2->setCurrentIndex(i);
    QApplication::processEvents();
    // The save comes before && ok, so that each picture is still written after an earlier one
    // failed.
    ok = save(childOf(chart)->grab().toImage(), out.filePath(QStringLiteral("fig_chart.png"))) && ok;
    // This picture is the lower pane's own image, without the window around it.
    ok = save(chart->View.Image3.image(), out.filePath(QStringLiteral("fig_kd.png"))) && ok;
    childOf(chart)->close();

    // The closing history of a week view and the watch list.
    frm000->item(QStringLiteral("N24"))->trigger();
    // The form opened by N24 is reached through its global; data type 1 asks for the week view.
    Tfmstk009* history = fmstk009;
    choose(history->cmbStkType, QStringLiteral("All"));
    choose(history->cmbStk, QStringLiteral("2399"));
    choose(history->cmbStkBgDate, QStringLiteral("2026/10/01"));
    history->rdsDataType->setItemIndex(1);
    history->Button4->click();
    QApplication::processEvents();
    ok = save(childOf(history)->grab().toImage(), out.filePath(QStringLiteral("fig_history.png"))) && ok;
    childOf(history)->close();

    frm000->item(QStringLiteral("N17"))->trigger();
    Tfmstk007* watch = fmstk007;
    choose(watch->cmbStkType, QStringLiteral("(11)"));
    QApplication::processEvents();
    ok = save(childOf(watch)->grab().toImage(), out.filePath(QStringLiteral("fig_watchlist.png"))) && ok;

    // The program exits with 0 only when all six pictures were written.
    destroyPermanentWindows();
    return ok ? 0 : 1;
}
