#include "chart/price_margin.h"

namespace {

constexpr double kStep = 0.2;

// Which way the margin may step in a mode. Every mode is named, so that a new one decides
// here whether it steps the margin.
struct MarginSteps {
    bool down;
    bool up;
};

MarginSteps stepsIn(ChartMode mode)
{
    switch (mode) {
    case ChartMode::View: return {true, false};
    case ChartMode::Wave: return {true, true};
    case ChartMode::None:
    case ChartMode::Draw:
    case ChartMode::Delete:
    case ChartMode::Resize:
    case ChartMode::Move:
    case ChartMode::Edit:
    case ChartMode::TakenUp: break;
    }
    return {false, false};
}

}  // namespace

// Each step adds or subtracts 0.2 to the double as it is, and the bound is tested
// after the change, so that five steps from 1 end a little above 0.
MarginStep enlargeMargin(double& k, ChartMode mode)
{
    if (!stepsIn(mode).down) return MarginStep::Ignored;
    k -= kStep;
    if (k < 0) {
        k = 0;
        return MarginStep::Clamped;
    }
    return MarginStep::Redraw;
}

MarginStep shrinkMargin(double& k, ChartMode mode)
{
    if (!stepsIn(mode).up) return MarginStep::Ignored;
    k += kStep;
    if (k > 1) {
        k = 1;
        return MarginStep::Clamped;
    }
    return MarginStep::Redraw;
}
