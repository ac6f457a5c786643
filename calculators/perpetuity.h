#pragma once

#include "calculators/solved.h"

#include <QString>
#include <optional>

namespace calc {

// The quantities of an endless annuity. Fields: 1 payment, 2 rate, 3 growth rate,
// 4 present value, as their radio buttons number them.
struct PerpetuityInputs {
    double payment = 0;
    double rate = 0;
    double growth = 0;
    double presentValue = 0;
};

// The field a perpetuity solves, in the order of the inputs.
enum class PerpetuityField { Payment, Rate, Growth, PresentValue };
// The field's number (1 payment … 4 present value), and the field of a number: none
// for a number no field has (0 from a field choice with nothing ticked).
inline int fieldNumber(PerpetuityField field) { return static_cast<int>(field) + 1; }
inline std::optional<PerpetuityField> perpetuityFieldOf(int number)
{
    switch (number) {
    case 1: return PerpetuityField::Payment;
    case 2: return PerpetuityField::Rate;
    case 3: return PerpetuityField::Growth;
    case 4: return PerpetuityField::PresentValue;
    }
    return std::nullopt;
}

// What to solve: with or without growing payments, and the field. The growth rate
// is solved only for growing payments.
struct PerpetuityMode {
    bool growing = false;
    PerpetuityField solve = PerpetuityField::PresentValue;
};

// PV = PMT / r, or PV = PMT / (r − g) with growing payments.
Solved SolvePerpetuity(PerpetuityMode mode, const PerpetuityInputs& in);

}  // namespace calc
