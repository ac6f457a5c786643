#pragma once

#include <QString>

namespace calc {

// The general decimal text of a number: at most 15 significant digits, no
// trailing zeros, a decimal point only when digits follow it ("0" for zero).
// Plain digits from 0.00001 up to 15 integer digits; beyond, the exponent form
// with a capital E and no plus sign or leading zeros ("1.5E-6", "1E15"). Every
// text reads back as a number: the largest doubles, whose fifteen digits would
// round past the largest one, give "1.79769313486231E308".
QString generalNumberText(double value);

}  // namespace calc
