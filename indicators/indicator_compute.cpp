/*
 * Runs the worksheet computations by kind. computeIndicator sends each kind to the QuoteTable
 * method that fills its columns with the given periods. The two computeIndicators overloads run a
 * list of kinds through it in order.
 */
#include "indicators/indicator_compute.h"

#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"

namespace {

// The MACD's signal line always averages 9 DIFs, whatever the settings hold for MACD.
constexpr int kSignalPeriod = 9;

void averages(QuoteTable& t, int first, const IndicatorPeriods& p)
{
    // Indexes 0 to 2 are the short averages and 3 to 5 the long ones; first selects which three
    // run.
    const int periods[6] = {p.MAV1, p.MAV2, p.MAV3, p.MAV4, p.MAV5, p.MAV6};
    for (int i = first; i < first + 3; ++i)
        if (periods[i] >= 1) t.CalcPriceMA(periods[i], quotecol::PriceAverages[i]);
}

}  // namespace

void computeIndicator(QuoteTable& t, Indicator kind, const IndicatorPeriods& p)
{
    switch (kind) {
    case Indicator::ShortAverages: averages(t, 0, p); break;
    case Indicator::LongAverages: averages(t, 3, p); break;
    case Indicator::VolumeAverages:
        t.CalcVolumeMA(p.V1, quotecol::VolumeMA1);
        t.CalcVolumeMA(p.V2, quotecol::VolumeMA2);
        t.CalcVolumeMA(p.V3, quotecol::VolumeMA3);
        break;
    case Indicator::KD: t.CalcKD(p.KD, quotecol::KDBase); break;
    case Indicator::RSI:
        t.CalcRSI(p.RSI1, quotecol::RSI1);
        t.CalcRSI(p.RSI2, quotecol::RSI2);
        break;
    case Indicator::Bias: t.CalcBias(p.Bias, quotecol::Bias); break;
    case Indicator::Williams: t.CalcWilliams(p.WR, quotecol::Williams); break;
    case Indicator::MTM:
        t.CalcMTM(p.MTM, quotecol::MTM);
        // The average runs after the momentum column and gets the MTM period as well as AVMTM.
        t.CalcMTMAverage(p.AVMTM, p.MTM, quotecol::MTMAverage);
        break;
    case Indicator::SAR:
        // Unlike the volume averages, SAR is skipped when its period is below 1.
        if (p.SAR >= 1) t.CalcSAR(p.SAR, quotecol::SAR);
        break;
    case Indicator::MACD: t.CalcMACD(p.EMA1, p.EMA2, quotecol::MACDBase, kSignalPeriod); break;
    case Indicator::OBV: t.CalcOBV(quotecol::OBV); break;
    }
}

void computeIndicators(QuoteTable& t, std::span<const Indicator> kinds, const IndicatorPeriods& p)
{
    for (Indicator kind : kinds) computeIndicator(t, kind, p);
}

void computeIndicators(QuoteTable& t, std::initializer_list<Indicator> kinds, const IndicatorPeriods& p)
{
    // The list's array lives until this call returns, so the span over it stays valid throughout.
    computeIndicators(t, std::span<const Indicator>(kinds.begin(), kinds.size()), p);
}
