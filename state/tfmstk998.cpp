/*
 * Defines the shared-state global, through which every open flag is reached.
 */
#include "state/tfmstk998.h"

#include "state/open_flags.h"

Tfmstk998* fmstk998 = nullptr;

bool* sharedOpenFlag(bool tToolWindowOpenFlag::*flag) { return &(fmstk998->ToolWindowOpenFlag.*flag); }
