#pragma once

#include "state/chart_records.h"

#include <QString>
#include <array>

// What a wave analysis reads and leaves behind: the chart it draws on, the kind
// and direction its window's page shows, and the clicked points carried from one
// click to the next (first and second price, first and second x).
struct WaveSlice {
    ChartSlice Chart;
    QString WaveKind;
    QString WaveDirection;
    std::array<double, 4>& WaveMarkState;
};
