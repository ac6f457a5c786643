#include "state/tfmstk998.h"

#include "state/open_flags.h"

Tfmstk998* fmstk998 = nullptr;

QString* sharedOpenFlag(QString tToolWindowOpenFlag::*flag) { return &(fmstk998->ToolWindowOpenFlag.*flag); }
