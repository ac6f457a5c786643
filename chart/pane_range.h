#pragma once

#include "state/chart_records.h"

#include <QString>

class QuoteTable;

// The vertical scale of an indicator sub-pane for pane kind "1" (Volume) to "9"
// (OBV): `PaneMax` and `PaneMin` from the visible quote-table rows (from
// `firstVisibleRow`, never the heading row, through the last row), from the KD
// extremes of the last KD computation, or fixed at 0 to 100. Any other kind leaves
// the scale as it was. The result may be an empty range (equal bounds); every
// drawer tests for that before it divides.
void FindPaneRange(const QString& kind, const QuoteTable& table, int firstVisibleRow, tPaneScale& scale);
