#include "tfmstk003.h"

#include "open_flags.h"
#include "quote_table.h"

Tfmstk003* fmstk003 = nullptr;

Tfmstk003::Tfmstk003(QWidget* parent) : Form(parent), IndicatorReadings(quoteTable())
{
    setWindowTitle(QStringLiteral("指標分析"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::fmstk003));
}
