#include "calculators/rate_search.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

constexpr int kNarrowings = 9;
constexpr double kHighestRate = 1000;
constexpr int kStepsPerDecade = 100;
constexpr int kMostHalvings = 128;

}  // namespace

std::optional<double> searchRate(const std::function<double(double)>& value, bool futureValue, double target)
{
    const auto reached = [&](double rate) {
        const double v = value(rate);
        return futureValue ? v >= target : v <= target;
    };

    double trial = 0.01;
    for (int narrowing = 0; reached(trial); ++narrowing) {
        if (narrowing == kNarrowings) {
            // Every trial rate down to 0.01 / 10^9 reaches the target: only a target
            // equal to the value at the zero rate has a root there.
            const double atZero = value(0);
            const double tolerance = 1e-12 * std::max(1.0, std::fabs(target));
            if (std::fabs(atZero - target) <= tolerance) return 0.0;
            return std::nullopt;
        }
        trial /= 10;
    }

    // Grid rates are multiples of the step, counted rather than summed, so that no
    // rounding creeps in.
    double step = trial;
    int multiple = 1;
    const auto nextGridRate = [&] {
        ++multiple;
        if (multiple > kStepsPerDecade) {
            step *= 10;
            multiple = kStepsPerDecade / 10 + 1;
        }
        return step * multiple;
    };
    double low = trial;
    double high = nextGridRate();
    // Each grid rate lies above the one before, so the grid ends past the highest rate.
    while (!reached(high)) {
        low = high;
        high = nextGridRate();
        if (high > kHighestRate) return std::nullopt;
    }

    // The bracket lies in [0.01 / 10^9, 1000] and halves each time: after 128 halvings
    // it would be narrower than the gap between two doubles there, so the search has
    // ended before.
    for (int halving = 0; halving < kMostHalvings; ++halving) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high) break;
        if (reached(middle))
            high = middle;
        else
            low = middle;
    }
    return high;
}

}  // namespace calc
