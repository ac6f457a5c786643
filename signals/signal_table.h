#pragma once

#include "buy_sell_zones.h"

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
