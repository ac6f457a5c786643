#include "shell/subsystems.h"

#include "patterns/kline_page.h"
#include "signals/buy_sell_page.h"
#include "signals/scan_page.h"
#include "waves/tfmstk997.h"
#include "waves/wave_page.h"

void attachSubsystems()
{
    static bool attached = false;
    if (attached) return;
    attached = true;
    attachKLinePage();
    // The shape store of the run, as it stands when a window is built.
    attachWavePages([]() -> ShapeStore& { return *fmstk997; });
    attachBuySellPage();
    attachScanPage();
}
