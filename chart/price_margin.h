#pragma once

#include "chart/chart_mode.h"

// The price-scale margin k of an analysis window (0 to 1): the price scale runs
// from the lowest low less k times the highest high to the highest high times
// 1 + k. "大" takes it one step of 0.2 down, "小" one step up.

enum class [[nodiscard]] MarginStep{
    Ignored,  // not in a mode that changes the margin
    Clamped,  // the step went past its bound: the margin is at the bound, no redraw
    Redraw,   // the margin changed: the chart is drawn again on the new scale
};

// Down a step in the view and wave modes.
MarginStep enlargeMargin(double& k, ChartMode mode);
// Up a step in the wave mode only.
MarginStep shrinkMargin(double& k, ChartMode mode);
