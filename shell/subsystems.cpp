#include "subsystems.h"

#include "buy_sell_page.h"
#include "kline_page.h"
#include "scan_page.h"
#include "wave_page.h"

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
