/*
 * Builds the candle mark's five lines, the date and then open, close, high and low to two
 * decimals, and paints them at a place the mark space gives. The patch size comes from the widest
 * line and the line step, and all the text is drawn in one blue.
 */
#include "chart/candle_mark.h"

#include "platform/number_text.h"

#include <algorithm>

namespace {
constexpr Canvas::Color kMarkColor = 0x0000FF;
constexpr int kLineStep = 10;
// Room between the text and the sides of its patch, so that no line touches them.
constexpr int kSideRoom = 3;
}  // namespace

QStringList kMarkLines(const StkData::tStkData& bar)
{
    const auto f = [](double v) { return numtext::formatFixed(v, 2); };
    return {bar.Date, QStringLiteral("O:") + f(bar.Open), QStringLiteral("C:") + f(bar.Close),
            QStringLiteral("H:") + f(bar.High), QStringLiteral("L:") + f(bar.Low)};
}

QRect DrawKMark(Canvas& image, MarkSpace& space, const StkData::tStkData& bar, int x)
{
    const QStringList lines = kMarkLines(bar);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, image.textWidth(line));
    // Lines never run into each other, whatever the font.
    const int step = std::max(kLineStep, image.lineHeight());
    // Height is four steps plus one line. With an 11-pixel step and line height, that is 4 × 11 +
    // 11 = 55; width is the widest line plus 6.
    const QSize size(width + 2 * kSideRoom, (static_cast<int>(lines.size()) - 1) * step + image.lineHeight());
    const QRect place = space.take(image, size, x, x, true, lines.join(QLatin1Char('\n'))).mark;
    // When the space gives an empty rectangle, nothing is painted and that rectangle is returned.
    if (place.isEmpty()) return place;
    space.back(image, place, kMarkColor);
    image.setFontColor(kMarkColor);
    // A clear brush keeps textOut from filling each line's cell over the patch just painted.
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    for (int i = 0; i < lines.size(); ++i) image.textOut(place.left() + kSideRoom, place.top() + i * step, lines[i]);
    return place;
}
