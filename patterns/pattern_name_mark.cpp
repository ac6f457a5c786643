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
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype units = name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        if (units == 2 || name.at(i).unicode() >= 0x80) ++p;
        const int y = pixelOf(place.margin + kStep * p);
        // The characters below the chart and the line under them cannot be seen:
        // a name of any length costs what fits.
        if (y >= image.height()) return;
        image.textOut(pixelOf(x), y, name.mid(i, units));
        i += units - 1;
        ++p;
    }
    const int bytes = p - 1;
    const int lineX = pixelOf(x + place.barStep * 0.5);
    image.setPen(image.state().penColor, Canvas::PenStyle::Dash);
    image.line(lineX, pixelOf(place.margin + kStep * (bytes + 1)), lineX, image.height());
}
