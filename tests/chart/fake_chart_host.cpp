/*
 * Implements the test host's side effects: each request from a page or layer is appended as a line
 * to Requests, and some requests also change public state that a test reads. buildRegistered
 * creates a window kind's pages and layers against this host, and redraw paints only through those
 * layers, so they must be built first.
 */
#include "tests/chart/fake_chart_host.h"

#include "chart/bar_readout.h"
#include "store/fm_fn_db.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

constexpr Canvas::Color kWhite = 0xFFFFFF;

}  // namespace

// The window and sheet are 200 wider and 100 taller than the chart, for example 600x400 around the
// default 400x300, which leaves room beside and under the chart for the floating panels parented
// to the sheet.
FakeChartHost::FakeChartHost(int chartWidth, int chartHeight)
    : Db(Dir.file(QString::fromLatin1(kDatabaseFile))), Sheet(new QWidget(&Window)),
      CategoryList(new QComboBox(&Window)), PeriodList(new QWidget(&Window))
{
    Window.setObjectName(QStringLiteral("fakeHost"));
    CategoryList->setObjectName(QStringLiteral("cmbStkType"));
    PeriodList->setObjectName(QStringLiteral("rdsDataType"));
    View.PaintBox1.resize(chartWidth, chartHeight);
    Window.resize(chartWidth + 200, chartHeight + 100);
    Sheet->setGeometry(0, 0, chartWidth + 200, chartHeight + 100);
}

void FakeChartHost::addFloatingPanel(QWidget& panel, WhenCramped)
{
    // The cramped hint is ignored; each panel is reparented onto the sheet and its order is
    // recorded.
    panel.setParent(Sheet);
    FloatingPanels.push_back(&panel);
}

void FakeChartHost::buildRegistered(BoardWindow kind)
{
    for (const BoardPageRegistration& registration : boardPagesFor(kind)) {
        auto* page = new QWidget(&Window);
        page->setObjectName(registration.pageName);
        auto* panel = new QWidget(page);
        panel->setObjectName(registration.panelName);
        new QVBoxLayout(panel);
        // Every panel is recorded even when its registration has no create function, so panel()
        // still finds it. Calling this twice builds a second set.
        panels_.push_back(panel);
        if (registration.create) pages_.push_back(registration.create(*this, *panel));
    }
    for (const ChartLayerRegistration& layer : chartLayersFor(kind)) layers_.push_back(layer.create(*this));
}

QWidget* FakeChartHost::panel(const QString& panelName) const
{
    for (QWidget* p : panels_)
        if (p->objectName() == panelName) return p;
    return nullptr;
}

void FakeChartHost::redraw()
{
    Requests << QStringLiteral("redraw");
    Canvas& chart = View.PaintBox1;
    chart.setPen(kWhite);
    chart.setBrush(kWhite);
    // The chart is blanked in white and its marks are cleared before the layers paint in
    // registration order, so no layer draws over an earlier frame.
    chart.rectangle(0, 0, chart.width(), chart.height());
    View.Marks = MarkSpace();
    for (const auto& layer : layers_) layer->paint();
}

void FakeChartHost::showReadout(int x, int y)
{
    // As the window does: the bar under x selected, none keeping the selection.
    if (const int bar = barUnderX(View.Bars, x); bar >= 0) SelectedBar = bar;
    Requests << QStringLiteral("showReadout %1 %2").arg(x).arg(y);
}

void FakeChartHost::selectBar(int bar)
{
    SelectedBar = bar;
    Requests << QStringLiteral("selectBar %1").arg(bar);
}

void FakeChartHost::showDayLine(bool shown)
{
    DayLineShown = shown;
    Requests << QStringLiteral("showDayLine %1").arg(shown ? 1 : 0);
}

void FakeChartHost::showPanel(QWidget& panel)
{
    panel.show();
    Requests << QStringLiteral("showPanel ") + panel.objectName();
}

void FakeChartHost::showPage(QWidget& panel) { Requests << QStringLiteral("showPage ") + panel.objectName(); }

void FakeChartHost::hidePage(QWidget& panel)
{
    panel.hide();
    Requests << QStringLiteral("hidePage ") + panel.objectName();
}

void FakeChartHost::lendQueryLists(QWidget& categorySlot, QWidget& periodSlot)
{
    // Both slots must already have a layout, as the panels from buildRegistered do. Adding the
    // lists moves them from the window onto the page.
    categorySlot.layout()->addWidget(CategoryList);
    periodSlot.layout()->addWidget(PeriodList);
}

void FakeChartHost::showCaption(const QString& shown)
{
    Caption = shown;
    Requests << QStringLiteral("showCaption ") + shown;
}
