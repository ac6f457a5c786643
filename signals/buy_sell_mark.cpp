#include "signals/buy_sell_mark.h"

#include "chart/chart_drawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Canvas::Color kBuyColor = 0x0000FF;
constexpr Canvas::Color kSellColor = 0x008000;
constexpr int kBuyPitch = 15;
constexpr int kSellPitch = 10;
constexpr int kCharacterGap = 1;  // free pixels between two characters of a mark

// The Ming face of the marks at a size in points on a 96-dot screen, unsmoothed like
// the rest of the chart.
QFont markFont(int pointSize)
{
    QFont f(QStringLiteral("AR PL UMing TW"));
    f.setPixelSize(std::max(1, (pointSize * 96 + 36) / 72));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

}  // namespace

void DrawBSMark(const BSMarkPlace& place, BSKind kind, const QString& text, double x)
{
    // A point with no finite place has no mark.
    if (!std::isfinite(x)) return;
    Canvas& image = place.image;
    const bool buy = kind == BSKind::Buy;
    const Canvas::Color color = buy ? kBuyColor : kSellColor;
    const QFont previous = image.font();
    image.setFont(markFont(place.fontSize));
    QList<uint> characters = text.toUcs4();
    // The walk stops before the text's last byte: a closing one-byte character stays out.
    if (!characters.isEmpty() && characters.last() < 0x80) characters.removeLast();
    if (characters.isEmpty()) {
        image.setFont(previous);
        return;
    }
    int width = 0;
    for (const uint ch : characters)
        width = std::max(width, image.textWidth(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1)));
    // Characters never touch, at any size; a text taller than half the chart goes on
    // in further columns, so that the mark fits beside its candle. Vertical text
    // reads from the right column to the left: the first column is the rightmost.
    const int pitch = std::max(buy ? kBuyPitch : kSellPitch, image.lineHeight() + kCharacterGap);
    const int room = MarkSpace::chartOf(image).height() / 2 - image.lineHeight();
    const int perColumn = std::max(1, room / pitch + 1);
    const int count = static_cast<int>(characters.size());
    const int columns = (count + perColumn - 1) / perColumn;
    const int rows = std::min(count, perColumn);
    const int columnStep = width + kCharacterGap;
    const QSize size(columns * columnStep - kCharacterGap, (rows - 1) * pitch + image.lineHeight());
    const QRect at = place.space
                         .take(image, size, pixelOf(x - 0.5 * place.barStep), pixelOf(x), !buy,
                               (buy ? QStringLiteral("B") : QStringLiteral("S")) + text)
                         .mark;
    if (at.isEmpty()) {
        image.setFont(previous);
        return;
    }
    place.space.back(image, at, color);
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    image.setFontColor(color);
    for (int i = 0; i < count; ++i) {
        const uint ch = characters[i];
        const int column = columns - 1 - i / perColumn;
        image.textOut(at.left() + column * columnStep, at.top() + (i % perColumn) * pitch,
                      QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
    }
    image.setFont(previous);
}
