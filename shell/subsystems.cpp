#include "shell/subsystems.h"

#include "patterns/kline_page.h"
#include "signals/buy_sell_page.h"
#include "signals/scan_page.h"
#include "waves/wave_page.h"

void attachSubsystems()
{
    static bool attached = false;
    if (attached) return;
    attached = true;
    attachKLinePage();
    attachWavePages();
    attachBuySellPage();
    attachScanPage();
}
