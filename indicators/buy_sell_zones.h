#pragma once

#include "state/signal_records.h"

#include <QString>
#include <QStringList>
#include <array>

class Database;

// The zone each indicator is judged with (`BuySellZones`, `ZoneIndicator`: state/signal_records.h).
inline const tBuySellZone& zoneOf(const BuySellZones& zones, ZoneIndicator indicator)
{
    return zones[static_cast<std::size_t>(indicator) - 1];
}

// One zone's row: its `IdName` as the shipped table gives it, how messages name
// the indicator, and the limits the settings window offers as defaults.
struct BuySellZoneInfo {
    ZoneIndicator indicator;
    const char* idName;
    const char* caption;  // UTF-8
    tBuySellZone defaults;
};
// The rows in the order of IdNo.
extern const std::array<BuySellZoneInfo, kZoneIndicatorCount> kBuySellZoneInfo;

// How messages name the four limits, in the order HP, MP2, MP1, LP (UTF-8).
extern const std::array<const char*, 4> kZoneLimitNames;

// The one reader of `indtrBS`: every row into the zone of its IdNo. A row whose
// IdNo is not a whole number from 1 to kZoneIndicatorCount is skipped; a row with a limit that is no
// number is refused and its zone takes the default limits. Without the table no
// zone is stored.
struct [[nodiscard]] StoredZones {
    BuySellZones zones{};
    std::array<bool, kZoneIndicatorCount> stored{};  // whether the zone's row is there (refused ones included)
    bool tableMissing = false;
    QStringList refused;  // one sentence per refused row, naming the indicator and the limit
};
StoredZones readStoredZones(Database& db);

// What the user is told of a reading: the missing table or the refused rows; empty
// when nothing is wrong. The windows show it once as they are created, the scan once per run.
[[nodiscard]] QString zoneReadingProblem(const StoredZones& stored);

// Puts a reading into the shared records: a zone whose row is missing keeps the values it had.
void applyStoredZones(const StoredZones& stored, BuySellZones& zones);

// Reloads the shared records through applyStoredZones.
// Every buy and sell analysis reloads them this way, so that limits saved in the
// settings window count from the next analysis on.
void LoadBuySellZones(Database& db, BuySellZones& zones);

// Writes every zone's limits back, inserting a missing row with its IdName.
void writeBuySellZones(Database& db, const BuySellZones& zones);
