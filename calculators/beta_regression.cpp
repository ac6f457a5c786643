#include "calculators/beta_regression.h"

#include "platform/number_text.h"

#include <algorithm>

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

}  // namespace

BetaFit RegressBeta(const std::vector<CloseRow>& closes)
{
    BetaFit fit;
    double sumRm = 0;
    double sumRt = 0;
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
        sumRm += r.Rm;
        sumRt += r.Rt;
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
    const auto count = static_cast<double>(fit.Returns.size());
    fit.MarketMeanReturn = sumRm / count;
    fit.StockMeanReturn = sumRt / count;
    for (ReturnRow& r : fit.Returns) {
        r.Dm = r.RmShown - fit.MarketMeanReturn;
        r.Dt = r.RtShown - fit.StockMeanReturn;
        fit.Sxx += r.Dm * r.Dm;
        fit.Sxy += r.Dm * r.Dt;
    }
    fit.Beta = fit.Sxy / fit.Sxx;
    fit.Alpha = fit.StockMeanReturn - fit.Beta * fit.MarketMeanReturn;
    for (ReturnRow& r : fit.Returns) {
        r.Fitted = fit.Beta * r.RmShown + fit.Alpha;
        r.Residual = r.RtShown - r.Fitted;
        const double d2 = r.Dt * r.Dt;
        const double e2 = r.Residual * r.Residual;
        fit.SST += d2;
        fit.SSE += e2;
        fit.SSR += d2 - e2;
    }
    fit.RSquared = 1 - fit.SSE / fit.SST;
    return fit;
}

QString characteristicLineUndrawable() { return QStringLiteral("特性線的數值超出可計算的範圍, 無法繪出圖形!"); }

QString characteristicLineTooNarrow() { return QStringLiteral("特性線各點的差距小於圖形可分辨的範圍, 無法繪出圖形!"); }

}  // namespace calc
