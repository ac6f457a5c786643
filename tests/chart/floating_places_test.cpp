#include "chart/floating_panels.h"
#include "chart/pane_readings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

long long areaOf(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// The analysis window's three panels as built: the indicator reading, the K-line
// analysis and the buy and sell explanation.
const std::vector<FloatingPanel> kPanels{{{300, 210}, {40, 60}}, {{400, 385}, {350, 40}}, {{200, 170}, {350, 60}}};

// A chart column at the sheet's top left: value strip, date strip, price chart,
// two panes and the scroll bars, `width` wide with a price chart `chartHeight` high,
// and the board beside it.
PanelRoom roomOf(QSize sheet, int width, int chartHeight, bool board)
{
    PanelRoom room;
    room.sight = QRect(QPoint(0, 0), sheet);
    const int pane = chartHeight * 84 / 392;
    room.priceChart = QRect(0, 53, width, chartHeight);
    room.kept = {QRect(0, 0, width, 25), QRect(0, 25, width, 28), QRect(0, 53 + chartHeight, width, 2 * pane),
                 QRect(0, 53 + chartHeight + 2 * pane, width, 16), QRect(width, 53, 16, chartHeight)};
    if (board) room.kept.emplace_back(width + 16, 0, 138, 680);
    return room;
}

// Wherever the room, the panels stay in sight, apart, off what is kept and the
// price labels, and cover under half of the price chart together; where the sheet
// has room beside the charts they keep their built size there.
TEST(FloatingPlaces, ApartInSightAndMostOfThePriceChartClear)
{
    const struct {
        const char* what;
        PanelRoom room;
        bool builtSize;
    } cases[] = {
        {"full size beside the board", roomOf({1008, 770}, 854, 392, true), false},
        {"full size without the board", roomOf({1008, 770}, 992, 392, false), false},
        {"half size in a large window", roomOf({1008, 770}, 427, 196, true), true},
        {"a tile of four", roomOf({630, 472}, 484, 222, true), false},
        {"the smallest size", roomOf({1008, 770}, 171, 78, true), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QRect> places = placeFloatingPanels(c.room, kPanels);
        ASSERT_EQ(places.size(), kPanels.size());
        long long covered = 0;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const QRect& p = places[i];
            EXPECT_TRUE(c.room.sight.contains(p)) << i;
            EXPECT_LE(p.width(), kPanels[i].built.width()) << i;
            EXPECT_LE(p.height(), kPanels[i].built.height()) << i;
            if (c.builtSize) EXPECT_EQ(p.size(), kPanels[i].built) << i;
            for (std::size_t k = i + 1; k < places.size(); ++k) EXPECT_FALSE(p.intersects(places[k])) << i << "," << k;
            for (const QRect& kept : c.room.kept) EXPECT_FALSE(p.intersects(kept)) << i;
            const QRect chart = c.room.priceChart;
            EXPECT_FALSE(p.intersects(QRect(chart.topLeft(), QSize(kAxisLabelStrip, chart.height())))) << i;
            covered += areaOf(p & chart);
        }
        EXPECT_LT(covered * 2, areaOf(c.room.priceChart));
    }
}

// A sight too small for the panels even at their smallest keeps them in it.
TEST(FloatingPlaces, ASightTooSmallKeepsThePanelsInIt)
{
    PanelRoom room = roomOf({300, 200}, 250, 100, false);
    for (const QRect& p : placeFloatingPanels(room, kPanels)) EXPECT_TRUE(room.sight.contains(p));
}

}  // namespace
