#include "candle_mark.h"

#include "number_text.h"

namespace {
constexpr Canvas::Color kMarkColor = 0x0000FF;
constexpr int kLineStep = 10;
}  // namespace

QStringList KMarkLines(const StkData::tStkData& bar)
{
    const auto f = [](double v) { return numtext::formatFixed(v, 2); };
    return {bar.Date, QStringLiteral("O:") + f(bar.Open), QStringLiteral("C:") + f(bar.Close),
            QStringLiteral("H:") + f(bar.High), QStringLiteral("L:") + f(bar.Low)};
}

void DrawKMark(Canvas& image, const StkData::tStkData& bar, int x, int y)
{
    image.setFontColor(kMarkColor);
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    const QStringList lines = KMarkLines(bar);
    for (int i = 0; i < lines.size(); ++i) image.textOut(x, y + i * kLineStep, lines[i]);
}
