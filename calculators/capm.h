#pragma once

#include <QString>

namespace calc {

// The required return on the security market line: Rf + (Rm - Rf) * Beta.
double requiredReturn(double riskFree, double marketReturn, double beta);

// The security market line as the pricing page draws it, out to twice the Beta:
// the required return at the Beta and at twice the Beta. Inputs so large that a
// point of the line is no finite number leave it with `marketLineOverflow`.
struct MarketLine {
    double required = 0;     // at the Beta
    double twiceBeta = 0;    // where the line ends
    double atTwiceBeta = 0;  // the required return there
    QString fault;
    bool ok() const { return fault.isEmpty(); }
};
MarketLine securityMarketLine(double riskFree, double marketReturn, double beta);

// "必要報酬率的計算結果超出可計算的範圍!": the line cannot be drawn in finite numbers.
QString marketLineOverflow();

// "預期報酬率與證券市場線的差距超出可計算的範圍!": the expected return lies so far
// from the line that no finite axis holds both.
QString expectedReturnOutOfRange();

// A return as the page writes it: three decimals ("0.110") while it has at most
// fifteen integer digits, the general text's exponent form beyond ("5E307").
QString returnText(double value);

// Whether, by the model, the security is to be bought (its expected return above
// the required one), sold (below) or held (equal), as one line of text. The
// comparison takes the full values; the texts show them as `returnText` does.
QString CAPMVerdict(double expected, double required);

}  // namespace calc
