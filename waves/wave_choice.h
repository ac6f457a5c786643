#pragma once

#include "state/wave_records.h"
#include "waves/chart_cursor.h"

#include <QString>
#include <QStringList>
#include <optional>

// The wave analysis kinds and directions: the items of the wave page, the kind
// and direction (`WaveKind`, `WaveDirection`) they stand for, and what the level
// drawing makes of those.

// What the level drawing knows: 指數高低 with 上檔壓力 (resistance) or any other
// direction (support); 漲跌幅 with its four directions; 甘氐理論 with 反彈 or 回檔.
enum class WaveChoice {
    None,
    IndexResistance,  // 指數高低 上檔壓力
    IndexSupport,     // 指數高低 下檔支撐
    Rebound,          // 漲跌幅 反彈
    Pullback,         // 漲跌幅 回檔
    Bull,             // 漲跌幅 多頭
    Bear,             // 漲跌幅 空頭
    GannRebound,      // 甘氐理論 反彈
    GannPullback,     // 甘氐理論 回檔
};
WaveChoice waveChoiceOf(WaveAnalysisKind kind, WaveAnalysisDirection direction);

// The items of `rdsType`, and the direction items of `rdsUD` for an `rdsType`
// item (none for 0 "無" or an unknown item).
QStringList waveKindItems();
QStringList waveDirectionItems(int kindItem);

struct WaveSelection {
    WaveAnalysisKind kind = WaveAnalysisKind::None;
    WaveAnalysisDirection direction = WaveAnalysisDirection::Resistance;
};
// The kind and direction of a kind item and direction item; nullopt for "無" or
// items out of range.
std::optional<WaveSelection> waveSelectionOf(int kindItem, int directionItem);

// The chart's cursor in the wave mode before the next click: which price that
// click takes, by the page's own items and the clicks made so far.
ChartCursor waveCursor(int kindItem, int directionItem, int clickCount);
