#pragma once

#include "text_grid.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// What more than one window needs, reached through the one global `fmstk998`.
// Everything runs on the user-interface thread: no locking, no notification.
class Tfmstk998 {
public:
    using Color = std::uint32_t;  // 0xRRGGBB

    struct Point {
        double x = 0;  // without the margin
        double y = 0;  // pixels, unrounded
    };
    struct tPaneScale {
        double PriceTop = 0;
        double PriceBottom = 0;
        double PaneMax = 0;
        double PaneMin = 0;
        double Margin = 0;
        double BarStep = 0;
        std::array<Point, 5> SeriesLast{};  // pens 1 to 5
    };
    struct tChartColors {
        Color FramePen = 0;
        Color SplitBack = 0;
        Color PaneBack = 0;
        Color SplitPen = 0;
        Color RiseColor = 0;
        Color FallColor = 0;
        Color FlatColor = 0;
    };
    // One day's crossing classification.
    struct tKD {
        QString Row, Date, Cross, Zone, Relation, Value1, Value2;
    };
    using tRSI = tKD;
    using tDIF = tKD;
    using tMTM = tKD;
    struct tBuySellZone {
        double HP = 0;
        double MP1 = 0;
        double MP2 = 0;
        double LP = 0;
    };
    // "Y" while the window is open, "N" after it closed, empty before it was opened.
    struct tToolWindowOpenFlag {
        QString fmstk006;   // pattern explanation
        QString fmstk003;   // indicator readings
        QString Tfmstk004;  // wave-analysis dialog
        QString Tfmstk007;  // watch list
        QString Tfmstk303;  // indicator settings
        QString Tfmstk304;  // user-pattern editor
        QString Tfmstk009;  // closing history
        QString Tfmstk401;  // range picker
        QString fmstk002;   // quote table
        QString fmstk010;   // buy/sell memo
        QString fmstk008;   // CDP
        QString Tfmstk308;  // manual conversion
        QString Tfmstk310;  // help
        QString Tfmstk311;  // about
        QString Tfmstk402;  // stock-code lookup
    };
    struct tCommandMailbox {
        QString MainCommand;
        QString PanelCommand;
        QString SizeCommand;
    };
    struct tChartLayoutSizes {
        double WithBoard = 0;
        double WithoutBoard = 0;
        double BaseHeight = 0;
    };
    struct tProxySettings {
        QString ProxyLinkType;
        QString ProxyHost;
        QString ProxyPort;
    };

    TextGrid PatternGrid;
    TextGrid SignalGrid;
    tPaneScale PaneScale;
    double WaveRangeTop = 0;
    double WaveRangeBottom = 0;
    std::array<double, 4> WaveMarkState{};
    tChartColors ChartColors;
    QString WaveKind;
    QString WaveDirection;
    std::array<double, 6> CandleComparePrices{};  // C1, C2, C3, O1, O2, O3
    std::array<QString, 3> UserPatternBarCodes;
    tToolWindowOpenFlag ToolWindowOpenFlag;
    tCommandMailbox CommandMailbox;
    QString ActiveAnalysisName = QStringLiteral("Init");
    QString LastAnalysisName;
    tChartLayoutSizes ChartLayoutSizes;
    std::vector<tKD> KDList;
    std::vector<tDIF> DIFList;
    std::vector<tRSI> RSIList;
    std::vector<tMTM> MTMList;
    std::array<tBuySellZone, 6> BuySellZone{};  // IdNo 1 to 6: DIF, KD, MTM, RSI, WR, BIAS
    tProxySettings ProxySettings;
    // The stock handed from the scan window to a new analysis window: the whole code.
    QString PresetStockCode;
    QString PresetCategoryCode;
    QString PresetStockFlag;
};

extern Tfmstk998* fmstk998;
