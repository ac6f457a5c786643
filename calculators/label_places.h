#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>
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
// either before any that does. A label with no such place stands above its point.
std::vector<QRectF> placeLabels(const std::vector<LabelWish>& labels, const std::vector<QRectF>& markers,
                                const std::vector<QLineF>& lines, const QRectF& area);
