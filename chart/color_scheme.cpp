#include "color_scheme.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

Tfmstk998::Color rgbOf(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

}  // namespace

std::optional<Tfmstk998::tChartColors> ChartColorsForScheme(const QString& showType, Tfmstk998::Color buttonFace,
                                                           Tfmstk998::Color tooltipBack)
{
    constexpr Tfmstk998::Color black = 0x000000, white = 0xFFFFFF, red = 0xFF0000;
    // Field order: FramePen, SplitBack, PaneBack, SplitPen, RiseColor, FallColor, FlatColor.
    if (showType == QLatin1String("1"))
        return Tfmstk998::tChartColors{black, buttonFace, buttonFace, black, white, black, buttonFace};
    if (showType == QLatin1String("2")) return Tfmstk998::tChartColors{black, white, white, black, red, black, white};
    if (showType == QLatin1String("3")) return Tfmstk998::tChartColors{white, black, black, white, red, white, black};
    if (showType == QLatin1String("4"))
        return Tfmstk998::tChartColors{black, tooltipBack, tooltipBack, black, red, black, tooltipBack};
    return std::nullopt;
}

bool ApplyChartScheme(Tfmstk998& shared, const QString& showType)
{
    const QPalette palette = QGuiApplication::palette();
    const auto colors = ChartColorsForScheme(showType, rgbOf(palette.color(QPalette::Button)),
                                             rgbOf(palette.color(QPalette::ToolTipBase)));
    if (!colors) return false;
    shared.ChartColors = *colors;
    return true;
}
