#pragma once

#include "state/window_records.h"

#include <QString>

// The shared open flag of a single-instance window, which the window keeps while it
// lives: the one field of the shared state such a window needs.
bool* sharedOpenFlag(bool tToolWindowOpenFlag::*flag);
