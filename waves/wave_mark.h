#pragma once

#include "chart/canvas.h"
#include "state/wave_records.h"
#include "waves/wave_labels.h"

#include <QRect>
#include <QString>
#include <vector>

// What a mark of a two-click wave is: the first clicked point, or a level (the
// second clicked point among them, by its label).
enum class WaveMarkMode { FirstPoint, Level };

// One mark of a wave analysis on a price chart, by the slice's `WaveKind` and
// `WaveDirection`, placed on its chart's price scale (`PaneScale`):
// - 指數高低: a dashed line across the picture at the price; "Begin" writes the
//   price beside it, any other label is written beside it and joined to the
//   previous mark by a dash-dot-dot line at the left edge.
// - 漲跌幅 and 甘氐理論, in bold: a first point writes the label at (x, price); a
//   level with the direction's end label draws the solid lines of both clicked
//   prices with their titles, and with any other label a dashed level line with
//   the label.
// `mode` plays no part for 指數高低; a direction the kind does not have draws nothing.
// Every label stands on a patch of the pane's ground, in a colour that reads on it,
// where `labels` sets it: clear of the scale's labels and of the wave's labels before.
// Nothing is drawn on a price scale without height or for a value that is not a
// number. Reads and writes the slice's `WaveMarkState`; leaves the canvas's pen,
// brush and font as they were. Gives the pixels of the texts it wrote.
std::vector<QRect> DrawWaveMark(Canvas& image, const WaveSlice& wave, const QString& label, double price, double x,
                                WaveMarkMode mode, Canvas::Color color, WaveLabels& labels);
