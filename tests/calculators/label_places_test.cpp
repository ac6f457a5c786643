#include "calculators/label_places.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const QRectF kPlot(0, 0, 600, 400);
const QSizeF kLabel(40, 12);

// A label whose point, size or clearance is no number has no place, and the
// search for it ends; the finite labels around it are placed as ever, inside the
// plot and clear of each other.
TEST(LabelPlaces, ALabelOfNoFiniteNumberHasNoPlace)
{
    const std::vector<LabelWish> unplaceable = {
        // A point of the chart with no place on it, as a Beta of 1E-323 gave one.
        {{kNan, kNan}, kLabel, 0},
        {{kNan, 100}, kLabel, 0},
        {{100, kNan}, kLabel, 0},
        {{kInf, 100}, kLabel, 0},
        {{100, -kInf}, kLabel, 0},
        {{100, 100}, {kNan, 12}, 0},
        {{100, 100}, {40, kInf}, 0},
        {{100, 100}, kLabel, kNan},
        {{100, 100}, kLabel, kInf},
        // Finite, but so large that no place of it is a finite rectangle.
        {{100, 100}, kLabel, 1.7e308},
        {{-1.7e308, 100}, {1.7e308, 12}, 0},
    };
    for (const LabelWish& wish : unplaceable) {
        SCOPED_TRACE(testing::Message() << wish.at.x() << ' ' << wish.at.y() << ' ' << wish.size.width() << ' '
                                        << wish.size.height() << ' ' << wish.clearance);
        const std::vector<LabelWish> labels = {{{300, 200}, kLabel, 0}, wish, {{300, 200}, kLabel, 0}};
        const std::vector<QRectF> markers = {{294, 194, 12, 12}};
        const std::vector<std::optional<QRectF>> places = placeLabels(labels, markers, {}, kPlot);
        ASSERT_EQ(places.size(), 3u);
        EXPECT_FALSE(places[1].has_value());
        ASSERT_TRUE(places[0] && places[2]);
        for (const QRectF& place : {*places[0], *places[2]}) {
            EXPECT_TRUE(kPlot.contains(place));
            EXPECT_FALSE(place.intersects(markers.front()));
        }
        EXPECT_FALSE(places[0]->intersects(*places[2]));
    }
}

// The search ends within its steps whatever the plot's size: in a plot wider than
// any screen whose every place is taken, a label stands above its point, as where
// no place is free.
TEST(LabelPlaces, TheSearchEndsInAPlotOfAnySize)
{
    for (const double width : {600.0, 1e9, 1e300}) {
        SCOPED_TRACE(width);
        const QRectF plot(0, 0, width, width);
        const std::vector<QRectF> markers = {plot};
        const LabelWish wish{{300, 200}, kLabel, 5};
        const std::vector<std::optional<QRectF>> places = placeLabels({wish}, markers, {}, plot);
        ASSERT_EQ(places.size(), 1u);
        ASSERT_TRUE(places[0].has_value());
        EXPECT_EQ(places[0]->bottom(), 200 - 5 - 2);
        EXPECT_EQ(places[0]->center().x(), 300);
    }
}

}  // namespace
