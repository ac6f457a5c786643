#pragma once

#include <QString>

namespace calc {

// The required return on the security market line: Rf + (Rm - Rf) * Beta.
double requiredReturn(double riskFree, double marketReturn, double beta);

// The security market line as the pricing page draws it, out to twice the Beta:
// the required return at the Beta and at twice the Beta. Inputs so large that a
// value is no finite number leave either the required return itself without a
// value (`marketLineOverflow`), or only the line's far end, so that the return and
// its verdict stand but the line cannot be drawn (`marketLineUndrawable`).
struct MarketLine {
    double required = 0;     // at the Beta
    double twiceBeta = 0;    // where the line ends
    double atTwiceBeta = 0;  // the required return there
    bool hasRequired() const;
    bool drawable() const;
};
MarketLine securityMarketLine(double riskFree, double marketReturn, double beta);

// "必要報酬率的計算結果超出可計算的範圍!": the required return is no finite number.
QString marketLineOverflow();

// "證券市場線的數值超出可計算的範圍, 無法繪出圖形!": the required return stands,
// the line to twice the Beta has a point past the largest number.
QString marketLineUndrawable();

// "證券市場線各點的差距小於圖形可分辨的範圍, 無法繪出圖形!": the required return
// stands, the line's points lie apart by less than a chart's scale can divide
// (a Beta such as 1E-323).
QString marketLineTooNarrow();

// "預期報酬率與證券市場線的差距小於圖形可分辨的範圍, 無法繪出圖形!": the expected
// return lies apart from the line, yet closer than a chart's scale can divide.
QString expectedReturnTooNear();

// "預期報酬率與證券市場線的差距超出可計算的範圍, 無法繪出圖形!": the expected
// return lies so far from the line that no finite axis holds both; the required
// return and the verdict stand.
QString expectedReturnOutOfRange();

// A return as the page writes it: three decimals ("0.110") while it has at most
// fifteen integer digits, the general text's exponent form beyond ("5E307").
QString returnText(double value);

// Whether, by the model, the security is to be bought (its expected return above
// the required one), sold (below) or held (equal), as one line of text. The
// comparison takes the full values; the texts show them as `returnText` does.
QString CAPMVerdict(double expected, double required);

}  // namespace calc
