#include "chart/price_margin.h"

namespace {

constexpr double kStep = 0.2;

// Every mode is named, so that a new one decides here whether it steps the margin.
bool enlarges(ChartMode mode)
{
    switch (mode) {
    case ChartMode::View:
    case ChartMode::Wave: return true;
    case ChartMode::None:
    case ChartMode::Draw:
    case ChartMode::Delete:
    case ChartMode::Resize:
    case ChartMode::Move:
    case ChartMode::Edit:
    case ChartMode::TakenUp: break;
    }
    return false;
}

bool shrinks(ChartMode mode)
{
    switch (mode) {
    case ChartMode::Wave: return true;
    case ChartMode::None:
    case ChartMode::View:
    case ChartMode::Draw:
    case ChartMode::Delete:
    case ChartMode::Resize:
    case ChartMode::Move:
    case ChartMode::Edit:
    case ChartMode::TakenUp: break;
    }
    return false;
}

}  // namespace

// Each step adds or subtracts 0.2 to the double as it is, and the bound is tested
// after the change, so that five steps from 1 end a little above 0.
MarginStep enlargeMargin(double& k, ChartMode mode)
{
    if (!enlarges(mode)) return MarginStep::Ignored;
    k -= kStep;
    if (k < 0) {
        k = 0;
        return MarginStep::Clamped;
    }
    return MarginStep::Redraw;
}

MarginStep shrinkMargin(double& k, ChartMode mode)
{
    if (!shrinks(mode)) return MarginStep::Ignored;
    k += kStep;
    if (k > 1) {
        k = 1;
        return MarginStep::Clamped;
    }
    return MarginStep::Redraw;
}
