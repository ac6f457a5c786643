#pragma once

#include "tfmstk998.h"

#include <array>

class Query;

// The zone limits of the six indicators as stored in `indtrBS`, indexed by IdNo − 1
// (1 MACD DIF, 2 KD, 3 MTM, 4 RSI, 5 Williams %R, 6 BIAS).
using BuySellZones = std::array<Tfmstk998::tBuySellZone, 6>;

// Reads every row of `indtrBS` into the zone of its IdNo; rows with another IdNo are
// skipped and a zone whose row is missing keeps the values it had. Every buy and sell
// analysis reloads the shared records this way, so that limits saved in the settings
// window count from the next analysis on.
void LoadBuySellZones(Query& query, BuySellZones& zones);

// A window's own copy, read once when it is created: a missing row leaves its zone at zero.
BuySellZones ReadBuySellZones(Query& query);
