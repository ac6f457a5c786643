#pragma once

#include "indicators/buy_sell_zones.h"

#include <array>
#include <vector>

class QuoteTable;
class TextGrid;

// The signal table: one row per worksheet row, reducing the indicator columns to
// one-character codes. Row r belongs to worksheet row r (bar r in date order);
// columns 1 to 25, column 0 unused. Values are written rounded to two decimals in
// their shortest form (53.2, 0, -1.25), codes as their text.
namespace signalcol {
enum : int {
    Date = 1,
    K = 2,
    D = 3,
    KDCross = 4,
    KDZone = 5,
    KDRelation = 6,
    RSIShort = 7,
    RSILong = 8,
    RSICross = 9,
    RSIZone = 10,
    RSIRelation = 11,
    DIF = 12,
    MACD = 13,
    MACDCross = 14,
    DIFZeroCross = 15,
    MACDRelation = 16,
    MTM = 17,
    MTMAverage = 18,
    MTMCross = 19,
    MTMZeroCross = 20,
    MTMRelation = 21,
    Bias = 22,
    BiasZone = 23,
    WR = 24,
    WRZone = 25,
};
inline constexpr int kCount = 25;
}  // namespace signalcol

// The codes, each one character:
//  RelationCode  "1" first value above the second, "2" below, "3" equal;
//  CrossCode     "4" no crossing, "1" the first line crossed above the second, "2" below;
//  ZeroCrossCode "4" no crossing, "1" the line crossed above zero, "2" below;
//  ZoneCode      "1" overbought, "2" oversold, "3" inside the consolidation band, and
//                "4" anywhere else for KD and RSI, the empty text for BIAS and %R.
//
// An empty worksheet cell is no value: it lies in no zone and makes no crossing, so
// its value, code and relation cells stay empty. A pair's side and a line's sign are
// first set, without a crossing, by the first row on which they have values; a row
// without values between two rows with values leaves them as they were.
//
// The build replaces every row and leaves as many rows as the worksheet has; over
// an empty worksheet it evaluates nothing and leaves the grid as it was.
void BuildSignalTable(const QuoteTable& table, const BuySellZones& zones, TextGrid& signalGrid);

// One row of the signal table as numbers: what an analysis reads of it without
// making its texts. A value column holds the value rounded to two decimals (NaN for
// an empty cell), a code column the code's character ('\0' for the empty text);
// the date stays in the worksheet.
struct SignalRow {
    std::array<double, signalcol::kCount + 1> values;
    std::array<char, signalcol::kCount + 1> codes{};
};

// The rows from `first` to the worksheet's last row, row r into rows[r - first],
// exactly as a build from row 1 gives them: each pair's side and each line's sign
// start where the rows before `first` leave them, found by looking back from it.
void evaluateSignals(const QuoteTable& table, const BuySellZones& zones, int first, std::vector<SignalRow>& rows);

// The codes of a row of a signal grid: a code cell whose trimmed text is one character
// gives that character, any other cell '\0'.
SignalRow signalRowOf(const TextGrid& signalGrid, int row);
