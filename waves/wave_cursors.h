#pragma once

#include "waves/chart_cursor.h"

#include <QCursor>

// The chart's cursor for each ChartCursor. The four of the wave analysis are
// drawn here: a cross-hair whose mark tells the price the next click takes, the
// low (a bar under the centre), the high (a bar over it), a rise (an arrow up)
// or a fall (an arrow down), each with its initial.
QCursor cursorOf(ChartCursor cursor);
