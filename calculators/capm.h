#pragma once

#include <QString>

namespace calc {

// The required return on the security market line: Rf + (Rm - Rf) * Beta.
double RequiredReturn(double riskFree, double marketReturn, double beta);

// Whether, by the model, the security is to be bought (its expected return above
// the required one), sold (below) or held (equal), as one line of text. The
// comparison takes the full values; the texts show three decimals.
QString CAPMVerdict(double expected, double required);

}  // namespace calc
