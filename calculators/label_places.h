#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

// Where the value labels of a chart's points stand, worked out from rectangles
// alone, so that every label reads beside the points' markers.

// One point's label: the point, the label's size, and how far from the point its
// own marker reaches (0 for a point drawn without one).
struct LabelWish {
    QPointF at;
    QSizeF size;
    double clearance = 0;
};

// The place of each label, in the order given. A label stands centred above its
// point where it can, else below, right or left of it, or at one of its corners,
// and further out on those sides in steps of its own size: the first place inside `area` that meets no
// marker and no label placed before it wins, one that crosses none of `lines`
// either before any that does. A label with no such place within `kLabelSteps`
// steps stands at the first of its places inside `area`, over what is there. A
// label with no place inside `area` (its point, size or clearance no finite
// number among them) has none: it is not drawn. Whatever the numbers, the search
// ends.
std::vector<std::optional<QRectF>> placeLabels(const std::vector<LabelWish>& labels, const std::vector<QRectF>& markers,
                                               const std::vector<QLineF>& lines, const QRectF& area);

// How far out a label is sought: a chart's plot area is a few thousand pixels
// across at most, and a label, a few pixels even when empty, reaches past it on
// every side in fewer steps.
inline constexpr int kLabelSteps = 2048;
