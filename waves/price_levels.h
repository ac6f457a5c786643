#pragma once

#include "chart/bar_data.h"
#include "chart/canvas.h"
#include "state/wave_records.h"
#include "waves/wave_choice.h"
#include "waves/wave_mark.h"

#include <QRect>
#include <QString>
#include <array>
#include <vector>

// Price levels from the bars the user clicks: Fibonacci ratios from one bar
// (指數高低) or two (漲跌幅), Gann eighths between two bars (甘氐理論), every level
// moved onto the exchange tick and drawn with its label as a wave mark.

// The two-click wave of one analysis window.
struct WaveState {
    bool WaveActive = false;  // once a direction was chosen or a wave click made
    bool WaveStage = false;   // once a second click was handled
    int WaveFirstBar = 0;     // the bar of the first click
    double WaveFirstPrice = 0;
};

// The fields of the shared `WaveMarkState`.
enum WaveMarkField { FirstPrice = 0, SecondPrice = 1, FirstX = 2, SecondX = 3 };

// One mark to draw: its label, its price and its mode.
struct WaveMark {
    QString Label;
    double Price = 0;
    WaveMarkMode Mode = WaveMarkMode::Level;
};

struct WaveClick {
    WaveChoice choice = WaveChoice::None;
    const StkDataList& bars;
    int bar = 0;     // the clicked bar
    double x = 0;    // where the marks of clicked points go
    double top = 0;  // the chart's price range
    double bottom = 0;
};

// The marks of one call in drawing order, the click count, the window's wave and
// the shared mark state brought forward; draws nothing. One-click kinds end the
// count at 0; two-click kinds take count 1 as the first click and 2 as the second
// and end a second click at 0. A clicked bar outside the bars draws nothing and
// starts the wave afresh (count 0); a second click whose first bar left the bars
// is taken as a first click. Passes go on until the tested level reaches the
// bound; a pass after the first whose unrounded level does not move toward the
// bound stops them, and passes are capped. Levels at or below zero are not drawn.
std::vector<WaveMark> planPriceLevels(const WaveClick& click, int& clickCount, WaveState& wave,
                                      std::array<double, 4>& markState);

// After the window's redraw: takes the wave range as the price scale and draws
// the marks of the slice's wave choice on the price chart in `color`, their labels
// clear of the price scale's labels (`scaleLabels`) and of each other and over
// every line. Gives the pixels of the labels written.
std::vector<QRect> DrawPriceLevels(Canvas& image, const WaveSlice& slice, const StkDataList& bars, int bar, double x,
                                   int& clickCount, WaveState& wave, Canvas::Color color,
                                   const std::vector<QRect>& scaleLabels);
