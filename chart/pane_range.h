#pragma once

#include "chart/pane_kinds.h"
#include "state/chart_records.h"

class QuoteTable;

// The vertical scale of an indicator sub-pane of the kind: `PaneMax` and `PaneMin`
// from the visible quote-table rows (from `firstVisibleRow`, never the heading
// row, through the last row), from the KD extremes of the last KD computation, or
// fixed at 0 to 100. The result may be an empty range (equal bounds); every drawer
// tests for that before it divides.
void FindPaneRange(PaneKind kind, const QuoteTable& table, int firstVisibleRow, tPaneScale& scale);
