/*
 * Sets a price pane's margin, bar step and price ends from a range and a margin factor, and tells
 * whether those ends can be laid out on the chart's height.
 */
#include "chart/price_scale.h"

#include <cmath>

void setPriceScale(tPaneScale& scale, double highest, double lowest, double k, int chartWidth, int barCount)
{
    scale.Margin = kChartMargin;
    if (barCount >= 1) scale.BarStep = (chartWidth - 2 * kChartMargin) / barCount;
    scale.PriceTop = highest + k * highest;
    // Both ends move by k times the highest high: highest 100, lowest 80, k 0.2 gives top 120 and
    // bottom 60.
    scale.PriceBottom = lowest - k * highest;
}

PriceScaleFault priceScaleFault(const tPaneScale& scale)
{
    const double span = scale.PriceTop - scale.PriceBottom;
    if (!std::isfinite(scale.PriceTop) || !std::isfinite(scale.PriceBottom) || !std::isfinite(span))
        return PriceScaleFault::Overflow;
    return span > 0 ? PriceScaleFault::None : PriceScaleFault::Flat;
}
