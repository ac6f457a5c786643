#include "calculators/label_places.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kGap = 2;  // free pixels between a label and its point's marker

bool meetsAny(const QRectF& r, const std::vector<QRectF>& taken)
{
    for (const QRectF& t : taken)
        if (r.intersects(t)) return true;
    return false;
}

bool crosses(const QRectF& r, const QLineF& line)
{
    if (r.contains(line.p1()) || r.contains(line.p2())) return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

bool crossesAny(const QRectF& r, const std::vector<QLineF>& lines)
{
    for (const QLineF& l : lines)
        if (crosses(r, l)) return true;
    return false;
}

// The sides a label tries, nearest its point first: above, below, right, left,
// then the four corners.
constexpr int kSides = 8;

// The place on one side, `step` sizes further out than next to the point.
QRectF sidePlace(const LabelWish& wish, int side, int step)
{
    const double w = wish.size.width();
    const double h = wish.size.height();
    const double near = wish.clearance + kGap;
    const double up = wish.at.y() - near - step * (h + kGap);     // a bottom edge above the point
    const double down = wish.at.y() + near + step * (h + kGap);   // a top edge below it
    const double right = wish.at.x() + near + step * (w + kGap);  // a left edge right of it
    const double left = wish.at.x() - near - step * (w + kGap);   // a right edge left of it
    QRectF r(QPointF(), wish.size);
    switch (side) {
    case 0: r.moveBottomLeft({wish.at.x() - w / 2, up}); break;
    case 1: r.moveTopLeft({wish.at.x() - w / 2, down}); break;
    case 2: r.moveTopLeft({right, wish.at.y() - h / 2}); break;
    case 3: r.moveTopRight({left, wish.at.y() - h / 2}); break;
    case 4: r.moveTopLeft({right, down}); break;
    case 5: r.moveBottomRight({left, up}); break;
    case 6: r.moveBottomLeft({right, up}); break;
    default: r.moveTopRight({left, down}); break;
    }
    return r;
}

bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// A rectangle of a number that is not finite lies nowhere, nor does anything lie
// in such an area: the comparisons a containment test makes all come out false
// for it, so that it would pass as inside any area and as meeting every rectangle.
bool liesWithin(const QRectF& r, const QRectF& area) { return finite(r) && finite(area) && area.contains(r); }

std::optional<QRectF> freePlace(const LabelWish& wish, const std::vector<QRectF>& inTheWay,
                                const std::vector<QLineF>& lines, const QRectF& area)
{
    for (int step = 0; step < kLabelSteps; ++step) {
        bool inside = false;
        for (int side = 0; side < kSides; ++side) {
            const QRectF r = sidePlace(wish, side, step);
            if (!liesWithin(r, area)) continue;
            inside = true;
            if (!meetsAny(r, inTheWay) && !crossesAny(r, lines)) return r;
        }
        // Past the area on every side: further out is past it too.
        if (!inside) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::optional<QRectF>> placeLabels(const std::vector<LabelWish>& labels, const std::vector<QRectF>& markers,
                                               const std::vector<QLineF>& lines, const QRectF& area)
{
    std::vector<QRectF> inTheWay = markers;
    std::vector<std::optional<QRectF>> places;
    places.reserve(labels.size());
    for (const LabelWish& wish : labels) {
        std::optional<QRectF> place = freePlace(wish, inTheWay, lines, area);
        if (!place) place = freePlace(wish, inTheWay, {}, area);
        if (!place) place = freePlace(wish, {}, {}, area);  // over what is there
        if (place) inTheWay.push_back(*place);
        places.push_back(place);
    }
    return places;
}
