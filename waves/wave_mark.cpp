/*
 * Draws one wave mark on a price chart. DrawWaveMark validates the inputs, turns the price into a
 * row and routes by WaveChoice. Index kinds go to indexMark, and two-click kinds go to
 * twoClickMark in bold with their EndMark. Both helpers share the slice's WaveMarkState array.
 * indexMark keeps the last mark's pixel row in the FirstPrice slot so the next mark can join it.
 * twoClickMark stores the first click's x in FirstX and reads both stored prices and x slots when
 * the end label arrives.
 */
#include "waves/wave_mark.h"

#include "chart/chart_drawing.h"
#include "platform/number_text.h"
#include "waves/price_levels.h"
#include "waves/wave_choice.h"

#include <QFont>
#include <cmath>

namespace {

// The end label of a two-click direction, the titles of its two prices and
// whether they stand at the clicked bars (else at the left edge).
struct EndMark {
    const char* label;
    const char* firstTitle;
    const char* secondTitle;
    bool atClickedBars;
};

// The 甘氐理論 directions share the 漲跌幅 entries of the same name. None and the index kinds give null.
const EndMark* endMarkOf(WaveChoice choice)
{
    // Rebound and Bull end on "Low" and title the clicked bars. Pullback and Bear end on the high
    // label and write their titles at the left margin.
    static const EndMark rebound{"Low", "前波段高點 :", "反彈起點 :", true};
    static const EndMark pullback{"回檔高點", "起漲點 :", "回檔高點 :", false};
    static const EndMark bull{"Low", "前波段高點 :", "多頭起始點 :", true};
    static const EndMark bear{"空頭高點", "起漲點 :", "空頭高點 :", false};
    switch (choice) {
    case WaveChoice::Rebound:
    case WaveChoice::GannRebound: return &rebound;
    case WaveChoice::Pullback:
    case WaveChoice::GannPullback: return &pullback;
    case WaveChoice::Bull: return &bull;
    case WaveChoice::Bear: return &bear;
    case WaveChoice::None:
    case WaveChoice::IndexResistance:
    case WaveChoice::IndexSupport: return nullptr;
    }
    return nullptr;
}

// Draws the row's pixel line across the whole picture width.
void horizontal(Canvas& image, double y) { image.line(0, pixelOf(y), image.width(), pixelOf(y)); }

std::vector<QRect> indexMark(Canvas& image, const WaveSlice& wave, const QString& text, double price, double y,
                             Canvas::Color color, WaveLabels& labels)
{
    // Here FirstPrice holds a pixel row, not a price; it is the row of the previous mark.
    auto& state = wave.WaveMarkState;
    const double margin = wave.Chart.PaneScale.Margin;
    const ChartDrawing draw(wave.Chart);
    image.setPen(color, Canvas::PenStyle::Dash);
    horizontal(image, y);
    // "Begin" starts a chain: it draws no join and writes the price formatted in place of the
    // label.
    const bool begin = text == QLatin1String("Begin");
    if (!begin) {
        image.setPen(color, Canvas::PenStyle::DashDotDot);
        // The join is a vertical line at x = margin, from the previous mark's row to this one.
        image.line(pixelOf(margin), pixelOf(state[FirstPrice]), pixelOf(margin), pixelOf(y));
    }
    // Saved after the join, so the next mark connects to this one.
    state[FirstPrice] = y;
    return {labels.write(image, draw, 2 * margin, y, begin ? numtext::formatFixed(price, 2) : text, color)};
}

std::vector<QRect> twoClickMark(Canvas& image, const WaveSlice& wave, const EndMark& end, const QString& text, double y,
                                double x, WaveMarkMode mode, Canvas::Color color, WaveLabels& labels)
{
    auto& state = wave.WaveMarkState;
    const double margin = wave.Chart.PaneScale.Margin;
    const ChartDrawing draw(wave.Chart);
    // A first point only records its x for the later end mark and writes its label at the click.
    if (mode == WaveMarkMode::FirstPoint) {
        state[FirstX] = x;
        return {labels.write(image, draw, x, y, text, color)};
    }
    // The end label redraws both clicked prices as solid lines, converting them to rows on the
    // current scale. If either row is not finite, nothing is drawn.
    if (text == QString::fromUtf8(end.label)) {
        const double y1 = draw.priceY(image, state[FirstPrice]);
        const double y2 = draw.priceY(image, state[SecondPrice]);
        if (!std::isfinite(y1) || !std::isfinite(y2)) return {};
        image.setPen(color);
        horizontal(image, y1);
        horizontal(image, y2);
        const double x1 = end.atClickedBars ? state[FirstX] : 2 * margin;
        const double x2 = end.atClickedBars ? state[SecondX] : 2 * margin;
        return {labels.write(image, draw, x1, y1,
                             QString::fromUtf8(end.firstTitle) + numtext::formatFixed(state[FirstPrice], 2), color),
                labels.write(image, draw, x2, y2,
                             QString::fromUtf8(end.secondTitle) + numtext::formatFixed(state[SecondPrice], 2), color)};
    }
    // Any other level is a dashed line whose label stands at twice the margin.
    image.setPen(color, Canvas::PenStyle::Dash);
    horizontal(image, y);
    return {labels.write(image, draw, 2 * margin, y, text, color)};
}

}  // namespace

std::vector<QRect> DrawWaveMark(Canvas& image, const WaveSlice& wave, const QString& label, double price, double x,
                                WaveMarkMode mode, Canvas::Color color, WaveLabels& labels)
{
    const ChartDrawing draw(wave.Chart);
    // If the check fails, no cells are returned and WaveMarkState is left untouched.
    if (!draw.hasPriceRange() || !std::isfinite(price) || !std::isfinite(x)) return {};
    const Canvas::StateSaver saver(image);
    const double y = draw.priceY(image, price);
    const WaveChoice choice = waveChoiceOf(wave.WaveKind, wave.WaveDirection);
    if (choice == WaveChoice::IndexResistance || choice == WaveChoice::IndexSupport)
        return indexMark(image, wave, label, price, y, color, labels);
    const EndMark* end = endMarkOf(choice);
    // A direction the kind lacks maps to WaveChoice::None and draws nothing.
    if (!end) return {};
    // Only the two-click kinds are bold; the saver restores the font afterwards.
    QFont bold = image.font();
    bold.setBold(true);
    image.setFont(bold);
    return twoClickMark(image, wave, *end, label, y, x, mode, color, labels);
}
