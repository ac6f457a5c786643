#pragma once

#include "platform/text_grid.h"

#include <QString>
#include <array>

// One day's crossing classification.
struct tKD {
    QString Row, Date, Cross, Zone, Relation, Value1, Value2;
};

// The limits of one indicator's buy and sell zones.
struct tBuySellZone {
    double HP = 0;
    double MP1 = 0;
    double MP2 = 0;
    double LP = 0;
};

// The indicators with buy and sell zones, by their IdNo in `indtrBS`; BIAS stays last.
enum class ZoneIndicator { DIF = 1, KD, MTM, RSI, WR, BIAS };
inline constexpr std::size_t kZoneIndicatorCount = static_cast<std::size_t>(ZoneIndicator::BIAS);

// The zone limits of the indicators, indexed by IdNo − 1.
using BuySellZones = std::array<tBuySellZone, kZoneIndicatorCount>;

// What the buy and sell analyses build and read: the signal table, and the zone
// limits it is built from, read afresh from the database for every analysis.
struct SignalSlice {
    TextGrid& SignalGrid;
    BuySellZones& BuySellZone;
};
