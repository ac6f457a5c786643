#pragma once

#include "state/chart_records.h"

#include <array>

// The wave analysis kinds: 指數高低, 漲跌幅 and 甘氐理論; none before one is chosen.
enum class WaveAnalysisKind { None, IndexHighLow, Change, Gann };
// The directions within a kind: 上檔壓力 and 下檔支撐 of 指數高低; 反彈, 回檔,
// 多頭 and 空頭 of 漲跌幅; 反彈 and 回檔 of 甘氐理論.
enum class WaveAnalysisDirection { Resistance, Support, Rebound, Pullback, Bull, Bear };

// What a wave analysis reads and leaves behind: the chart it draws on, the kind
// and direction its window's page shows, and the clicked points carried from one
// click to the next (first and second price, first and second x).
struct WaveSlice {
    ChartSlice Chart;
    WaveAnalysisKind WaveKind = WaveAnalysisKind::None;
    WaveAnalysisDirection WaveDirection = WaveAnalysisDirection::Resistance;
    std::array<double, 4>& WaveMarkState;
};
