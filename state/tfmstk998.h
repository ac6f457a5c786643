#pragma once

#include "platform/text_grid.h"
#include "state/chart_records.h"
#include "state/pattern_records.h"
#include "state/signal_records.h"
#include "state/wave_records.h"
#include "state/window_records.h"

#include <QString>
#include <array>

// What more than one window needs, reached through the one global `fmstk998`.
// Everything runs on the user-interface thread: no locking, no notification.
// The routines below the windows never take the whole form: a window hands each
// one the records it reads or writes.
class Tfmstk998 {
public:
    // The records each part reads or writes, also reachable by the form's own names.
    using tPaneScale = ::tPaneScale;
    using tChartColors = ::tChartColors;
    using Color = tChartColors::Color;
    using tBuySellZone = ::tBuySellZone;
    using tToolWindowOpenFlag = ::tToolWindowOpenFlag;
    using tCommandMailbox = ::tCommandMailbox;
    using tChartLayoutSizes = ::tChartLayoutSizes;
    using tProxySettings = ::tProxySettings;

    TextGrid PatternGrid;
    TextGrid SignalGrid;
    tPaneScale PaneScale;
    double WaveRangeTop = 0;
    double WaveRangeBottom = 0;
    std::array<double, 4> WaveMarkState{};
    tChartColors ChartColors;
    std::array<double, 6> CandleComparePrices{};  // C1, C2, C3, O1, O2, O3
    std::array<QString, 3> UserPatternBarCodes;
    tToolWindowOpenFlag ToolWindowOpenFlag;
    tCommandMailbox CommandMailbox;
    QString ActiveAnalysisName = QStringLiteral("Init");
    QString LastAnalysisName;
    tChartLayoutSizes ChartLayoutSizes;
    BuySellZones BuySellZone{};  // indexed by IdNo − 1 (ZoneIndicator)
    tProxySettings ProxySettings;
    // The stock handed from the scan window to a new analysis window: the whole code,
    // and whether it waits for that window.
    QString PresetStockCode;
    QString PresetCategoryCode;
    bool PresetStockFlag = false;

    // The slices the chart, pattern and signal routines are handed; each refers
    // to this form's own members.
    ChartSlice chartSlice() { return {PaneScale, ChartColors, WaveRangeTop, WaveRangeBottom}; }
    UserPatternSlice userPatternSlice() { return {PatternGrid, CandleComparePrices, UserPatternBarCodes}; }
    SignalSlice signalSlice() { return {SignalGrid, BuySellZone}; }
};

extern Tfmstk998* fmstk998;
