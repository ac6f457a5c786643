#include "waves/wave_page.h"

#include "chart/chart_host.h"
#include "chart/chart_image.h"
#include "chart/color_scheme.h"
#include "chart/command_codes.h"
#include "chart/command_protocol.h"
#include "platform/controls.h"
#include "waves/drawing_page.h"
#include "waves/wave_cursors.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace {

// A narrow button: two share the board's width.
QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setMinimumWidth(30);
    return b;
}

// The page grows to hold new direction items at once, not at the next turn of the
// event loop: until then they would stand squeezed over each other.
void layOutNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

}  // namespace

WavePage::WavePage(ChartHost& host, QWidget& panel) : host_(host), panel_(panel)
{
    rdsType = new RadioGroup(QStringLiteral("分析類別"), waveKindItems(), &panel);
    rdsType->setObjectName(QStringLiteral("rdsType"));
    rdsType->setItemIndex(0);
    rdsUD = new RadioGroup(QString(), {}, &panel);
    rdsUD->setObjectName(QStringLiteral("rdsUD"));
    rdsType->onClick = [this] { rdsTypeClick(); };
    rdsUD->onClick = [this] { rdsUDClick(); };

    Button8 = button("Button8", QStringLiteral("大"), &panel);
    Button9 = button("Button9", QStringLiteral("小"), &panel);
    Button2 = button("Button2", QStringLiteral("關閉"), &panel);
    QObject::connect(Button8, &QPushButton::clicked, &panel, [this] { EnlargeChart(); });
    QObject::connect(Button9, &QPushButton::clicked, &panel, [this] { ShrinkChart(); });
    QObject::connect(Button2, &QPushButton::clicked, &panel, [this] { Button2Click(); });

    // Both groups close-set, so that the longest direction list and the buttons fit
    // the page's height.
    for (RadioGroup* group : {rdsType, rdsUD}) {
        group->layout()->setSpacing(0);
        group->layout()->setContentsMargins(4, 2, 2, 2);
    }
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(Button8);
    sizes->addWidget(Button9);
    auto* column = static_cast<QBoxLayout*>(panel.layout());
    column->addWidget(rdsType);
    column->addWidget(rdsUD);
    column->addLayout(sizes);
    column->addWidget(Button2);
    column->addStretch();
}

// ---- Choosing -----------------------------------------------------------------

void WavePage::rdsTypeClick()
{
    const int item = rdsType->itemIndex();
    rdsUD->setItems({});
    if (item <= 0) {
        host_.setPriceScaleMargin(0.2);
        EnlargeChart();
        setViewMode(host_, ChartMode::View);
        host_.showDayLine(true);
        host_.setChartCursor(cursorOf(ChartCursor::Default));
        return;
    }
    rdsUD->setItems(waveDirectionItems(item));
    layOutNow();
    rdsUD->setItemIndex(0);
    setViewMode(host_, ChartMode::Wave);
    host_.showDayLine(false);
    host_.setChartCursor(cursorOf(ChartCursor::HandPoint));
}

void WavePage::rdsUDClick()
{
    if (const std::optional<WaveSelection> chosen = waveSelectionOf(rdsType->itemIndex(), rdsUD->itemIndex()))
        choice_ = *chosen;
    Wave.WaveActive = true;
}

void WavePage::SetWaveCursor()
{
    host_.setChartCursor(cursorOf(waveCursor(rdsType->itemIndex(), rdsUD->itemIndex(), host_.clickCount())));
}

void WavePage::Button2Click()
{
    rdsType->setItemIndex(0);
    host_.hidePage(panel_);
}

// ---- Commands and the chart ---------------------------------------------------

bool WavePage::takeMainCode(const QString& code)
{
    const command::MainAction a = command::mainAction(code);
    if (a.kind != command::MainAction::Kind::Wave) return false;
    // "關閉波段分析" hides the panel but leaves the page's tab, unlike the page's own "關閉".
    if (a.item != 0)
        host_.showPanel(panel_);
    else
        panel_.hide();
    rdsType->setItemIndex(a.item);
    host_.showPage(panel_);
    layOutNow();
    return true;
}

void WavePage::queryStarted() { rdsType->setItemIndex(0); }

bool WavePage::chartMouseEvent(ChartImage& image, QMouseEvent& event)
{
    if (&image.canvas() != &host_.priceChart() || host_.viewMode() != ChartMode::Wave) return false;
    const QPoint p = event.position().toPoint();
    if (event.type() == QEvent::MouseMove)
        SetWaveCursor();
    else if (event.type() == QEvent::MouseButtonPress)
        waveClick(p.x(), p.y());
    return true;
}

void WavePage::waveClick(int x, int y)
{
    host_.showReadout(x, y);
    ++host_.clickCount();
    DrawPriceLevels(x);
    Wave.WaveActive = true;
    host_.windowWidget().setCursor(cursorOf(ChartCursor::Default));
}

// ---- Levels and the margin ----------------------------------------------------

void WavePage::DrawPriceLevels(double x)
{
    // The bar is taken before the redraw, which may select other bars on its way;
    // a selection left beyond a shorter list comes back to its last bar.
    const auto count = static_cast<int>(host_.view().Bars.size());
    if (count > 0) host_.selectBar(std::clamp(host_.selectedBar(), 0, count - 1));
    const int bar = host_.selectedBar();
    host_.redraw();
    const WaveSlice slice{host_.chartSlice(), choice_.kind, choice_.direction, host_.waveMarkState()};
    // The labels stand at their levels: the marks and the memo keep off them.
    Canvas& chart = host_.priceChart();
    for (const QRect& label : ::DrawPriceLevels(chart, slice, host_.view().Bars, bar, x, host_.clickCount(), Wave,
                                                host_.colors().WaveLevelColor, host_.marks().scaleLabels(chart)))
        host_.marks().addLabel(chart, label);
    host_.refreshChart();
}

void WavePage::redrawWithWave(MarginStep step)
{
    if (step != MarginStep::Redraw) return;
    const StkDataList& bars = host_.view().Bars;
    if (!Wave.WaveActive || bars.empty()) {
        host_.redraw();
        return;
    }
    // The current wave again on the new scale, at the selected bar's left edge:
    // after a second click the wave is closed there.
    if (Wave.WaveStage) host_.clickCount() = 2;
    const int bar = std::clamp(host_.selectedBar(), 0, static_cast<int>(bars.size()) - 1);
    DrawPriceLevels(bars[static_cast<std::size_t>(bar)].X);
}

void WavePage::EnlargeChart() { stepMargin(enlargeMargin); }

void WavePage::ShrinkChart() { stepMargin(shrinkMargin); }

void WavePage::stepMargin(MarginStep (*step)(double&, ChartMode))
{
    double margin = host_.view().PriceScaleMargin;
    const MarginStep next = step(margin, host_.viewMode());
    host_.setPriceScaleMargin(margin);
    redrawWithWave(next);
}

// ---- Registration -------------------------------------------------------------

void attachWavePages(std::function<ShapeStore&()> shapeStore)
{
    BoardPageRegistration drawing;
    drawing.order = 40;
    drawing.pageName = QStringLiteral("tb14A");
    drawing.panelName = QStringLiteral("Pl14A");
    drawing.caption = QStringLiteral("繪圖");
    drawing.dropCaption = QStringLiteral("繪圖");
    drawing.panelCode = QString::fromLatin1(command::code::PanelDrawing);
    drawing.create = [shapeStore = std::move(shapeStore)](ChartHost& host, QWidget& panel) {
        return std::make_unique<DrawingPage>(host, panel, shapeStore());
    };
    registerBoardPage(std::move(drawing));

    BoardPageRegistration wave;
    wave.order = 70;
    wave.pageName = QStringLiteral("tb18A");
    wave.panelName = QStringLiteral("Pl17B");
    wave.caption = QStringLiteral("波段分析");
    wave.dropCaption = QStringLiteral("波段");
    wave.panelCode = QString::fromLatin1(command::code::PanelWave);
    wave.tabShown = false;
    wave.create = makeBoardPage<WavePage>;
    registerBoardPage(std::move(wave));
}
