#pragma once

#include "calculators/annuity.h"
#include "calculators/number_entry.h"
#include "calculators/solved.h"

#include <QString>
#include <vector>

class TextGrid;

namespace calc {

// The number of payments of a stream held in a grid row: the cells from column 1
// up to, not including, the first whose trimmed text is empty, or up to the
// grid's last column. A payment after a blank cell is not part of the stream.
int CountRowCells(const TextGrid& grid, int row = 1);

// A stream read from a grid row, each cell with ParseNumberOrFraction; on the first
// cell that cannot be read, its column and what is wrong with it.
struct [[nodiscard]] StreamRead {
    std::vector<double> payments;
    int faultColumn = 0;
    Entry fault;
    bool ok() const { return faultColumn == 0; }
};
StreamRead readStream(const TextGrid& grid, int row = 1);

// The value at the rate of payments c(1) … c(m), one per period: the future value
// sums c(j) × (1 + rate)^(m − j), the present value c(j) × (1 + rate)^(−j); payments
// at the beginning of each period earn one period more. 0 for an empty stream.
double StreamFutureValue(const std::vector<double>& payments, bool atBeginning, double rate);
double StreamPresentValue(const std::vector<double>& payments, bool atBeginning, double rate);

// The stream's value of the kind at the rate. Fields: 1 the rate.
Solved solveStreamValue(const std::vector<double>& payments, AnnuityKind kind, double rate);

// The rate per period at which the stream has the value of the kind. Fields:
// 0 the payments, 2 the value.
Solved SolveStreamRate(const std::vector<double>& payments, AnnuityKind kind, double value);

// Payments that grow by a ratio: first × (1 + ratio)^k for k = 0, 1, … while
// k < count (a real: 3.5 gives four payments), at most `limit` of them. When a
// payment overflows, none: `overflowPeriod` is then the first period whose
// payment is no finite number.
struct [[nodiscard]] GeometricFill {
    std::vector<double> payments;
    int overflowPeriod = 0;
    bool ok() const { return overflowPeriod == 0; }
};
GeometricFill geometricPayments(double first, double ratio, double count, int limit);

// The net present value of flows at the end of periods 1, 2, …: the first flow is
// discounted one full period, as spreadsheets do.
double StreamNPV(const std::vector<double>& flows, double rate);

// The rates of a net-present-value profile: 0, 0.05, … while below 1, by repeated
// addition, so the later ones carry the sum's rounding.
std::vector<double> npvProfileRates();

// "淨現值超出可計算的範圍, 無法繪出圖形!": a profile's value is no finite number, or
// the profiles lie further apart than the ticks of a finite axis reach.
QString npvProfilesUndrawable();

// "各淨現值的差距小於圖形可分辨的範圍, 無法繪出圖形!": the profiles lie apart by
// less than a chart's scale can divide.
QString npvProfilesTooNarrow();

}  // namespace calc
