#include "calculators/beta_regression.h"

#include "calculators/general_number.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

bool usable(const CloseRow& row) { return row.Market != 0 && row.Stock && *row.Stock != 0; }

// Whether every value shown is the same: the deviations from the mean are then
// mere rounding, and a slope through them means nothing.
template <typename Member>
bool allShownEqual(const std::vector<ReturnRow>& rows, Member member)
{
    return std::all_of(rows.begin(), rows.end(), [&](const ReturnRow& r) { return r.*member == rows.front().*member; });
}

// The binary exponent of the largest finite return of the member and its shown
// value, 0 when all are 0: the returns divided by its power of two lie below 2.
int scaleOf(const std::vector<ReturnRow>& rows, double ReturnRow::*value, double ReturnRow::*shown)
{
    double largest = 0;
    for (const ReturnRow& r : rows)
        for (const double x : {r.*value, r.*shown})
            if (std::isfinite(x)) largest = std::max(largest, std::fabs(x));
    return largest > 0 ? std::ilogb(largest) : 0;
}

}  // namespace

BetaFit RegressBeta(const std::vector<CloseRow>& closes)
{
    BetaFit fit;
    for (std::size_t t = 1; t < closes.size(); ++t) {
        const CloseRow& previous = closes[t - 1];
        const CloseRow& current = closes[t];
        if (!usable(previous) || !usable(current)) continue;
        ReturnRow r;
        r.Row = static_cast<int>(t);
        r.Rm = (current.Market - previous.Market) / previous.Market;
        r.Rt = (*current.Stock - *previous.Stock) / *previous.Stock;
        r.RmShown = numtext::roundTo(r.Rm, 5);
        r.RtShown = numtext::roundTo(r.Rt, 5);
        fit.Returns.push_back(r);
    }
    if (fit.Returns.size() < 2) {
        fit.Fault = QStringLiteral("可配對的報酬率少於兩期,無法計算Beta值!");
        return fit;
    }
    if (allShownEqual(fit.Returns, &ReturnRow::RmShown)) {
        fit.Fault = QStringLiteral("大盤報酬率在此期間沒有變動,無法計算Beta值!");
        return fit;
    }
    if (allShownEqual(fit.Returns, &ReturnRow::RtShown)) {
        fit.Fault = QStringLiteral("個股報酬率在此期間沒有變動,無法計算R平方!");
        return fit;
    }
    // Returns beyond the square root of the largest number would overflow the sums
    // of squares and products though the coefficients and R-squared are finite: the
    // sums are taken over the returns divided by a power of two, each side its own,
    // and the results multiplied back. A power of two changes no digit, so every
    // other result is the same as without it; a result that is no finite number
    // once multiplied back lies beyond every finite number itself.
    const int m = scaleOf(fit.Returns, &ReturnRow::Rm, &ReturnRow::RmShown);
    const int s = scaleOf(fit.Returns, &ReturnRow::Rt, &ReturnRow::RtShown);
    const auto count = static_cast<double>(fit.Returns.size());
    double meanRm = 0;
    double meanRt = 0;
    for (const ReturnRow& r : fit.Returns) {
        meanRm += std::ldexp(r.Rm, -m);
        meanRt += std::ldexp(r.Rt, -s);
    }
    meanRm /= count;
    meanRt /= count;
    fit.MarketMeanReturn = std::ldexp(meanRm, m);
    fit.StockMeanReturn = std::ldexp(meanRt, s);
    double sxx = 0;
    double sxy = 0;
    for (ReturnRow& r : fit.Returns) {
        const double dm = std::ldexp(r.RmShown, -m) - meanRm;
        const double dt = std::ldexp(r.RtShown, -s) - meanRt;
        r.Dm = std::ldexp(dm, m);
        r.Dt = std::ldexp(dt, s);
        sxx += dm * dm;
        sxy += dm * dt;
    }
    fit.Sxx = std::ldexp(sxx, 2 * m);
    fit.Sxy = std::ldexp(sxy, m + s);
    // The slope and the intercept in the security's scale.
    const double beta = sxy / sxx;
    const double alpha = meanRt - beta * meanRm;
    fit.Beta = std::ldexp(beta, s - m);
    fit.Alpha = std::ldexp(alpha, s);
    double sst = 0;
    double sse = 0;
    double ssr = 0;
    for (ReturnRow& r : fit.Returns) {
        const double fitted = beta * std::ldexp(r.RmShown, -m) + alpha;
        const double residual = std::ldexp(r.RtShown, -s) - fitted;
        r.Fitted = std::ldexp(fitted, s);
        r.Residual = std::ldexp(residual, s);
        const double dt = std::ldexp(r.RtShown, -s) - meanRt;
        sst += dt * dt;
        sse += residual * residual;
        ssr += dt * dt - residual * residual;
    }
    fit.SST = std::ldexp(sst, 2 * s);
    fit.SSE = std::ldexp(sse, 2 * s);
    fit.SSR = std::ldexp(ssr, 2 * s);
    fit.RSquared = 1 - sse / sst;
    return fit;
}

QString characteristicLineText(double alpha, double beta, const QString& lhs, const QString& rhs)
{
    if (!std::isfinite(beta)) return QStringLiteral("Beta值超出可計算的範圍, 無法列出迴歸方程式!");
    if (!std::isfinite(alpha)) return QStringLiteral("Alpha值超出可計算的範圍, 無法列出迴歸方程式!");
    return lhs + generalNumberText(alpha) + QLatin1Char('+') + generalNumberText(beta) + rhs;
}

QString resultBeyondRange() { return QStringLiteral("超出可計算的範圍, 無法計算!"); }

QString characteristicLineUndrawable() { return QStringLiteral("特性線的數值超出可計算的範圍, 無法繪出圖形!"); }

QString characteristicLineTooNarrow() { return QStringLiteral("特性線各點的差距小於圖形可分辨的範圍, 無法繪出圖形!"); }

}  // namespace calc
