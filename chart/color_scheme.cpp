/*
 * Turns a scheme text into the seven chart colours and applies them. chartColorsForScheme builds
 * the record only from fixed colours and the two system colours it is handed. applyChartScheme
 * reads those two from the application palette, asks for the scheme, and writes the caller's
 * record only when a scheme matched.
 */
#include "chart/color_scheme.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// QColor::rgb() carries alpha in its top byte; masking keeps only 0xRRGGBB, so palette colours
// match the fixed constants: opaque 0xFFF0F0F0 becomes 0xF0F0F0.
tChartColors::Color rgbOf(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

}  // namespace

std::optional<tChartColors> chartColorsForScheme(const QString& showType, tChartColors::Color buttonFace,
                                                 tChartColors::Color tooltipBack)
{
    constexpr tChartColors::Color black = 0x000000, white = 0xFFFFFF, red = 0xFF0000;
    // Field order: FramePen, SplitBack, PaneBack, SplitPen, RiseColor, FallColor, FlatColor.
    if (showType == QLatin1String("1"))
        return tChartColors{black, buttonFace, buttonFace, black, white, black, buttonFace};
    if (showType == QLatin1String("2")) return tChartColors{black, white, white, black, red, black, white};
    if (showType == QLatin1String("3")) return tChartColors{white, black, black, white, red, white, black};
    if (showType == QLatin1String("4"))
        return tChartColors{black, tooltipBack, tooltipBack, black, red, black, tooltipBack};
    return std::nullopt;
}

bool applyChartScheme(tChartColors& chartColors, const QString& showType)
{
    const QPalette palette = QGuiApplication::palette();
    const auto colors = chartColorsForScheme(showType, rgbOf(palette.color(QPalette::Button)),
                                             rgbOf(palette.color(QPalette::ToolTipBase)));
    if (!colors) return false;
    chartColors = *colors;
    return true;
}
