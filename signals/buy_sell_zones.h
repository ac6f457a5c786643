#pragma once

#include "tfmstk998.h"

#include <array>

class Database;

// The zone limits of the six indicators as stored in `indtrBS`, indexed by IdNo − 1
// (1 MACD DIF, 2 KD, 3 MTM, 4 RSI, 5 Williams %R, 6 BIAS).
using BuySellZones = std::array<Tfmstk998::tBuySellZone, 6>;

// The one reader of `indtrBS`: every row into the zone of its IdNo, rows with
// another IdNo skipped, with for each zone whether its row is stored.
struct StoredZones {
    BuySellZones zones{};
    std::array<bool, 6> stored{};
};
StoredZones ReadStoredZones(Database& db);

// Reloads the shared records: a zone whose row is missing keeps the values it had.
// Every buy and sell analysis reloads them this way, so that limits saved in the
// settings window count from the next analysis on.
void LoadBuySellZones(Database& db, BuySellZones& zones);

// A window's own copy, read once when it is created: a missing row leaves its zone at zero.
BuySellZones ReadBuySellZones(Database& db);

// Writes the six rows' limits back.
void WriteBuySellZones(Database& db, const BuySellZones& zones);
