#pragma once

#include "platform/text_grid.h"

#include <QString>
#include <array>

// What the user-pattern match reads and leaves behind: the user's patterns (loaded
// afresh from the database before a match), and the last three bars' prices (C1,
// C2, C3, O1, O2, O3) and candle codes, from which the pattern editor builds a new
// pattern's key.
struct UserPatternSlice {
    TextGrid& PatternGrid;
    std::array<double, 6>& CandleComparePrices;
    std::array<QString, 3>& UserPatternBarCodes;
};
