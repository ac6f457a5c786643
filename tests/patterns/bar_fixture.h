#pragma once

#include "chart/bar_data.h"

#include <initializer_list>

// A day of a fixture: open and close, with the high and low at the body's ends
// unless given.
struct FixtureDay {
    double open;
    double close;
    double high = -1;
    double low = -1;
};

// Bars in date order, one a day from 2024/01/02, each 10 pixels right of the one before.
StkDataList barsOf(std::initializer_list<FixtureDay> days);
