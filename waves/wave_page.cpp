#include "wave_page.h"

#include "chart_image.h"
#include "command_codes.h"
#include "command_protocol.h"
#include "control_board.h"
#include "controls.h"
#include "drawing_page.h"
#include "panel_docking.h"
#include "tfmstk001.h"
#include "tfmstk998.h"
#include "wave_cursors.h"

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

}  // namespace

WavePage::WavePage(Tfmstk001& window, QWidget& panel) : window_(window), panel_(panel), page_(panel.parentWidget())
{
    rdsType = new RadioGroup(QStringLiteral("分析類別"), WaveKindItems(), &panel);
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
        window_.View.PriceScaleMargin = 0.2;
        EnlargeChart();
        SetViewMode(window_, QStringLiteral("0"));
        window_.shpLine1->show();
        window_.PaintBox1->setCursor(cursorOf(ChartCursor::Default));
        window_.DayLineTracking = true;
        return;
    }
    rdsUD->setItems(WaveDirectionItems(item));
    rdsUD->setItemIndex(0);
    SetViewMode(window_, QStringLiteral("1"));
    window_.shpLine1->hide();
    window_.PaintBox1->setCursor(cursorOf(ChartCursor::HandPoint));
    window_.DayLineTracking = false;
}

void WavePage::rdsUDClick()
{
    if (const std::optional<WaveCodes> codes = WaveCodesOf(rdsType->itemIndex(), rdsUD->itemIndex())) {
        choice_ = *codes;
        fmstk998->WaveKind = choice_.kind;
        fmstk998->WaveDirection = choice_.direction;
    }
    Wave.WaveActive = QStringLiteral("Y");
}

void WavePage::SetWaveCursor()
{
    window_.PaintBox1->setCursor(cursorOf(WaveCursor(rdsType->itemIndex(), rdsUD->itemIndex(), window_.ClickCount)));
}

void WavePage::Button2Click()
{
    rdsType->setItemIndex(0);
    panel_.hide();
    window_.Panel1->setPageTabVisible(page_, false);
}

// ---- Commands and the chart ---------------------------------------------------

bool WavePage::takeMainCode(const QString& code)
{
    const command::MainAction a = command::mainAction(code);
    if (a.kind != command::MainAction::Kind::Wave) return false;
    ControlBoard& board = *window_.Panel1;
    // "關閉波段分析" hides the panel but leaves the page's tab, unlike the page's own "關閉".
    if (a.item != 0) window_.Docking->showPanel(&panel_);
    else panel_.hide();
    board.setPageTabVisible(page_, true);
    rdsType->setItemIndex(a.item);
    board.showPage(page_);
    return true;
}

void WavePage::queryStarted()
{
    rdsType->setItemIndex(0);
}

bool WavePage::chartMouseEvent(ChartImage& image, QMouseEvent& event)
{
    if (&image != window_.PaintBox1 || window_.ViewMode != QLatin1String("1")) return false;
    const QPoint p = event.position().toPoint();
    if (event.type() == QEvent::MouseMove) SetWaveCursor();
    else if (event.type() == QEvent::MouseButtonPress) waveClick(p.x(), p.y());
    return true;
}

void WavePage::waveClick(int x, int y)
{
    window_.ShowBarReadout(x, y);
    ++window_.ClickCount;
    DrawPriceLevels(x);
    Wave.WaveActive = QStringLiteral("Y");
    window_.setCursor(cursorOf(ChartCursor::Default));
}

// ---- Levels and the margin ----------------------------------------------------

void WavePage::DrawPriceLevels(double x)
{
    // The bar is taken before the redraw, which may select other bars on its way;
    // a selection left beyond a shorter list comes back to its last bar.
    const auto count = static_cast<int>(window_.View.Bars.size());
    if (count > 0) window_.SelectedBar = std::clamp(window_.SelectedBar, 0, count - 1);
    const int bar = window_.SelectedBar;
    window_.sBar2Change();
    fmstk998->WaveKind = choice_.kind;
    fmstk998->WaveDirection = choice_.direction;
    ::DrawPriceLevels(window_.View.PaintBox1, *fmstk998, window_.View.Bars, bar, x, window_.ClickCount, Wave,
                      window_.Colors.WaveLevelColor);
    window_.PaintBox1->update();
}

void WavePage::redrawWithWave(MarginStep step)
{
    if (step != MarginStep::Redraw) return;
    const StkDataList& bars = window_.View.Bars;
    if (Wave.WaveActive != QLatin1String("Y") || bars.empty()) {
        window_.sBar2Change();
        return;
    }
    // The current wave again on the new scale, at the selected bar's left edge:
    // after a second click the wave is closed there.
    if (Wave.WaveStage == QLatin1String("2")) window_.ClickCount = 2;
    const int bar = std::clamp(window_.SelectedBar, 0, static_cast<int>(bars.size()) - 1);
    DrawPriceLevels(bars[static_cast<std::size_t>(bar)].X);
}

void WavePage::EnlargeChart()
{
    redrawWithWave(EnlargeMargin(window_.View.PriceScaleMargin, window_.ViewMode));
}

void WavePage::ShrinkChart()
{
    redrawWithWave(ShrinkMargin(window_.View.PriceScaleMargin, window_.ViewMode));
}

// ---- Registration -------------------------------------------------------------

void attachWavePages()
{
    BoardPageRegistration drawing;
    drawing.order = 40;
    drawing.pageName = QStringLiteral("tb14A");
    drawing.panelName = QStringLiteral("Pl14A");
    drawing.caption = QStringLiteral("繪圖");
    drawing.dropCaption = QStringLiteral("繪圖");
    drawing.panelCode = QString::fromLatin1(command::code::PanelDrawing);
    drawing.create = makeBoardPage<DrawingPage>;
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
