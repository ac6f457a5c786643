/*
 * Draws the small pictures of the two- to five-bar pages and classifies each of their virtual
 * candles. `DrawKPages` widens a running high and low by one older bar per page. For each page it
 * sets the chart's pane scale to that range, draws the bars with `drawPicture`, and passes the
 * merged candle to `ClassifyKLine`. `placeOf` gives each page's separator, label and
 * virtual-candle offsets, and `imageOf` maps a page to its canvas. The pane scale written here
 * stays set after the call returns.
 */
#include "patterns/kline_pictures.h"

#include "chart/chart_drawing.h"
#include "patterns/candle_classes.h"

#include <algorithm>
#include <optional>

namespace {

// Each picture starts its bars at x 10 and spaces them 20 apart.
constexpr double kBarStep = 10;
constexpr Canvas::Color kSeparatorColor = 0x0000FF;
constexpr Canvas::Color kLabelColor = 0xFF0000;
constexpr int kLabelGap = 2;

// Where one picture puts its separator, its label and its virtual candle, as
// offsets from the bar step.
struct PicturePlace {
    int separator;
    int label;
    int virtualCandle;
};
// The single candle's page has no picture.
std::optional<PicturePlace> placeOf(CandlePage page)
{
    switch (page) {
    case CandlePage::Single: return std::nullopt;
    // For two bars, drawn at x 10 and 30, the separator is at 60, the label at 61 and the virtual
    // candle at 90.
    case CandlePage::Virtual2: return PicturePlace{50, 51, 80};
    case CandlePage::Virtual3: return PicturePlace{70, 71, 100};
    case CandlePage::Virtual4: return PicturePlace{90, 91, 100};
    case CandlePage::Virtual5: return PicturePlace{100, 101, 110};
    }
    // Reached only for a value outside the listed enumerators.
    return std::nullopt;
}

// The pictures of the pages of two to five bars, one image each.
Canvas& imageOf(const std::array<Canvas*, 4>& images, CandlePage page) { return *images[barsOf(page) - 2]; }

void drawPicture(ChartDrawing& draw, Canvas& image, const StkDataList& bars, const KPageBars& b, int count,
                 const Candle& merged, const PicturePlace& place)
{
    const Canvas::StateSaver saved(image);
    draw.FillPaneBackground(image);
    for (int i = 0; i < count; ++i) {
        // `i` 0 is the oldest bar, so bars run left to right from oldest to newest: for three
        // bars, `b[2]`, `b[1]`, `b[0]`.
        const StkData::tStkData& bar = bars[static_cast<std::size_t>(b[count - 1 - i])];
        draw.PlotCandle(image, kBarStep + 20 * i, bar.Open, bar.Close, bar.High, bar.Low, 0);
    }
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    image.setPen(kSeparatorColor, Canvas::PenStyle::Dash);
    image.setFontColor(kLabelColor);
    image.setFont(Canvas::boldMingFont(9));
    const QString label = QStringLiteral("虛擬K線");
    // The separator stops short of the label beside it, which it would cross.
    const int separator = static_cast<int>(kBarStep) + place.separator;
    const int labelTop = static_cast<int>(kBarStep);
    // For the 4 characters of the label, this is 10 + 60 + one line height.
    const int labelBottom = labelTop + 20 * static_cast<int>(label.size() - 1) + image.lineHeight();
    // The separator is split into two segments that leave a gap of `kLabelGap` above and below the
    // label.
    image.line(separator, 0, separator, labelTop - kLabelGap);
    image.line(separator, labelBottom + kLabelGap, separator, image.height());
    for (int i = 0; i < label.size(); ++i)
        image.textOut(static_cast<int>(kBarStep) + place.label, static_cast<int>(kBarStep) + 20 * i, label.mid(i, 1));
    draw.PlotCandle(image, kBarStep + place.virtualCandle, merged.Open, merged.Close, merged.High, merged.Low, 0);
}

void clearPicture(ChartDrawing& draw, Canvas& image)
{
    const Canvas::StateSaver saved(image);
    draw.FillPaneBackground(image);
}

}  // namespace

KPageBars kPageBarsOf(int selectedBar)
{
    // For bar 7 this gives {7, 6, 5, 4, 3}; near the first bar the values go negative, and
    // `DrawKPages` checks each one.
    return {selectedBar, selectedBar - 1, selectedBar - 2, selectedBar - 3, selectedBar - 4};
}

void DrawKPages(const StkDataList& bars, const KPageBars& b, const std::array<Canvas*, 4>& images,
                const ChartSlice& chart, KLineReadingTarget& target)
{
    const auto inList = [&](int i) { return i >= 0 && i < static_cast<int>(bars.size()); };
    // With no selected bar in the list, nothing is drawn and no reading changes.
    if (!inList(b[0])) return;
    ChartDrawing draw(chart);
    const StkData::tStkData& selected = bars[static_cast<std::size_t>(b[0])];
    // The high and low only accumulate, so each page's range covers all of its bars: if the highs
    // are 12 and then 15, the three-bar page uses 15.
    double hi = selected.High;
    double lo = selected.Low;
    for (int count = 2; count <= kCandlePageCount; ++count) {
        const CandlePage page = candlePageOfBars(count);
        const int oldest = b[count - 1];
        if (!inList(oldest)) {
            // Too few bars: this page and the later ones say so rather than keep
            // the reading of another bar.
            for (int later = count; later <= kCandlePageCount; ++later) {
                const CandlePage empty = candlePageOfBars(later);
                clearPicture(draw, imageOf(images, empty));
                target.setPatternCode(empty, QString());
                target.setReading(empty, virtualPageCaption(empty) + QStringLiteral("\n無"));
            }
            return;
        }
        const StkData::tStkData& first = bars[static_cast<std::size_t>(oldest)];
        hi = std::max(hi, first.High);
        lo = std::min(lo, first.Low);
        // The scale is set before drawing, so each picture fills its own price range.
        chart.PaneScale.BarStep = kBarStep;
        chart.PaneScale.PriceTop = hi;
        chart.PaneScale.PriceBottom = lo;
        // The virtual candle opens at the oldest bar's open and closes at the selected bar's
        // close, with the range of all the bars between.
        const Candle merged{first.Open, selected.Close, hi, lo};
        drawPicture(draw, imageOf(images, page), bars, b, count, merged, *placeOf(page));
        ClassifyKLine(target, selected, first.Code, first.Date, merged.Open, merged.Close, merged.High, merged.Low,
                      page);
    }
}
