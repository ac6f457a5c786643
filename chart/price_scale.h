#pragma once

#include "state/chart_records.h"

// The inset of every chart image at top and bottom and the x offset of bar 0.
inline constexpr double kChartMargin = 5.0;

// The price chart's geometry for a range whose highest high is `highest` and
// lowest low `lowest`: the scale widened by k times the highest high at both
// ends, and the chart width (less both margins) divided among `barCount` slots.
// A count below 1 leaves the bar step as it was.
void setPriceScale(tPaneScale& scale, double highest, double lowest, double k, int chartWidth, int barCount);

// Why a scale's prices cannot be laid out on the chart's height: its ends or the
// span between them lie past the largest number (Overflow), or its top is not
// above its bottom (Flat, a range whose every price is the same); None when they can.
enum class [[nodiscard]] PriceScaleFault{None, Flat, Overflow};
PriceScaleFault priceScaleFault(const tPaneScale& scale);
