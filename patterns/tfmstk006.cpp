#include "tfmstk006.h"

#include "tfmstk998.h"

Tfmstk006* fmstk006 = nullptr;

Tfmstk006::Tfmstk006(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("K線分析"));
    setOpenFlag(&fmstk998->ToolWindowOpenFlag.fmstk006);
}
