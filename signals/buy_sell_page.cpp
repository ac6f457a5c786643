#include "buy_sell_page.h"

#include "command_protocol.h"
#include "control_board.h"
#include "panel_docking.h"
#include "tfmstk001.h"

BuySellPage::BuySellPage(Tfmstk001& window, QWidget& panel) : window_(window), panel_(panel), page_(panel.parentWidget())
{
}

bool BuySellPage::takeMainCode(const QString& code)
{
    if (command::mainAction(code).kind != command::MainAction::Kind::BuySell) return false;
    window_.Docking->showPanel(&panel_);
    window_.Panel1->showPage(page_);
    return true;
}

void attachBuySellPage()
{
    BoardPageSpec page;
    page.order = 80;
    page.pageName = QStringLiteral("tb17A");
    page.panelName = QStringLiteral("PlBS");
    page.caption = QStringLiteral("買賣點");
    page.dropCaption = QStringLiteral("買賣點");
    page.tabShown = false;
    page.panelHeight = kBuySellPanelHeight;
    page.create = [](Tfmstk001& window, QWidget& panel) { return std::make_unique<BuySellPage>(window, panel); };
    registerBoardPage(std::move(page));
}
