#pragma once

#include "chart/bar_data.h"
#include "chart/canvas.h"
#include "patterns/kline_readings.h"
#include "state/chart_records.h"

#include <array>
#include <optional>

// The bars of the K-line pages: the selected bar and the four before it, as the
// last day-line click stored them. No value once the chart shows other bars (a
// new query, another period, a scroll), so that a page never reads bars of
// another view.
using KPageBars = std::array<int, 5>;
KPageBars kPageBarsOf(int selectedBar);

// The pictures of the pages "雙根K線" to "5根K線": two to five bars with the
// virtual candle merged from them, each picture one older bar more, and the class
// of each virtual candle into the target (pages 2 to 5). The pictures use the
// chart's pane scale: bar step 10 and each picture's price range, which stay set
// until the chart is drawn again. A page whose oldest bar lies before the first
// bar of the list gets an empty picture, an empty pattern code and "無", and so
// do the pages after it; nothing is drawn when the selected bar is not in the list.
void DrawKPages(const StkDataList& bars, const KPageBars& pageBars, const std::array<Canvas*, 4>& images,
                const ChartSlice& chart, KLineReadingTarget& target);
