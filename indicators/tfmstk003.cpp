/*
 * Creates the indicator-analysis window, binding its readings to the shared quote table and
 * registering its open flag.
 */
#include "indicators/tfmstk003.h"

#include "indicators/quote_table.h"
#include "state/open_flags.h"

Tfmstk003* fmstk003 = nullptr;

Tfmstk003::Tfmstk003(QWidget* parent) : Form(parent), IndicatorReadings(quoteTable())
{
    setWindowTitle(QStringLiteral("指標分析"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::fmstk003));
}
