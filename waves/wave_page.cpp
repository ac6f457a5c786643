#include "wave_page.h"

#include "command_codes.h"
#include "command_protocol.h"
#include "control_board.h"
#include "controls.h"
#include "panel_docking.h"
#include "tfmstk001.h"

#include <QLayout>

WavePage::WavePage(Tfmstk001& window, QWidget& panel) : window_(window), panel_(panel), page_(panel.parentWidget())
{
    rdsType = new RadioGroup(QStringLiteral("分析類別"),
                             {QStringLiteral("無"), QStringLiteral("指數高低"), QStringLiteral("漲跌幅"),
                              QStringLiteral("甘氐理論")},
                             &panel);
    rdsType->setObjectName(QStringLiteral("rdsType"));
    rdsType->setItemIndex(0);
    panel.layout()->addWidget(rdsType);
}

bool WavePage::takeMainCode(const QString& code)
{
    const command::MainAction a = command::mainAction(code);
    if (a.kind != command::MainAction::Kind::Wave) return false;
    ControlBoard& board = *window_.Panel1;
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

void attachWavePages()
{
    BoardPageSpec drawing;
    drawing.order = 40;
    drawing.pageName = QStringLiteral("tb14A");
    drawing.panelName = QStringLiteral("Pl14A");
    drawing.caption = QStringLiteral("繪圖");
    drawing.dropCaption = QStringLiteral("繪圖");
    drawing.panelCode = QString::fromLatin1(command::code::PanelDrawing);
    drawing.create = [](Tfmstk001&, QWidget&) { return std::make_unique<BoardPage>(); };
    registerBoardPage(std::move(drawing));

    BoardPageSpec wave;
    wave.order = 70;
    wave.pageName = QStringLiteral("tb18A");
    wave.panelName = QStringLiteral("Pl17B");
    wave.caption = QStringLiteral("波段分析");
    wave.dropCaption = QStringLiteral("波段");
    wave.panelCode = QString::fromLatin1(command::code::PanelWave);
    wave.tabShown = false;
    wave.create = [](Tfmstk001& window, QWidget& panel) { return std::make_unique<WavePage>(window, panel); };
    registerBoardPage(std::move(wave));
}
