#include "buy_sell_mark.h"

#include "chart_drawing.h"

namespace {

constexpr Canvas::Color kBuyColor = 0x0000FF;
constexpr Canvas::Color kSellColor = 0x008000;
constexpr int kBuyPitch = 15;
constexpr int kSellPitch = 10;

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
    Canvas& image = place.image;
    const bool buy = kind == BSKind::Buy;
    const QFont previous = image.font();
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    image.setFontColor(buy ? kBuyColor : kSellColor);
    image.setFont(markFont(place.fontSize));
    const int pitch = buy ? kBuyPitch : kSellPitch;
    const int left = pixelOf(x - 0.5 * place.barStep);
    QList<uint> characters = text.toUcs4();
    // The walk stops before the text's last byte: a closing one-byte character stays out.
    if (!characters.isEmpty() && characters.last() < 0x80) characters.removeLast();
    int k = 0;
    for (const uint ch : characters) {
        ++k;
        image.textOut(left, pixelOf(k * pitch + place.margin), QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
    }
    image.setFont(previous);
}
