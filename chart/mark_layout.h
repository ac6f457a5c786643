#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

// Where text marks stand on the price chart, worked out from rectangles alone: the
// chart's, the candles' and the marks' already placed. Every search here ends after
// a number of steps bounded by the chart's size and the number of rectangles,
// whatever they hold: rectangles beyond the raster's range count only for their
// part inside it, and a mark with no pixel, or larger than the raster, has no place.

// Pixel columns from `first` to `last`, both included.
struct ColumnSpan {
    int first = 0;
    int last = -1;
};

// What one mark asks for: its size, the left edge it wants (its bar's), the candle
// it belongs to (empty when none) and the side of that candle it wants first.
// A mark that tells of bars (a pattern's name) gives their columns in `within`:
// each of its places overlaps them, so that it never stands over other bars.
struct MarkWish {
    QSize size;
    int left = 0;
    QRect candle;
    bool above = true;
    std::optional<ColumnSpan> within;
};

// True for a size a mark can be given a place at all: a pixel or more each way,
// within the raster's range.
bool isMarkSize(QSize size);

// The place of one mark: inside `chart` (a mark larger than the chart is held at
// its top left corner) and, in the first three tries, a few pixels clear of every
// place in `marks` on every side. Tried in this order, the first free place wins:
//   1. its own column, next to its candle on the wished side, then on the other,
//      moving away from the candle past whatever is in the way;
//   2. the same in the nearest columns to its left and right, further and further
//      (only those that overlap `within`, when the wish names it);
//   3. with the candles left out of the way (the mark may then cover a candle,
//      never a mark), from the chart's top edge down, in the nearest column;
//   4. where it covers the fewest pixels of other marks, then of candles.
// Without a candle the mark stands from the chart's top edge down. None when the
// mark has no place at all: no mark size, or a chart with no pixel in range.
std::optional<QRect> placeMark(const QRect& chart, const std::vector<QRect>& candles, const std::vector<QRect>& marks,
                               const MarkWish& wish);
// The place of the first three tries alone; none when each would meet a mark.
std::optional<QRect> placeMarkClear(const QRect& chart, const std::vector<QRect>& candles,
                                    const std::vector<QRect>& marks, const MarkWish& wish);

// The free pixels between two labels that stand side by side.
constexpr int kLabelGap = 4;

// A label's `cell` moved right past every place in `taken` it would cover,
// `kLabelGap` clear of it, until it covers none: labels of close lines stand side
// by side instead of over each other. A cell beyond the raster's range stays as it is.
QRect slidePast(QRect cell, const std::vector<QRect>& taken);

// Of the places for a box of `size` inside `area`, `preferred` (moved inside) and those
// on a grid of `step` pixels (coarser on an area too large to try so finely) from
// the area's top left corner, in rows from there, the first that covers the fewest
// pixels of `marks`, then of `candles`. A box larger than the area stands at its top
// left corner; none for no mark size or an area with no pixel in range.
std::optional<QRect> leastCovering(const QRect& area, QSize size, QPoint preferred, int step,
                                   const std::vector<QRect>& marks, const std::vector<QRect>& candles = {});

// The grid step `leastCovering` tries the places of a box of `size` in `room` (an area's
// part on the raster) on: `step` held to 1 and more and to the raster's width, and made
// coarser where it would try more than kMostTriesPerSide places along a side, so that
// it tries at most 2 × kMostTriesPerSide places along each side.
inline constexpr int kMostTriesPerSide = 1024;
int coveringStep(const QRect& room, QSize size, int step);
