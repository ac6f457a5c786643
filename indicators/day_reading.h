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

// What reading one day gave.
struct [[nodiscard]] DayReading {
    bool chosen = false;  // a kind was chosen: the memo holds what there is to show
    QString missing;      // a one-value kind found no value in the row: what is missing
};

// The reading of `kind` for the day in quote-table row `row`, written into the
// readings' memo. A two-line kind classifies the whole table against its zone of
// `zones` (KD judged on D, the others on their first line) and reads the day's
// record; a day without a record leaves the memo as it was. The one-value kinds
// (Williams %R, BIAS) read the row with the periods' WR or BIAS period; a row
// without the value leaves the memo as it was and says what is missing.
DayReading readDay(IndicatorReadings& readings, ReadingKind kind, int row, const BuySellZones& zones,
                   const IndicatorPeriods& periods);
