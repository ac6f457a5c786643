#pragma once

#include <functional>
#include <optional>

namespace calc {

// The rate per period at which a value function meets its target. A future value
// rises with the rate and a present value falls with it, so "reached" means at or
// above the target for a future value and at or below it for a present value.
//
// The search first narrows the trial rate from 0.01 down by powers of ten (to
// 0.01 / 10^9) until one falls short of the target, then steps upward from there
// on a grid that coarsens tenfold every hundred steps (rates of 1 and more are
// searched too, up to 1000), and finally halves the first bracket whose upper rate
// reaches the target until the rate is exact to the last bits. A target met only at
// the zero rate gives 0; nothing when no rate in that range reaches the target.
std::optional<double> searchRate(const std::function<double(double)>& value, bool futureValue, double target);

}  // namespace calc
