/*
 * Tests that a board page and two chart layers registered from outside reach the analysis window.
 * attachProbe registers, once per process, a probe page for the analysis window, a page for the
 * scan window only, and two layers in reverse order. ProbePage and ProbeLayer append what reaches
 * them to the shared events() list, which SetUp clears before every test. Each test opens windows
 * through WindowFixture and then checks, from that list and the widgets, the tab order, codes
 * delivered through the command mailbox, floating-panel placement, forwarding of mouse presses and
 * day-line clicks, and the layers' paint order.
 */
#include "chart/board_page.h"
#include "tests/chart/window_fixture.h"

#include "chart/chart_image.h"
#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk168.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"

#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A subsystem of the test's own, attached the way every subsystem attaches: a page
// and two layers registered before the windows are built, without a line of the
// analysis window knowing them.
std::vector<QString>& events()
{
    // A function-local static outlives each test, so SetUp must clear it to keep one test's events
    // out of the next.
    static std::vector<QString> list;
    return list;
}

// kProbeCode is sent as a main command, and kProbePanelCode is both the registration's panel code
// and a panel command.
constexpr char kProbeCode[] = "990";
constexpr char kProbePanelCode[] = "0099P";

// The constructor adds its button to the panel's layout, so the panel it is given must already
// have one. The Floater is created without a parent and handed to the host; a later test expects
// its parent to be the chart sheet.
class ProbePage : public BoardPage {
public:
    ProbePage(ChartHost& host, QWidget& panel)
    {
        auto* button = new QPushButton(QStringLiteral("探針"), &panel);
        button->setObjectName(QStringLiteral("btnProbe"));
        panel.layout()->addWidget(button);
        // A floating panel of a name no window knows, built over the value strip
        // and the board, hidden until a test shows it.
        Floater = new QFrame;
        Floater->setObjectName(QStringLiteral("PlProbeFloat"));
        Floater->setGeometry(0, 0, 180, 120);
        Floater->hide();
        host.addFloatingPanel(*Floater, WhenCramped::ShrinkOntoFreeGround);
    }
    QFrame* Floater;
    // Records and claims only kProbeCode and returns false for any other code. The
    // CodesReachThePageAndItsPanel test expects no record until a chart is shown.
    bool takeMainCode(const QString& code) override
    {
        if (code != QLatin1String(kProbeCode)) return false;
        events().push_back(QStringLiteral("code ") + code);
        return true;
    }
    void queryStarted() override { events().push_back(QStringLiteral("query")); }
    // Records each press as the image's object name and the x of the press, and returns false
    // every time.
    bool chartMouseEvent(ChartImage& image, QMouseEvent& event) override
    {
        if (event.type() == QEvent::MouseButtonPress)
            events().push_back(
                QStringLiteral("press %1 %2").arg(image.objectName()).arg(event.position().toPoint().x()));
        return false;
    }
    // Called twice per day-line click, BeforeReading first. Both records carry the clicked bar's
    // date.
    void dayLineClicked(const StkData::tStkData& bar, DayLineStage stage) override
    {
        events().push_back(
            (stage == DayLineStage::BeforeReading ? QStringLiteral("before ") : QStringLiteral("after ")) + bar.Date);
    }
};

// Paints a small square of its colour at its place on the price chart.
class ProbeLayer : public ChartLayer {
public:
    ProbeLayer(ChartHost& host, QString name, Canvas::Color color, int x)
        : host_(host), name_(std::move(name)), color_(color), x_(x)
    {}
    // A 4 by 4 square, since rectangle leaves out its right and bottom edges. The first covers x
    // 30 to 33 and the second x 32 to 35, so they overlap at 32 and 33.
    void paint() override
    {
        events().push_back(QStringLiteral("paint ") + name_);
        Canvas& chart = host_.priceChart();
        chart.setPen(color_);
        chart.setBrush(color_);
        chart.rectangle(x_, 20, x_ + 4, 24);
    }

private:
    ChartHost& host_;
    QString name_;
    Canvas::Color color_;
    int x_;
};

constexpr Canvas::Color kFirstColor = 0x123456;
constexpr Canvas::Color kSecondColor = 0x654321;

void attachProbe()
{
    // The guard makes the registrations happen once, however many tests run SetUp. The registries
    // are global and keep their entries between tests.
    static bool attached = false;
    if (attached) return;
    attached = true;
    BoardPageRegistration probe;
    // Order 55 places the probe tab after the query tab and before the information tab, as the
    // first test's caption list shows. Order 95 puts the scan-only page last in the scan window.
    probe.order = 55;
    probe.pageName = QStringLiteral("tbProbe");
    probe.panelName = QStringLiteral("PlProbe");
    probe.caption = QStringLiteral("探針");
    probe.dropCaption = QStringLiteral("探");
    probe.panelCode = QString::fromLatin1(kProbePanelCode);
    probe.windows = static_cast<int>(BoardWindow::Analysis);
    probe.create = makeBoardPage<ProbePage>;
    registerBoardPage(std::move(probe));

    BoardPageRegistration scanOnly;
    scanOnly.order = 95;
    scanOnly.pageName = QStringLiteral("tbScanProbe");
    scanOnly.panelName = QStringLiteral("PlScanProbe");
    scanOnly.caption = QStringLiteral("掃瞄探針");
    scanOnly.windows = static_cast<int>(BoardWindow::Scan);
    // The scan-only page is a plain BoardPage with no controls; it exists to prove that the window
    // mask keeps it out of the analysis window.
    scanOnly.create = [](ChartHost&, QWidget&) { return std::make_unique<BoardPage>(); };
    registerBoardPage(std::move(scanOnly));

    // Registered out of order: the order decides, so "first" paints before "second"
    // and the second square overlaps the first.
    const auto layer = [](int order, const char* name, Canvas::Color color, int x) {
        ChartLayerRegistration registration;
        registration.order = order;
        registration.windows = static_cast<int>(BoardWindow::Analysis);
        // The factory captures name, colour and x by value, since it runs later, when a window
        // builds its layers.
        registration.create = [=](ChartHost& host) {
            return std::make_unique<ProbeLayer>(host, QString::fromLatin1(name), color, x);
        };
        return registration;
    };
    // "second" is registered first, but its order of 20 against 10 makes it paint after "first".
    registerChartLayer(layer(20, "second", kSecondColor, 32));
    registerChartLayer(layer(10, "first", kFirstColor, 30));
}

class BoardSeams : public ::testing::Test {
protected:
    void SetUp() override
    {
        attachProbe();
        events().clear();
    }

    static QStringList captions(const ControlBoard& board)
    {
        QStringList list;
        for (int i = 0; i < board.PageControl2->count(); ++i) list << board.PageControl2->tabText(i);
        return list;
    }
    std::vector<QString> eventsStartingWith(const QString& prefix) const
    {
        std::vector<QString> found;
        for (const QString& e : events())
            if (e.startsWith(prefix)) found.push_back(e);
        return found;
    }

    WindowFixture f;
};

TEST_F(BoardSeams, EveryPageGetsAFrameInItsOrderAndTheScanWindowChoosesItsOwn)
{
    Tfmstk001* w = f.openAnalysisWindow();
    const ControlBoard& board = *w->Panel1;
    // The probe's tab appears at its order among the window's own tabs. Its panel is 250 high,
    // sits on its page, holds the probe button and is found by its panel code. The scan-only page
    // has no page here.
    EXPECT_EQ(captions(board),
              QStringList({"K線", "指標", "顯示設定", "繪圖", "查詢", "探針", "資訊", "波段分析", "買賣點"}));
    QWidget* panel = board.panel(QStringLiteral("PlProbe"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), 250);
    EXPECT_EQ(panel->parentWidget(), board.page(QStringLiteral("PlProbe")));
    EXPECT_NE(panel->findChild<QPushButton*>(QStringLiteral("btnProbe")), nullptr);
    EXPECT_EQ(board.panelOfCode(QString::fromLatin1(kProbePanelCode)), panel);
    EXPECT_EQ(ControlBoard::dropCaption(QStringLiteral("PlProbe")), "探");
    EXPECT_EQ(board.page(QStringLiteral("PlScanProbe")), nullptr);

    // N68 opens the scan window. Its tabs leave out the probe and end with the scan-only page.
    f.trigger("N68");
    auto* scan = qobject_cast<Tfmstk168*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(captions(*scan->Panel1),
              QStringList({"K線", "指標", "顯示設定", "繪圖", "查詢", "資訊", "波段分析", "買賣點", "掃瞄探針"}));
}

TEST_F(BoardSeams, CodesReachThePageAndItsPanel)
{
    Tfmstk001* w = f.openAnalysisWindow();
    QWidget* panel = w->Panel1->panel(QStringLiteral("PlProbe"));
    // Main codes act only once the window shows a chart; panel codes always.
    fmstk998->CommandMailbox.MainCommand = QString::fromLatin1(kProbeCode);
    frm000->deliverToActive();
    EXPECT_TRUE(eventsStartingWith(QStringLiteral("code")).empty());

    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    EXPECT_EQ(eventsStartingWith(QStringLiteral("query")).size(), 1u);
    fmstk998->CommandMailbox.MainCommand = QString::fromLatin1(kProbeCode);
    frm000->deliverToActive();
    EXPECT_EQ(eventsStartingWith(QStringLiteral("code")), std::vector<QString>{"code 990"});

    // A panel command shows the hidden panel even without a chart.
    panel->hide();
    fmstk998->CommandMailbox.PanelCommand = QString::fromLatin1(kProbePanelCode);
    frm000->deliverToActive();
    EXPECT_FALSE(panel->isHidden());
}

// A panel's page is the page it was built on, whatever the panel is named now: a
// panel code brings that page forward, and hiding the page hides its tab.
TEST_F(BoardSeams, APanelsPageIsItsOwnWhateverThePanelIsNamed)
{
    Tfmstk001* w = f.openAnalysisWindow();
    ControlBoard& board = *w->Panel1;
    QWidget* panel = board.panel(QStringLiteral("PlProbe"));
    QWidget* page = board.page(QStringLiteral("PlProbe"));
    ASSERT_NE(panel, nullptr);
    // The panel is renamed and another page is brought forward. The panel code must still make the
    // probe's original page the current tab.
    panel->setObjectName(QStringLiteral("PlRenamed"));
    board.showPage(board.page(QStringLiteral("Pl15A")));
    panel->hide();
    fmstk998->CommandMailbox.PanelCommand = QString::fromLatin1(kProbePanelCode);
    frm000->deliverToActive();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(board.PageControl2->currentWidget(), page);
    w->hidePage(*panel);
    EXPECT_FALSE(board.PageControl2->isTabVisible(board.PageControl2->indexOf(page)));
}

// Shown, a page's floating panel is set apart by the window's placement rule,
// whatever its name: off the strips, the panes and the board, and off the other
// floating panels.
TEST_F(BoardSeams, APanelAPageHandsIsPlacedWhateverItsName)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    // KD3 shows the window's own indicator panel, so the floater must keep clear of it as well as
    // of the strips, images, scroll bars and board.
    f.trigger("KD3");  // 指標分析 KD: the window's own panel shows
    QFrame* floater = w->boardPage<ProbePage>()->Floater;
    EXPECT_EQ(floater->parentWidget(), &w->chartSheet());
    floater->show();
    QApplication::processEvents();
    const QRect at = floater->geometry();
    EXPECT_TRUE(w->chartSheet().rect().contains(at));
    EXPECT_TRUE(w->PlIndr->isVisible());
    for (const QWidget* kept : std::initializer_list<const QWidget*>{w->Panel3, w->Image1, w->Image2, w->Image3,
                                                                     w->sBar1, w->sBar2, w->Panel1, w->PlIndr})
        EXPECT_FALSE(kept->isVisible() && at.intersects(kept->geometry())) << kept->objectName().toStdString();
}

TEST_F(BoardSeams, MouseEventsAndTheDayLineClickReachThePage)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    // A press at x 40 on Image2 reaches the page with that image's name and x.
    QTest::mousePress(w->Image2, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(eventsStartingWith(QStringLiteral("press")), std::vector<QString>{"press Image2 40"});

    // ShowBarReadout selects a bar, and the expected date is read from the selected bar before the
    // click.
    w->ShowBarReadout(100, 50);
    const QString date = w->View.Bars.at(static_cast<std::size_t>(w->selectedBar())).Date;
    events().clear();
    w->shpLine1MouseDown();
    EXPECT_EQ(events(), (std::vector<QString>{"before " + date, "after " + date}));
}

TEST_F(BoardSeams, LayersPaintInTheirOrderAfterEveryFullRedraw)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    // A query may redraw more than once, but each full redraw paints both layers, so the list is
    // made of "first","second" pairs.
    const std::vector<QString> paints = eventsStartingWith(QStringLiteral("paint"));
    ASSERT_GE(paints.size(), 2u);
    EXPECT_EQ(paints.size() % 2, 0u);
    for (std::size_t i = 0; i < paints.size(); i += 2) {
        EXPECT_EQ(paints[i], "paint first");
        EXPECT_EQ(paints[i + 1], "paint second");
    }
    // Painted over the finished chart, the second over the first.
    const Canvas& chart = w->View.PaintBox1;
    // Pixel 30 is covered only by the first square. Pixel 33 lies in the overlap and shows the
    // second square painted over it.
    EXPECT_EQ(chart.pixel(30, 21), kFirstColor);
    EXPECT_EQ(chart.pixel(33, 21), kSecondColor);

    events().clear();
    // A change of the second scroll bar and a one-step pan each cause exactly one full redraw, so
    // each gives exactly one pair.
    w->sBar2Change();
    EXPECT_EQ(events(), (std::vector<QString>{"paint first", "paint second"}));
    events().clear();
    w->sBar1->setValue(w->sBar1->value() - 1);  // a pan redraws in full too
    EXPECT_EQ(events(), (std::vector<QString>{"paint first", "paint second"}));
}

}  // namespace
