#pragma once

#include "state/chart_records.h"

#include <QString>
#include <optional>

// The window's fixed colours of lines, bars, grids and labels, the same in every
// scheme (0xRRGGBB).
struct SeriesColors {
    using Color = tChartColors::Color;
    static constexpr Color Red = 0xFF0000, Blue = 0x0000FF, Green = 0x008000, Lime = 0x00FF00, Fuchsia = 0xFF00FF,
                           Maroon = 0x800000, Aqua = 0x00FFFF;

    Color WaveLevelColor = Red;
    Color VolumeBarColor = Blue;
    Color WilliamsColor = Blue;
    Color KColor = Green;
    Color DColor = Blue;
    Color RSI1Color = Red;
    Color RSI2Color = Blue;
    Color BiasColor = Blue;
    Color MTMColor = Red;
    Color MTMAvgColor = Blue;
    Color OSCColor = Red;
    Color OSCAvgColor = Blue;
    Color MA1Color = Lime;
    Color MA2Color = Green;
    Color MA3Color = Blue;
    Color MA4Color = Lime;
    Color MA5Color = Red;
    Color MA6Color = Fuchsia;
    Color GridColor = Maroon;
    Color SARColor = Aqua;
    Color DIFColor = Blue;
    Color MACDColor = Green;
    Color OBVColor = Blue;
    Color VolumeMA1Color = Green;
    Color VolumeMA2Color = Fuchsia;
    Color VolumeMA3Color = Lime;
};

// The seven chart colours of scheme "1" to "4" (matched as the whole text, no
// blanks removed); nullopt for any other text. Schemes "1" and "4" paint with the
// system's button-face and tooltip colours, handed in.
std::optional<tChartColors> chartColorsForScheme(const QString& showType, tChartColors::Color buttonFace,
                                                 tChartColors::Color tooltipBack);

// Sets the chart colours for the scheme with the application palette's
// button and tooltip colours; an unknown scheme leaves them as they were.
// True when a scheme matched.
bool applyChartScheme(tChartColors& chartColors, const QString& showType);
