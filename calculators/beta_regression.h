#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace calc {

// A period's closes as the worksheet holds them: the index's, and the security's
// when it traded on that date.
struct CloseRow {
    double Market = 0;
    std::optional<double> Stock;
};

// One period's returns and the regression's terms for it. The returns are shown
// to five decimals, and the terms are taken from the returns as shown.
struct ReturnRow {
    int Row = 0;          // the period's index in the closes; its previous period is Row - 1
    double Rm = 0;        // market return, unrounded
    double Rt = 0;        // security return, unrounded
    double RmShown = 0;   // Rm to five decimals
    double RtShown = 0;   // Rt to five decimals
    double Dm = 0;        // RmShown - E(Rm)
    double Dt = 0;        // RtShown - E(Rt)
    double Fitted = 0;    // Beta * RmShown + Alpha
    double Residual = 0;  // RtShown - Fitted
};

// The characteristic line of the security's returns on the market's, fitted by
// least squares, with the split of the security's total variation.
struct [[nodiscard]] BetaFit {
    std::vector<ReturnRow> Returns;
    double MarketMeanReturn = 0;  // E(Rm), the mean of the unrounded returns
    double StockMeanReturn = 0;   // E(Rt)
    double Sxx = 0;               // sum of Dm^2
    double Sxy = 0;               // sum of Dm * Dt
    double Beta = 0;
    double Alpha = 0;
    double SST = 0;  // total variation, sum of Dt^2
    double SSE = 0;  // residual (unsystematic) variation, sum of Residual^2
    double SSR = 0;  // systematic variation, SST - SSE term by term
    double RSquared = 0;
    QString Fault;  // why the line cannot be fitted; empty when it was

    bool ok() const { return Fault.isEmpty(); }
};

// The returns of consecutive periods that both hold the two closes, none of them
// zero; a period without the security's close or with a zero close gives no
// return, and the other periods keep their own. Fits the line when there are at
// least two returns and both the market's and the security's returns vary;
// otherwise Fault says what is missing, the returns found are kept and the
// means, sums and coefficients are 0. Each number of a fit is the exact value of
// its formula over the returns, rounded once to the nearest double or next to it:
// infinite where it lies beyond the largest double, and NaN throughout when a
// return itself is no finite number.
BetaFit RegressBeta(const std::vector<CloseRow>& closes);

// The characteristic line written out: `lhs` + g(alpha) + "+" + g(beta) + `rhs`,
// g the general decimal text ("Rit=0.0013+1.56Rmt"). A coefficient that is no
// finite number gives no equation but the words that say which one it is:
// "Beta值超出可計算的範圍, 無法列出迴歸方程式!".
QString characteristicLineText(double alpha, double beta, const QString& lhs, const QString& rhs);

// "超出可計算的範圍, 無法計算!": in place of a result that is no finite number.
QString resultBeyondRange();

// "特性線的數值超出可計算的範圍, 無法繪出圖形!": the regression stands, its points
// lie further out than the ticks of a finite axis reach.
QString characteristicLineUndrawable();

// "特性線各點的差距小於圖形可分辨的範圍, 無法繪出圖形!": the regression stands, its
// points lie apart by less than a chart's scale can divide.
QString characteristicLineTooNarrow();

}  // namespace calc
