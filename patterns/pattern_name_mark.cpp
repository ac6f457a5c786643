#include "pattern_name_mark.h"

#include "chart_drawing.h"

namespace {
constexpr Canvas::Color kNameColor = 0x0000FF;
constexpr int kStep = 10;
}  // namespace

void DrawPatternName(const NameMarkPlace& place, double x, const QString& name)
{
    Canvas& image = place.image;
    const Canvas::StateSaver saved(image);
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    image.setFontColor(kNameColor);
    image.setFont(Canvas::boldMingFont(place.fontSize));
    int p = 1;  // the byte position of the character's last byte
    for (const uint ch : name.toUcs4()) {
        if (ch >= 0x80) ++p;
        image.textOut(pixelOf(x), pixelOf(place.margin + kStep * p), QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
        ++p;
    }
    const int bytes = p - 1;
    const int lineX = pixelOf(x + place.barStep * 0.5);
    image.setPen(image.state().penColor, Canvas::PenStyle::Dash);
    image.line(lineX, pixelOf(place.margin + kStep * (bytes + 1)), lineX, image.height());
}
