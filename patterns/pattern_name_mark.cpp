#include "patterns/pattern_name_mark.h"

#include "chart/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {
constexpr Canvas::Color kNameColor = 0x0000FF;
constexpr int kStep = 10;
}  // namespace

void drawPatternName(const NameMarkPlace& place, const PatternBars& bars, const QString& name)
{
    const double barStep = std::isfinite(place.barStep) ? place.barStep : 0;
    if (!std::isfinite(bars.first) || !std::isfinite(bars.last)) return;
    const double x = bars.last;
    Canvas& image = place.image;
    const Canvas::StateSaver saved(image);
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    image.setFontColor(kNameColor);
    image.setFont(Canvas::boldMingFont(place.fontSize));
    // Each character's row below the name's top, by the bytes before it; the
    // characters that would start below the chart's height cannot be seen, so a
    // name of any length costs what fits.
    std::vector<std::pair<int, QString>> characters;
    QRect ink;  // the pixels of every character, from its own row's top-left
    int p = 1;  // the byte position of the character's last byte
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype units =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        if (units == 2 || name.at(i).unicode() >= 0x80) ++p;
        if (!characters.empty() && kStep * p - characters.front().first >= image.height()) break;
        const QString text = name.mid(i, units);
        characters.emplace_back(kStep * p, text);
        ink |= image.textCell(text);
        i += units - 1;
        ++p;
    }
    if (characters.empty()) return;
    const int first = characters.front().first;
    const int middle = pixelOf(x + barStep * 0.5);
    // The pixel columns of the pattern's bars, from the first bar's left edge to the
    // last bar's right edge; a bar narrower than a pixel still has its own.
    const int firstColumn = pixelOf(std::min(bars.first, x));
    const ColumnSpan within{firstColumn, std::max(firstColumn, pixelOf(std::max(bars.first, x) + barStep) - 1)};
    // The place holds every pixel the characters ink, so that nothing of a name
    // reaches into a neighbour's place. A name that finds no place clear of the
    // other marks is cut to the characters that find one; one whose first character
    // finds none is left out: names never write over each other.
    std::optional<MarkSpace::Placement> found;
    while (!characters.empty()) {
        const QSize size(ink.width(), characters.back().first - first + ink.bottom() + 1 - ink.top());
        found = place.space.takeClear(image, size, pixelOf(x), middle, true, name, within);
        if (found) break;
        characters.pop_back();
    }
    if (!found) return;
    const MarkSpace::Placement& at = *found;
    place.space.back(image, at.mark, kNameColor);
    for (const auto& [row, text] : characters)
        image.textOut(at.mark.left() - ink.left(), at.mark.top() - ink.top() + row - first, text);

    // The guide from the name to its candle, left out where another mark is between.
    const int from = at.candle.isEmpty()                  ? at.mark.bottom() + 1
                     : at.mark.bottom() < at.candle.top() ? at.mark.bottom() + 1
                                                          : at.candle.bottom() + 1;
    const int to = at.candle.isEmpty()                  ? image.height()
                   : at.mark.bottom() < at.candle.top() ? at.candle.top()
                                                        : at.mark.top();
    if (to <= from || !place.space.isFree(image, QRect(QPoint(middle, from), QPoint(middle, to - 1)))) return;
    image.setPen(image.state().penColor, Canvas::PenStyle::Dash);
    image.line(middle, from, middle, to);
}
