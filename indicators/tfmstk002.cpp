#include "tfmstk002.h"

#include "tfmstk998.h"

Tfmstk002* fmstk002 = nullptr;

Tfmstk002::Tfmstk002(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("行情對照表"));
    setOpenFlag(&fmstk998->ToolWindowOpenFlag.fmstk002);
}
