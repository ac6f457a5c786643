#include "tfmstk008.h"

#include "tfmstk998.h"

Tfmstk008* fmstk008 = nullptr;

Tfmstk008::Tfmstk008(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("近12日超短線CDP"));
    setOpenFlag(&fmstk998->ToolWindowOpenFlag.fmstk008);
}
