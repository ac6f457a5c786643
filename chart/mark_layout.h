#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

// Where text marks stand on the price chart, worked out from rectangles alone: the
// chart's, the candles' and the marks' already placed.

// What one mark asks for: its size, the left edge it wants (its bar's), the candle
// it belongs to (empty when none) and the side of that candle it wants first.
struct MarkWish {
    QSize size;
    int left = 0;
    QRect candle;
    bool above = true;
};

// The place of one mark: always inside `chart` (a mark larger than the chart is
// held at its top left corner) and, in the first three tries, a few pixels clear of
// every place in `marks` on every side. Tried in this order, the first free place
// wins:
//   1. its own column, next to its candle on the wished side, then on the other,
//      moving away from the candle past whatever is in the way;
//   2. the same in the nearest columns to its left and right, further and further;
//   3. with the candles left out of the way (the mark may then cover a candle,
//      never a mark), from the chart's top edge down, in the nearest column;
//   4. where it covers the fewest pixels of other marks, then of candles.
// Without a candle the mark stands from the chart's top edge down.
QRect placeMark(const QRect& chart, const std::vector<QRect>& candles, const std::vector<QRect>& marks,
                const MarkWish& wish);
// The place of the first three tries alone; none when each would meet a mark.
std::optional<QRect> placeMarkClear(const QRect& chart, const std::vector<QRect>& candles,
                                    const std::vector<QRect>& marks, const MarkWish& wish);

// The free pixels between two labels that stand side by side.
constexpr int kLabelGap = 4;

// A label's `cell` moved right past every place in `taken` it would cover,
// `kLabelGap` clear of it, until it covers none: labels of close lines stand side
// by side instead of over each other.
QRect slidePast(QRect cell, const std::vector<QRect>& taken);

// Of the places for a box of `size` inside `area`, `preferred` (moved inside) and those
// on a grid of `step` pixels from the area's top left corner, in rows from there, the
// first that covers the fewest pixels of `marks`, then of `candles`. A box larger than
// the area stands at its top left corner.
QRect leastCovering(const QRect& area, QSize size, QPoint preferred, int step, const std::vector<QRect>& marks,
                    const std::vector<QRect>& candles = {});
