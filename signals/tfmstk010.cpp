#include "tfmstk010.h"

#include "tfmstk998.h"

Tfmstk010* fmstk010 = nullptr;

Tfmstk010::Tfmstk010(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("買賣點分析"));
    setOpenFlag(&fmstk998->ToolWindowOpenFlag.fmstk010);
}
