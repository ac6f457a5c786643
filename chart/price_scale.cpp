#include "chart/price_scale.h"

void setPriceScale(tPaneScale& scale, double highest, double lowest, double k, int chartWidth, int barCount)
{
    scale.Margin = kChartMargin;
    if (barCount >= 1) scale.BarStep = (chartWidth - 2 * kChartMargin) / barCount;
    scale.PriceTop = highest + k * highest;
    scale.PriceBottom = lowest - k * highest;
}
