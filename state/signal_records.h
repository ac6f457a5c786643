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

// What the buy and sell analyses build and read: the signal table, and the zone
// limits it is built from (IdNo 1 to 6: DIF, KD, MTM, RSI, WR, BIAS), read afresh
// from the database for every analysis.
struct SignalSlice {
    TextGrid& SignalGrid;
    std::array<tBuySellZone, 6>& BuySellZone;
};
