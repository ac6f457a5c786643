#include "chart/price_margin.h"

namespace {

constexpr double kStep = 0.2;

}  // namespace

// Each step adds or subtracts 0.2 to the double as it is, and the bound is tested
// after the change, so that five steps from 1 end a little above 0.
MarginStep enlargeMargin(double& k, ChartMode mode)
{
    if (mode != ChartMode::View && mode != ChartMode::Wave) return MarginStep::Ignored;
    k -= kStep;
    if (k < 0) {
        k = 0;
        return MarginStep::Clamped;
    }
    return MarginStep::Redraw;
}

MarginStep shrinkMargin(double& k, ChartMode mode)
{
    if (mode != ChartMode::Wave) return MarginStep::Ignored;
    k += kStep;
    if (k > 1) {
        k = 1;
        return MarginStep::Clamped;
    }
    return MarginStep::Redraw;
}
