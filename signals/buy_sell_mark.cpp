#include "signals/buy_sell_mark.h"

#include "chart/chart_drawing.h"

#include <QFontMetrics>
#include <algorithm>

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
    QList<uint> characters = text.toUcs4();
    // The walk stops before the text's last byte: a closing one-byte character stays out.
    if (!characters.isEmpty() && characters.last() < 0x80) characters.removeLast();
    if (characters.isEmpty()) {
        image.setFont(previous);
        return;
    }
    const QFontMetrics metrics(image.font());
    int width = 0;
    for (const uint ch : characters)
        width =
            std::max(width, metrics.horizontalAdvance(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1)));
    const QSize size(width, (static_cast<int>(characters.size()) - 1) * pitch + image.lineHeight());
    const QRect at = place.space
                         .take(image, size, pixelOf(x - 0.5 * place.barStep), pixelOf(x), !buy,
                               (buy ? QStringLiteral("B") : QStringLiteral("S")) + text)
                         .mark;
    int row = at.top();
    for (const uint ch : characters) {
        image.textOut(at.left(), row, QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
        row += pitch;
    }
    image.setFont(previous);
}
