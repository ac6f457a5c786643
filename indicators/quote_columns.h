#pragma once

// The worksheet's columns. Row 0 holds the headings; every computation writes
// its own columns and reads the bar columns 1 to 5 (and MTM and OSC for their
// averages). Columns 33 to 39 are never written.
namespace quotecol {

inline constexpr int Date = 0;
inline constexpr int Open = 1;
inline constexpr int Close = 2;
inline constexpr int High = 3;
inline constexpr int Low = 4;
inline constexpr int Volume = 5;
inline constexpr int Change = 6;       // "+2.50", "-4.55" or " 0.00" percent against the previous close
inline constexpr int BiasAverage = 7;  // the average the BIAS is measured against
inline constexpr int MA1 = 8;
inline constexpr int MA2 = 9;
inline constexpr int MA3 = 10;
inline constexpr int KDBase = 3;  // CalcKD writes RSV, K and D at KDBase + 8, + 9, + 10
inline constexpr int RSV = KDBase + 8;
inline constexpr int K = KDBase + 9;
inline constexpr int D = KDBase + 10;
inline constexpr int RSI1 = 14;
inline constexpr int RSI2 = 15;
inline constexpr int Bias = 16;
inline constexpr int MA4 = 17;
inline constexpr int MA5 = 18;
inline constexpr int MA6 = 19;
inline constexpr int Williams = 20;
inline constexpr int MTM = 21;
inline constexpr int OSC = 22;
inline constexpr int MTMAverage = 23;
inline constexpr int OSCAverage = 24;
inline constexpr int SAR = 25;
inline constexpr int MACDBase = 26;  // CalcMACD writes the six columns from here on
inline constexpr int TypicalPrice = MACDBase;
inline constexpr int ShortEMA = MACDBase + 1;
inline constexpr int LongEMA = MACDBase + 2;
inline constexpr int DIF = MACDBase + 3;
inline constexpr int MACD = MACDBase + 4;
inline constexpr int MACDBar = MACDBase + 5;
inline constexpr int OBV = 32;
inline constexpr int VolumeMA1 = 40;
inline constexpr int VolumeMA2 = 41;
inline constexpr int VolumeMA3 = 42;

// The six price averages in the order of their periods MAV1 to MAV6.
inline constexpr int PriceAverages[6] = {MA1, MA2, MA3, MA4, MA5, MA6};

}  // namespace quotecol
