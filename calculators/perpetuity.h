#pragma once

#include "calculators/solved.h"

#include <QString>

namespace calc {

// The quantities of an endless annuity. Fields: 1 payment, 2 rate, 3 growth rate,
// 4 present value, as their radio buttons number them.
struct PerpetuityInputs {
    double payment = 0;
    double rate = 0;
    double growth = 0;
    double presentValue = 0;
};

// PV = PMT / r, or PV = PMT / (r − g) with growing payments. `mode` is "1a", "1b"
// or "1d" without growth (payment, rate, present value) and "2a" … "2d" with it.
Solved SolvePerpetuity(const QString& mode, const PerpetuityInputs& in);

}  // namespace calc
