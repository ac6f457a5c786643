#pragma once

#include "state/chart_records.h"

#include <QString>
#include <array>

// What a wave analysis reads and leaves behind: the chart it draws on, the
// chosen kind and direction, and the clicked points carried from one click to
// the next (first and second price, first and second x).
struct WaveSlice {
    ChartSlice Chart;
    const QString& WaveKind;
    const QString& WaveDirection;
    std::array<double, 4>& WaveMarkState;
};
