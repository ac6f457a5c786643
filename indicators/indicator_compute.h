#pragma once

#include "indicators/indicator_periods.h"

#include <initializer_list>
#include <span>

class QuoteTable;

// The worksheet computations a caller can ask for, each over every row of the
// table with the periods in force, and nothing drawn.
enum class Indicator {
    ShortAverages,   // price averages MAV1 to MAV3
    LongAverages,    // price averages MAV4 to MAV6
    VolumeAverages,  // V1 to V3
    KD,
    RSI,  // RSI1 and RSI2
    Bias,
    Williams,
    MTM,  // momentum, OSC and their AVMTM averages
    SAR,
    MACD,  // EMA1 and EMA2 with a signal line of 9
    OBV,
};

// Every computation, in the order a full chart build runs them.
inline constexpr Indicator kEveryIndicator[] = {
    Indicator::ShortAverages,
    Indicator::LongAverages,
    Indicator::VolumeAverages,
    Indicator::KD,
    Indicator::RSI,
    Indicator::Bias,
    Indicator::Williams,
    Indicator::MTM,
    Indicator::SAR,
    Indicator::MACD,
    Indicator::OBV,
};

// Computes the kinds in the order given. An average or SAR period below 1 leaves
// its column empty.
void computeIndicators(QuoteTable& table, std::span<const Indicator> kinds, const IndicatorPeriods& periods);
void computeIndicators(QuoteTable& table, std::initializer_list<Indicator> kinds, const IndicatorPeriods& periods);
void computeIndicator(QuoteTable& table, Indicator kind, const IndicatorPeriods& periods);
