#pragma once

#include "tfmstk998.h"

#include <array>

class Query;

// The zone limits of the six indicators as stored in `indtrBS`, indexed by IdNo − 1
// (1 MACD DIF, 2 KD, 3 MTM, 4 RSI, 5 Williams %R, 6 BIAS). Rows with another IdNo
// are skipped; a missing row leaves its zone at zero.
using BuySellZones = std::array<Tfmstk998::tBuySellZone, 6>;

BuySellZones ReadBuySellZones(Query& query);
