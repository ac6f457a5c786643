#include "chart/tfmstk001.h"
#include "indicators/cdp_table.h"
#include "indicators/quote_table.h"
#include "indicators/tfmstk002.h"
#include "indicators/tfmstk008.h"
#include "platform/form.h"
#include "shell/tfrm000.h"
#include "tests/chart/window_fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>

namespace {

// The frame on a 1280 × 1024 screen without a window manager: it fills the screen.
class Placement : public ::testing::Test {
protected:
    Placement() : f(1280)
    {
        QApplication::processEvents();
        client = frm000->mdiArea()->viewport()->rect();
    }

    // The child windows lie wholly in the frame's client area.
    void expectChildrenInside(const char* opened)
    {
        for (QMdiSubWindow* w : frm000->mdiArea()->subWindowList())
            EXPECT_TRUE(client.contains(w->geometry()))
                << opened << ": " << w->windowTitle().toStdString() << " at " << w->x() << "," << w->y() << " "
                << w->width() << "x" << w->height();
    }

    WindowFixture f;
    QRect client;
};

TEST_F(Placement, EveryNewWindowOpensInsideTheFramesClientArea)
{
    ASSERT_GE(client.width(), 1200);
    ASSERT_GE(client.height(), 900);
    // Three analysis windows, the scan window and the tool windows, one after the other.
    for (const char* item : {"K2", "K2", "K2", "N68", "N20", "N24", "N46", "N64", "N17", "N25", "K1", "N29", "N38"}) {
        f.trigger(item);
        QApplication::processEvents();
        expectChildrenInside(item);
    }
    // The first analysis window shows its board on the right inside the frame.
    auto* first = qobject_cast<Tfmstk001*>(frm000->mdiArea()->subWindowList().first()->widget());
    ASSERT_TRUE(first);
    EXPECT_TRUE(client.contains(f.subWindowOf(first)->geometry()));

    // The quote table and the CDP table are windows of their own over the frame.
    const QRect onScreen(frm000->mdiArea()->viewport()->mapToGlobal(QPoint(0, 0)), client.size());
    for (const char* item : {"N19", "CDR2"}) f.trigger(item);
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(fmstk002), static_cast<QWidget*>(fmstk008)}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(onScreen.contains(w->frameGeometry())) << w->windowTitle().toStdString();
    }
}

// The screen as a user sees it: the frame, and over it the quote table and the
// CDP table, each with a title bar of its caption, as a window manager adds one.
QImage screenPicture()
{
    QImage screen(1280, 1024, QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.drawPixmap(frm000->geometry().topLeft(), frm000->grab());
    for (QWidget* w : {static_cast<QWidget*>(fmstk002), static_cast<QWidget*>(fmstk008)}) {
        if (!w->isVisible()) continue;
        const int bar = painter.fontMetrics().height() + 6;
        const QRect title(w->pos(), QSize(w->width(), bar));
        painter.fillRect(title, QColor(0x33, 0x55, 0x99));
        painter.setPen(Qt::white);
        painter.drawText(title.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
        painter.drawPixmap(w->pos() + QPoint(0, bar), w->grab());
    }
    return screen;
}

// Where the client area of each top-level window of the program stands as it shows
// (the frame a window manager adds lies around it).
class ShowPlaces : public QObject {
public:
    ShowPlaces() { qApp->installEventFilter(this); }
    ~ShowPlaces() override { qApp->removeEventFilter(this); }
    std::map<QString, QRect> at;  // by class name, the last showing

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w && w->isWindow())
            at[QString::fromLatin1(w->metaObject()->className())] = w->geometry();
        return false;
    }
};

// The quote table, the CDP table and the maintenance window have their place below
// the menu bar before they show, so that a window manager opens them there and not
// over the menu.
TEST_F(Placement, TopLevelWindowsOpenBelowTheMenuBar)
{
    f.trigger("K2");  // the tables show only while a child is open
    QApplication::processEvents();
    const int menuBottom = frm000->menuBar()->mapToGlobal(QPoint(0, frm000->menuBar()->height())).y();
    ShowPlaces places;
    for (const char* item : {"N19", "CDR2", "N14"}) f.trigger(item);
    QApplication::processEvents();
    const QRect onScreen(frm000->mdiArea()->viewport()->mapToGlobal(QPoint(0, 0)), client.size());
    for (const char* name : {"Tfmstk002", "Tfmstk008", "TfrmDbTrans"}) {
        ASSERT_TRUE(places.at.count(QString::fromLatin1(name))) << name;
        const QRect shown = places.at[QString::fromLatin1(name)];
        EXPECT_GE(shown.top(), menuBottom) << name;
        EXPECT_TRUE(onScreen.contains(shown.topLeft())) << name;
    }
    keepPicture(frm000, QStringLiteral("tables_over_frame"));
}

// The quote table names the stock whose rows it holds, and follows the analysis
// window that loads it.
TEST_F(Placement, TheQuoteTableNamesItsStock)
{
    Tfmstk001* first = f.openAnalysisWindow();
    f.query(first, "All", "2330", 0, "2002/01/02", "2002/12/31");
    f.trigger("N19");
    QApplication::processEvents();
    EXPECT_EQ(fmstk002->windowTitle(), QStringLiteral("行情對照表 - 2330 台積電"));
    Tfmstk001* second = f.openAnalysisWindow();
    f.query(second, "All", "1101", 0, "2002/01/02", "2002/12/31");
    QApplication::processEvents();
    EXPECT_EQ(fmstk002->windowTitle(), QStringLiteral("行情對照表 - 1101 台泥"));
    f.activate(first);
    QApplication::processEvents();
    EXPECT_EQ(fmstk002->windowTitle(), QStringLiteral("行情對照表 - 2330 台積電"));
}

// The CDP table serves the active analysis window: its title names that window's
// stock, and it shows that stock's levels or none.
TEST_F(Placement, TheCdpTableNamesItsStockAndFollowsTheWindowItServes)
{
    // The levels of the stock whose bars the quote table holds now.
    const auto levels = [] {
        TextGrid expected(7, 0);
        fillCDPTable(quoteTable(), expected);
        return expected;
    };
    const auto rows = [](const TextGrid& grid) {
        QStringList out;
        for (int r = 1; r <= grid.maxRows(); ++r) {
            QStringList cells;
            for (int c = 0; c <= 7; ++c) cells << grid.cell(c, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    const auto expectTable = [&rows](const TextGrid& expected, const char* when) {
        EXPECT_EQ(rows(fmstk008->grid), rows(expected)) << when;
    };
    Tfmstk001* first = f.openAnalysisWindow();
    f.query(first, "All", "2330", 0, "2002/01/02", "2002/12/31");
    f.trigger("CDR2");
    fmstk008->Button1->click();
    const TextGrid tsmc = levels();
    ASSERT_EQ(tsmc.maxRows(), 12);
    EXPECT_EQ(fmstk008->windowTitle(), QStringLiteral("近12日超短線CDP - 2330 台積電"));
    EXPECT_EQ(fmstk008->txtTitle->text(), fmstk008->windowTitle());
    expectTable(tsmc, "computed");
    keepPicture(fmstk008, QStringLiteral("cdp_titled"));

    // A window that shows no stock: no stock named, no table, also when asked to compute.
    Tfmstk001* second = f.openAnalysisWindow();
    EXPECT_EQ(fmstk008->windowTitle(), QStringLiteral("近12日超短線CDP"));
    EXPECT_EQ(fmstk008->txtTitle->text(), QStringLiteral("近12日超短線CDP"));
    EXPECT_EQ(fmstk008->grid.maxRows(), 0);
    fmstk008->Button1->click();
    EXPECT_EQ(fmstk008->grid.maxRows(), 0);

    // Its query, then the first window again: the table follows each.
    f.query(second, "All", "1101", 0, "2002/01/02", "2002/12/31");
    EXPECT_EQ(fmstk008->windowTitle(), QStringLiteral("近12日超短線CDP - 1101 台泥"));
    expectTable(levels(), "second window queried");
    f.activate(first);
    EXPECT_EQ(fmstk008->windowTitle(), QStringLiteral("近12日超短線CDP - 2330 台積電"));
    expectTable(tsmc, "first window again");

    // Closed, the window no longer computes; it still names the stock served and
    // drops a table of another.
    fmstk008->Button2->click();
    f.activate(second);
    EXPECT_EQ(fmstk008->windowTitle(), QStringLiteral("近12日超短線CDP - 1101 台泥"));
    EXPECT_EQ(fmstk008->grid.maxRows(), 0);
    // With the window served closed, nothing is served.
    f.trigger("CDR2");
    fmstk008->Button1->click();
    f.subWindowOf(second)->close();
    f.subWindowOf(first)->close();
    QApplication::processEvents();
    EXPECT_EQ(fmstk008->windowTitle(), QStringLiteral("近12日超短線CDP"));
    EXPECT_EQ(fmstk008->grid.maxRows(), 0);
}

// The two tables open side by side below the menu bar, each whole in sight.
TEST_F(Placement, TheQuoteTableAndTheCdpTableOpenSideBySide)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    f.trigger("N19");
    f.trigger("CDR2");
    fmstk008->Button1->click();
    QApplication::processEvents();
    const int menuBottom = frm000->menuBar()->mapToGlobal(QPoint(0, frm000->menuBar()->height())).y();
    const QRect onScreen(frm000->mdiArea()->viewport()->mapToGlobal(QPoint(0, 0)), client.size());
    const QRect quotes = fmstk002->frameGeometry();
    const QRect cdp = fmstk008->frameGeometry();
    EXPECT_FALSE(quotes.intersects(cdp)) << quotes.x() << "," << quotes.y() << " " << cdp.x() << "," << cdp.y();
    for (const QRect& r : {quotes, cdp}) {
        EXPECT_GE(r.top(), menuBottom);
        EXPECT_TRUE(onScreen.contains(r));
    }
    keepPicture(screenPicture(), QStringLiteral("quote_table_and_cdp"));
}

TEST_F(Placement, AWindowLargerThanTheClientAreaIsMadeToFit)
{
    frm000->setGeometry(0, 0, 700, 500);
    QApplication::processEvents();
    client = frm000->mdiArea()->viewport()->rect();
    f.trigger("N46");  // the help window, 1000 × 700 on this screen
    QApplication::processEvents();
    expectChildrenInside("N46");
    EXPECT_EQ(frm000->mdiArea()->subWindowList().first()->geometry(), client);
}

TEST_F(Placement, TilingNineChildrenKeepsTheFramesSize)
{
    for (int i = 0; i < 8; ++i) f.trigger("K2");
    // A ninth window whose laid-out content is taller than the screen.
    auto* tall = new Form;
    auto* layout = new QVBoxLayout(tall);
    auto* content = new QWidget(tall);
    content->setMinimumSize(300, 1300);
    layout->addWidget(content);
    frm000->addChild(tall, QSize(300, 400));
    QApplication::processEvents();
    const QSize mdiSize = frm000->mdiArea()->size();
    f.trigger("N58");
    QApplication::processEvents();
    EXPECT_EQ(frm000->size(), QSize(1280, 1024));
    EXPECT_EQ(frm000->mdiArea()->size(), mdiSize);
    // An analysis window maximised afterwards fits the frame and shows its bottom edge.
    QMdiSubWindow* analysis = frm000->mdiArea()->subWindowList().first();
    analysis->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(frm000->size(), QSize(1280, 1024));
    EXPECT_LE(analysis->geometry().bottom(), frm000->mdiArea()->height());
}

// The windows a user opens side by side: three analysis windows (one queried),
// the scan window, the closing history, the lookup and the watch list.
class Arranged : public Placement {
protected:
    void SetUp() override
    {
        analysis = f.openAnalysisWindow();
        f.query(analysis, "All", "2330", 0, "2002/01/02", "2002/12/31");
        for (const char* item : {"K2", "K2", "N68", "N24", "N20", "N17"}) f.trigger(item);
        QApplication::processEvents();
        windows = frm000->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        ASSERT_EQ(windows.size(), 7);
    }
    // The strip at the top of a window that holds its title.
    static QRect titleBar(const QMdiSubWindow* w)
    {
        return {w->pos(), QSize(w->width(), w->widget()->mapTo(w, QPoint(0, 0)).y())};
    }

    Tfmstk001* analysis = nullptr;
    QList<QMdiSubWindow*> windows;
};

TEST_F(Arranged, TilingPutsEveryWindowInItsOwnPartOfTheClientArea)
{
    f.trigger("N58");
    QApplication::processEvents();
    keepPicture(frm000, QStringLiteral("tiled"));
    client = frm000->mdiArea()->viewport()->rect();
    expectChildrenInside("N58");
    int covered = 0;
    for (QMdiSubWindow* w : windows) {
        covered += w->width() * w->height();
        for (QMdiSubWindow* other : windows)
            if (other != w) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry())) << w->windowTitle().toStdString();
            }
    }
    // Together they cover the client area.
    EXPECT_EQ(covered, client.width() * client.height());
    EXPECT_FALSE(frm000->mdiArea()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(frm000->mdiArea()->verticalScrollBar()->isVisible());
    // The queried window drew its chart again at its tile's size.
    EXPECT_LT(analysis->PaintBox1->width(), 854);
    EXPECT_EQ(analysis->View.PaintBox1.width(), analysis->PaintBox1->width());
}

TEST_F(Arranged, CascadingKeepsEveryTitleBarInSight)
{
    f.trigger("N59");
    QApplication::processEvents();
    keepPicture(frm000, QStringLiteral("cascaded"));
    expectChildrenInside("N59");
    const QList<QMdiSubWindow*> stacked = frm000->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (int i = 0; i < stacked.size(); ++i) {
        const QRect title = titleBar(stacked[i]);
        for (int j = i + 1; j < stacked.size(); ++j)
            EXPECT_FALSE(stacked[j]->geometry().intersects(title))
                << stacked[i]->windowTitle().toStdString() << " under " << stacked[j]->windowTitle().toStdString();
    }
    // The windows keep the sizes they were opened at where the area has room.
    for (QMdiSubWindow* w : stacked)
        if (qobject_cast<Tfmstk001*>(w->widget()) == nullptr) {
            EXPECT_GE(w->width(), 600) << w->windowTitle().toStdString();
        }
    // The stack uses the whole area: the window in front reaches its bottom-right
    // corner, the one behind all starts at its top-left.
    EXPECT_EQ(stacked.first()->geometry().topLeft(), client.topLeft());
    EXPECT_EQ(stacked.last()->geometry().bottomRight(), client.bottomRight());
}

// A window restored from the whole area or from its icon comes back inside the
// frame, also when the frame became smaller meanwhile.
TEST_F(Placement, ARestoredWindowComesBackInsideTheFrame)
{
    Tfmstk001* w = f.openAnalysisWindow();
    QMdiSubWindow* child = f.subWindowOf(w);
    child->move(400, 300);
    child->showMaximized();
    QApplication::processEvents();
    frm000->setGeometry(0, 0, 900, 700);
    QApplication::processEvents();
    child->showNormal();
    QApplication::processEvents();
    client = frm000->mdiArea()->viewport()->rect();
    expectChildrenInside("restored from maximised");
    child->showMinimized();
    QApplication::processEvents();
    child->showNormal();
    QApplication::processEvents();
    expectChildrenInside("restored from its icon");
    // A frame made smaller takes its normal windows along.
    frm000->setGeometry(0, 0, 800, 600);
    QApplication::processEvents();
    client = frm000->mdiArea()->viewport()->rect();
    expectChildrenInside("frame made smaller");
}

}  // namespace
