#pragma once

#include "indicators/buy_sell_zones.h"

#include <QString>

class IndicatorReadings;
struct IndicatorPeriods;

// The indicator readings an analysis window offers, in the order of its choice;
// Bias stays last.
enum class ReadingKind { None, KD, RSI, MTM, MACD, Williams, Bias };
inline constexpr int kReadingKindCount = static_cast<int>(ReadingKind::Bias) + 1;

// The kind of the choice's item; None outside the choices.
ReadingKind readingKindOfItem(int item);
// The choice's item of a kind.
int readingItemOf(ReadingKind kind);

// The reading of `kind` for the day in quote-table row `row`, written into the
// readings' memo. The kind's columns are computed first, over every row of the
// readings' table with `periods`, so that the reading never depends on what else
// computed them before. A two-line kind classifies the whole table against its
// zone of `zones` (KD judged on D, the others on their first line) and reads the
// day's record; the one-value kinds (Williams %R, BIAS) read the row with the
// periods' WR or BIAS period. A day without the values says so (IndicatorReadings).
// False, the memo left as it was, for None or a row outside the table.
[[nodiscard]] bool readDay(IndicatorReadings& readings, ReadingKind kind, int row, const BuySellZones& zones,
                           const IndicatorPeriods& periods);
