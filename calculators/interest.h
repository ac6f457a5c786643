#pragma once

#include "calculators/solved.h"

namespace calc {

// The four quantities of the interest windows. Fields: 1 present value, 2 rate,
// 3 duration, 4 future value, as their radio buttons number them.
struct InterestInputs {
    double presentValue = 0;
    double rate = 0;
    double duration = 0;
    double futureValue = 0;
};

// Simple interest over a duration in days (365 to the year): FV = PV × (1 + i × t).
// `code` is the field to solve; the days come back unrounded.
Solved SolveSimpleInterest(int code, const InterestInputs& in);

// Compound interest once per period: FV = PV × (1 + i)^n, where i is the rate of
// one period and n the duration in periods, a year or a month alike.
Solved SolveCompoundInterest(int code, const InterestInputs& in);

}  // namespace calc
