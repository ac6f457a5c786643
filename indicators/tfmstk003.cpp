#include "tfmstk003.h"

#include "quote_table.h"
#include "tfmstk998.h"

Tfmstk003* fmstk003 = nullptr;

Tfmstk003::Tfmstk003(QWidget* parent) : Form(parent), IndicatorReadings(quoteTable())
{
    setWindowTitle(QStringLiteral("指標分析"));
    setOpenFlag(&fmstk998->ToolWindowOpenFlag.fmstk003);
}
