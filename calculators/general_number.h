#pragma once

#include <QString>

namespace calc {

// The general decimal text of a number: at most 15 significant digits, no
// trailing zeros, a decimal point only when digits follow it ("0" for zero).
// Plain digits from 0.00001 up to 15 integer digits; beyond, the exponent form
// with a capital E and no plus sign or leading zeros ("1.5E-6", "1E15").
QString generalNumberText(double value);

}  // namespace calc
