#include "waves/price_levels.h"

#include "chart/chart_drawing.h"
#include "indicators/tick_rounding.h"
#include "platform/number_text.h"
#include "waves/wave_mark.h"

#include <QImage>
#include <functional>

namespace {

// Bounds the work of a pass loop whose step is tiny against the distance to its
// bound; the levels of so many passes would fill the chart anyway.
constexpr int kMaxPasses = 1000;

QString price(double v) { return numtext::formatFixed(v, 2); }
QString ratio(double r) { return numtext::formatFixed(r, 3); }

bool isValidBar(const StkDataList& bars, int index) { return index >= 0 && index < static_cast<int>(bars.size()); }

const StkData::tStkData& barAt(const StkDataList& bars, int index) { return bars[static_cast<std::size_t>(index)]; }

// The level of a ratio before rounding, and its label once rounded.
struct LevelRule {
    std::function<double(double)> level;
    std::function<QString(double ratio, double level)> label;
};

void addLevel(std::vector<WaveMark>& marks, const LevelRule& rule, double r, double level)
{
    // A price at or below zero is no price.
    if (level > 0) marks.push_back({rule.label(r, level), level, WaveMarkMode::Level});
}

// Passes of two ratios, both raised by 1 after each pass, while `goesOn` holds for
// the rounded second level of the last pass (the start value before the first).
// The bound lies above the start when `upward`. A rounded level may stay on one
// tick for several passes while the levels creep toward the bound, so the pass
// that ends the loop undrawn is one whose unrounded second level does not move
// toward the bound: the levels run away from it, or stand still.
void runPasses(std::vector<WaveMark>& marks, const LevelRule& rule, double r1, double r2, double start, bool upward,
               const std::function<bool(double)>& goesOn)
{
    double v = start;
    double lastRaw = 0;
    for (int pass = 0; pass < kMaxPasses && goesOn(v); ++pass) {
        const double raw2 = rule.level(r2);
        if (pass > 0 && !(upward ? raw2 > lastRaw : raw2 < lastRaw)) break;
        const double level1 = RoundToTick(rule.level(r1));
        const double level2 = RoundToTick(raw2);
        addLevel(marks, rule, r1, level1);
        addLevel(marks, rule, r2, level2);
        v = level2;
        lastRaw = raw2;
        r1 += 1;
        r2 += 1;
    }
}

void indexLevels(std::vector<WaveMark>& marks, const WaveClick& c)
{
    const StkData::tStkData& bar = barAt(c.bars, c.bar);
    if (c.choice == WaveChoice::IndexResistance) {
        const double base = bar.Low;
        marks.push_back({QStringLiteral("Begin"), base, WaveMarkMode::FirstPoint});
        const LevelRule rule{[=](double r) { return base * r; },
                             [=](double r, double level) { return price(base) + '*' + ratio(r) + '=' + price(level); }};
        runPasses(marks, rule, 1.382, 1.618, base, true, [&](double v) { return v < c.top; });
    } else {
        const double base = bar.High;
        marks.push_back({QStringLiteral("Begin"), base, WaveMarkMode::FirstPoint});
        // The label says how the level is found: the base less its fraction.
        const LevelRule rule{[=](double r) { return base - base * r; },
                             [=](double r, double level) {
                                 return price(base) + '-' + price(base) + '*' + ratio(r) + '=' + price(level);
                             }};
        runPasses(marks, rule, 0.382, 0.618, base, false, [&](double v) { return v > c.bottom; });
    }
}

// What a two-click direction takes from its bars and how it labels them.
struct TwoClickRule {
    bool firstTakesHigh;
    const char* firstLabel;
    const char* secondLabel;
};

TwoClickRule twoClickRule(WaveChoice choice)
{
    switch (choice) {
    case WaveChoice::Rebound:
    case WaveChoice::Bull:
    case WaveChoice::GannRebound: return {true, "High", "Low"};
    case WaveChoice::Pullback:
    case WaveChoice::GannPullback: return {false, "前波段起漲點", "回檔高點"};
    case WaveChoice::Bear: return {false, "前波段起漲點", "空頭高點"};
    case WaveChoice::None:
    case WaveChoice::IndexResistance:
    case WaveChoice::IndexSupport: return {true, "", ""};  // no two clicks
    }
    return {true, "", ""};
}

double firstPriceOf(const TwoClickRule& rule, const StkData::tStkData& bar)
{
    return rule.firstTakesHigh ? bar.High : bar.Low;
}

double secondPriceOf(const TwoClickRule& rule, const StkData::tStkData& bar)
{
    return rule.firstTakesHigh ? bar.Low : bar.High;
}

// The levels between the first price f (and its price read again, fAgain) and
// the second price s.
void twoClickLevels(std::vector<WaveMark>& marks, WaveChoice choice, double f, double fAgain, double s, double top,
                    double bottom)
{
    const QString diffUp = '(' + price(f) + '-' + price(s) + ")*";    // (F-S)*
    const QString diffDown = '(' + price(s) + '-' + price(f) + ")*";  // (S-F)*
    const LevelRule above{
        [=](double r) { return s + (f - s) * r; },
        [=](double r, double level) { return price(s) + '+' + diffUp + ratio(r) + '=' + price(level); }};
    const LevelRule below{
        [=](double r) { return s - (s - f) * r; },
        [=](double r, double level) { return price(s) + '-' + diffDown + ratio(r) + '=' + price(level); }};
    switch (choice) {
    case WaveChoice::Rebound: runPasses(marks, above, 0.618, 0.382, s, true, [=](double v) { return v < f; }); break;
    case WaveChoice::Pullback:
        runPasses(marks, below, 0.382, 0.618, fAgain, true, [=](double v) { return v <= f; });
        break;
    case WaveChoice::Bull: {
        const LevelRule extension{
            [=](double r) { return fAgain + (f - s) * r; },
            [=](double r, double level) { return price(fAgain) + '+' + diffUp + ratio(r) + '=' + price(level); }};
        runPasses(marks, extension, 1.618, 1.382, fAgain, true, [=](double v) { return v < top; });
        break;
    }
    case WaveChoice::Bear:
        runPasses(marks, below, 1.382, 1.618, fAgain, false, [=](double v) { return v >= bottom; });
        break;
    case WaveChoice::GannRebound:
    case WaveChoice::GannPullback: {
        const LevelRule& rule = choice == WaveChoice::GannRebound ? above : below;
        // The eighths from three to seven.
        for (int eighth = 3; eighth < 8; ++eighth) {
            const double w = eighth / 8.0;
            addLevel(marks, rule, w, RoundToTick(rule.level(w)));
        }
        break;
    }
    case WaveChoice::None:
    case WaveChoice::IndexResistance:
    case WaveChoice::IndexSupport: break;  // no two clicks
    }
}

void firstClick(std::vector<WaveMark>& marks, const WaveClick& c, const TwoClickRule& rule, WaveState& wave,
                std::array<double, 4>& markState)
{
    const double p = firstPriceOf(rule, barAt(c.bars, c.bar));
    marks.push_back({QString::fromUtf8(rule.firstLabel), p, WaveMarkMode::FirstPoint});
    wave.WaveFirstPrice = p;
    markState[FirstPrice] = p;
    markState[FirstX] = c.x;
    wave.WaveFirstBar = c.bar;
}

void secondClick(std::vector<WaveMark>& marks, const WaveClick& c, const TwoClickRule& rule, WaveState& wave,
                 std::array<double, 4>& markState)
{
    const StkData::tStkData& first = barAt(c.bars, wave.WaveFirstBar);
    const double fAgain = firstPriceOf(rule, first);
    markState[FirstPrice] = fAgain;
    markState[FirstX] = first.X;
    const double s = secondPriceOf(rule, barAt(c.bars, c.bar));
    markState[SecondPrice] = s;
    markState[SecondX] = c.x;
    marks.push_back({QString::fromUtf8(rule.secondLabel), s, WaveMarkMode::Level});
    wave.WaveStage = true;
    twoClickLevels(marks, c.choice, wave.WaveFirstPrice, fAgain, s, c.top, c.bottom);
}

}  // namespace

std::vector<WaveMark> planPriceLevels(const WaveClick& click, int& clickCount, WaveState& wave,
                                      std::array<double, 4>& markState)
{
    std::vector<WaveMark> marks;
    if (!isValidBar(click.bars, click.bar)) {
        clickCount = 0;
        return marks;
    }
    switch (click.choice) {
    case WaveChoice::None: break;
    case WaveChoice::IndexResistance:
    case WaveChoice::IndexSupport:
        indexLevels(marks, click);
        clickCount = 0;
        break;
    case WaveChoice::Rebound:
    case WaveChoice::Pullback:
    case WaveChoice::Bull:
    case WaveChoice::Bear:
    case WaveChoice::GannRebound:
    case WaveChoice::GannPullback: {
        const TwoClickRule rule = twoClickRule(click.choice);
        if (clickCount == 2 && !isValidBar(click.bars, wave.WaveFirstBar)) clickCount = 1;
        if (clickCount == 1)
            firstClick(marks, click, rule, wave, markState);
        else if (clickCount == 2)
            secondClick(marks, click, rule, wave, markState);
        break;
    }
    }
    if (clickCount >= 2) clickCount = 0;
    return marks;
}

std::vector<QRect> DrawPriceLevels(Canvas& image, const WaveSlice& slice, const StkDataList& bars, int bar, double x,
                                   int& clickCount, WaveState& wave, Canvas::Color color,
                                   const std::vector<QRect>& scaleLabels)
{
    const ChartSlice& chart = slice.Chart;
    chart.PaneScale.PriceTop = chart.WaveRangeTop;
    chart.PaneScale.PriceBottom = chart.WaveRangeBottom;
    const WaveClick click{
        waveChoiceOf(slice.WaveKind, slice.WaveDirection), bars, bar, x, chart.WaveRangeTop, chart.WaveRangeBottom};
    // The level lines run the chart's whole width: the scale labels they cross are
    // put back whole over them, as the chart itself draws its labels after its lines.
    std::vector<QImage> scaleCells;
    scaleCells.reserve(scaleLabels.size());
    for (const QRect& l : scaleLabels) scaleCells.push_back(image.image().copy(l));
    WaveLabels labels(scaleLabels);
    for (const WaveMark& mark : planPriceLevels(click, clickCount, wave, slice.WaveMarkState))
        DrawWaveMark(image, slice, mark.Label, mark.Price, x, mark.Mode, color, labels);
    // The lines of later levels cross the labels of earlier ones: every label on top.
    labels.writeAgain(image, ChartDrawing(chart));
    for (std::size_t i = 0; i < scaleLabels.size(); ++i)
        image.paste(scaleLabels[i].left(), scaleLabels[i].top(), scaleCells[i]);
    return labels.cells();
}
