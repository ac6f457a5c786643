#pragma once

#include "chart/canvas.h"
#include "chart/mark_layout.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The places that text marks (pattern names, buy and sell points, candle marks)
// and the candles take on the price chart, so that each new mark is set where it
// covers neither an earlier mark nor a candle: marks of neighbouring bars stack
// instead of writing over each other. The record belongs to one drawing of the
// picture; once the picture is drawn anew it starts empty again.
class MarkSpace {
public:
    // A candle drawn on the picture, at the pixels it covers.
    void addCandle(const Canvas& image, const QRect& area);

    struct Placement {
        QRect mark;
        QRect candle;  // the candle the mark belongs to; empty when none stands there
    };
    // Where a mark of `size` wanting its left edge at `left` goes, for the bar whose
    // candle covers pixel column `column`: inside the picture's frame, clear of every
    // mark taken and every scale label, and as near to that candle as it can be without covering a candle
    // (above it when `above`, else below it), in the nearest column with room
    // (placeMark in mark_layout.h tells the order). The place is taken from then on.
    // The same mark (`what`, wanting the same left edge) drawn again on the same
    // drawing gets the place it already has, so that drawing it twice writes it
    // over itself. A mark with no place at all (no mark size, a picture with no room
    // inside its frame) gets an empty one, to be drawn nowhere, and takes nothing.
    Placement take(const Canvas& image, QSize size, int left, int column, bool above, const QString& what);
    // The same, but only a place that meets no mark and no scale label, and that
    // overlaps the columns `within` when given: none, and nothing taken, when the
    // chart has no such place left for the size.
    std::optional<Placement> takeClear(const Canvas& image, QSize size, int left, int column, bool above,
                                       const QString& what, std::optional<ColumnSpan> within = std::nullopt);
    // A text written where it must stand (a wave level's label): no mark is placed
    // over it, and the memo keeps off it.
    void addLabel(const Canvas& image, const QRect& area);
    // A label of the price scale: no mark is placed over it; the memo may cover it.
    void addScaleLabel(const Canvas& image, const QRect& area);
    // The part of a picture that marks stand in: inside its frame.
    static QRect chartOf(const Canvas& image);

    // The chart's ground colour, for the patches under the marks.
    void setGround(Canvas::Color ground) { ground_ = ground; }
    // The patch a mark in `text` colour stands on at `mark`, drawn so that it reads
    // on whatever lies under it: the ground where the colour reads on it, else black
    // or white, whichever stands out from the colour. Pen and brush are as before.
    void back(Canvas& image, const QRect& mark, Canvas::Color text) const;

    // True when nothing taken on the picture as it stands lies in `area`.
    bool isFree(const Canvas& image, const QRect& area) const;
    // The marks' places on the picture as it stands (candles not included).
    std::vector<QRect> marks(const Canvas& image) const;
    // The price scale's labels on the picture as it stands.
    std::vector<QRect> scaleLabels(const Canvas& image) const;

private:
    void forgetEarlierDrawing(const Canvas& image);
    std::optional<Placement> find(const Canvas& image, const MarkWish& wish, int column, const QString& what,
                                  bool clearOnly);
    const QRect* firstInTheWay(const QRect& r) const;

    struct Mark {
        QRect place;
        QString what;    // empty for a label that stands where it was written
        int wantedLeft;  // the left edge the mark asked for
    };
    std::uint64_t generation_ = 0;
    Canvas::Color ground_ = 0xFFFFFF;
    std::vector<QRect> candles_;
    std::vector<QRect> scaleLabels_;
    std::vector<Mark> marks_;
};
