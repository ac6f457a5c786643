#include "calculators/beta_regression.h"

#include "calculators/exact_integer.h"
#include "calculators/general_number.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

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

// The unit that every return of the rows is a whole number of: two to the power
// of the lowest set bit among them. None when a return is no finite number.
std::optional<int> commonUnit(const std::vector<ReturnRow>& rows)
{
    int unit = std::numeric_limits<int>::max();
    for (const ReturnRow& r : rows)
        for (const double x : {r.Rm, r.Rt, r.RmShown, r.RtShown}) {
            if (!std::isfinite(x)) return std::nullopt;
            if (x != 0) unit = std::min(unit, lowestBitExponent(x));
        }
    return unit;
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
    // Every result is taken exactly from the returns and rounded once. Rounded
    // sums fail both ways where returns differ greatly in size: a return near
    // 1E168 beside returns of a hundredth puts the ordinary days' residuals some
    // 170 digits below the sums they are the difference of, and squares of
    // returns beyond 1E154 overflow though the fit's residuals are small. As
    // whole numbers of the returns' common unit u, with the count n:
    //   a = n·Rm shown − ΣRm, b = n·Rt shown − ΣRt (the deviations times n),
    //   Q = Σa², P = Σab, R = Σb²;
    // then Beta = P/Q, Sxx = Q/n², Sxy = P/n², SST = R/n², SSE = (QR − P²)/(n²Q),
    // SSR = SST − SSE = P²/(n²Q), R² = P²/(QR), Alpha = (Q·ΣRt − P·ΣRm)/(nQ),
    // and each day's fitted return is (Q·ΣRt + Pa)/(nQ) and its residual
    // (Qb − Pa)/(nQ). A result beyond the largest number is an infinity.
    const std::optional<int> unit = commonUnit(fit.Returns);
    if (!unit) {
        // A return no double holds: the sums and everything taken from them lie
        // beyond every finite number.
        constexpr double none = std::numeric_limits<double>::quiet_NaN();
        for (ReturnRow& r : fit.Returns) r.Dm = r.Dt = r.Fitted = r.Residual = none;
        fit.MarketMeanReturn = fit.StockMeanReturn = fit.Sxx = fit.Sxy = fit.Beta = fit.Alpha = none;
        fit.SST = fit.SSE = fit.SSR = fit.RSquared = none;
        return fit;
    }
    const int u = *unit;
    const ExactInteger count(static_cast<std::int64_t>(fit.Returns.size()));
    ExactInteger sumRm;
    ExactInteger sumRt;
    for (const ReturnRow& r : fit.Returns) {
        sumRm += ExactInteger::ofDouble(r.Rm, u);
        sumRt += ExactInteger::ofDouble(r.Rt, u);
    }
    std::vector<std::pair<ExactInteger, ExactInteger>> deviations;
    ExactInteger q;
    ExactInteger p;
    ExactInteger rr;
    for (const ReturnRow& r : fit.Returns) {
        const ExactInteger a = count * ExactInteger::ofDouble(r.RmShown, u) - sumRm;
        const ExactInteger b = count * ExactInteger::ofDouble(r.RtShown, u) - sumRt;
        q += a * a;
        p += a * b;
        rr += b * b;
        deviations.emplace_back(a, b);
    }
    const ExactInteger countSquared = count * count;
    const ExactInteger countQ = count * q;
    const ExactInteger pp = p * p;
    const ExactInteger stockQ = sumRt * q;
    fit.MarketMeanReturn = quotient(sumRm, count, u);
    fit.StockMeanReturn = quotient(sumRt, count, u);
    fit.Sxx = quotient(q, countSquared, 2 * u);
    fit.Sxy = quotient(p, countSquared, 2 * u);
    fit.Beta = quotient(p, q, 0);
    fit.Alpha = quotient(stockQ - p * sumRm, countQ, u);
    for (std::size_t i = 0; i < fit.Returns.size(); ++i) {
        ReturnRow& r = fit.Returns[i];
        const auto& [a, b] = deviations[i];
        r.Dm = quotient(a, count, u);
        r.Dt = quotient(b, count, u);
        r.Fitted = quotient(stockQ + p * a, countQ, u);
        r.Residual = quotient(q * b - p * a, countQ, u);
    }
    fit.SST = quotient(rr, countSquared, 2 * u);
    fit.SSE = quotient(q * rr - pp, countSquared * q, 2 * u);
    fit.SSR = quotient(pp, countSquared * q, 2 * u);
    fit.RSquared = quotient(pp, q * rr, 0);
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
