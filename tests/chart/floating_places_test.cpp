#include "chart/floating_panels.h"
#include "chart/pane_readings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

long long areaOf(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// The analysis window's three panels as built: the indicator reading, the K-line
// analysis and the buy and sell explanation, as the window hands them over.
const std::vector<PanelToPlace> kPanels{{{300, 210}, {40, 60}, WhenCramped::ShrinkOntoFreeGround},
                                        {{400, 385}, {350, 40}, WhenCramped::StayWholeOverOlderBars},
                                        {{200, 170}, {350, 60}, WhenCramped::ShrinkOntoFreeGround}};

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
// has room beside the charts they keep their built size there. Where the chart's
// older bars or free ground leave room, none covers the newest bars, and the
// largest, the K-line analysis, keeps its built size where the chart can hold it.
TEST(FloatingPlaces, ApartInSightAndMostOfThePriceChartClear)
{
    const struct {
        const char* what;
        PanelRoom room;
        bool builtSize;
        bool largestBuilt;
    } cases[] = {
        {"full size beside the board", roomOf({1008, 770}, 854, 392, true), false, true},
        {"full size without the board", roomOf({1008, 770}, 992, 392, false), false, true},
        {"half size in a large window", roomOf({1008, 770}, 427, 196, true), true, true},
        {"a tile of four", roomOf({630, 472}, 484, 222, true), false, false},
        {"the smallest size", roomOf({1008, 770}, 171, 78, true), true, true},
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
            if (c.builtSize || (c.largestBuilt && i == 1)) {
                EXPECT_EQ(p.size(), kPanels[i].built) << i;
            }
            EXPECT_FALSE(p.intersects(newestBars(c.room.priceChart))) << i;
            for (std::size_t k = i + 1; k < places.size(); ++k) EXPECT_FALSE(p.intersects(places[k])) << i << "," << k;
            for (const QRect& kept : c.room.kept) EXPECT_FALSE(p.intersects(kept)) << i;
            const QRect chart = c.room.priceChart;
            EXPECT_FALSE(p.intersects(QRect(chart.topLeft(), QSize(kAxisLabelStrip, chart.height())))) << i;
            covered += areaOf(p & chart);
        }
        EXPECT_LT(covered * 2, areaOf(c.room.priceChart));
    }
}

// Where the sheet's free ground beside the board holds a panel only made smaller, a
// panel of text shrinks to stand there, off the price chart, and one of pages stands
// whole over the older bars; as built, either stands on ground that holds it.
TEST(FloatingPlaces, ACrampedPanelShrinksOntoFreeGroundOrStaysWholeOverTheOlderBars)
{
    const PanelToPlace reading = kPanels[0];
    const PanelToPlace pages = kPanels[1];
    const struct {
        const char* what;
        PanelRoom room;
        PanelToPlace panel;
        bool built;  // stands at its built size
        bool offChart;
    } cases[] = {
        {"text beside the board", roomOf({1100, 700}, 800, 420, true), reading, false, true},
        {"pages beside the board", roomOf({1100, 700}, 800, 420, true), pages, true, false},
        {"text on wide ground", roomOf({1400, 700}, 800, 420, true), reading, true, true},
        {"pages on wide ground", roomOf({1400, 700}, 800, 420, true), pages, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QRect> places = placeFloatingPanels(c.room, {c.panel});
        ASSERT_EQ(places.size(), 1u);
        const QRect& p = places[0];
        EXPECT_TRUE(c.room.sight.contains(p));
        for (const QRect& kept : c.room.kept) EXPECT_FALSE(p.intersects(kept));
        EXPECT_EQ(p.size() == c.panel.built, c.built);
        EXPECT_GE(p.width(), kSmallestPanel.width());
        EXPECT_GE(p.height(), kSmallestPanel.height());
        EXPECT_EQ(!p.intersects(c.room.priceChart), c.offChart);
        EXPECT_FALSE(p.intersects(newestBars(c.room.priceChart)));
    }
}

// A sight too small for the panels even at their smallest keeps them in it.
TEST(FloatingPlaces, ASightTooSmallKeepsThePanelsInIt)
{
    PanelRoom room = roomOf({300, 200}, 250, 100, false);
    for (const QRect& p : placeFloatingPanels(room, kPanels)) EXPECT_TRUE(room.sight.contains(p));
}

// Over a chart without free ground beside it, a panel keeps off the marks and off a
// panel that stays put.
TEST(FloatingPlaces, APanelKeepsOffTheMarksAndThePanelsThatStay)
{
    PanelRoom room;
    room.sight = QRect(0, 0, 300, 300);
    room.priceChart = QRect(0, 0, 300, 300);
    const QRect other(0, 0, 160, 130);
    room.kept = {other};
    room.marks = {QRect(180, 180, 40, 20), QRect(70, 140, 30, 20)};
    const QRect home(150, 150, 120, 100);
    const std::vector<QRect> places = placeFloatingPanels(room, {{home.size(), home.topLeft()}});
    ASSERT_EQ(places.size(), 1u);
    const QRect& p = places.front();
    EXPECT_EQ(p.size(), home.size());
    EXPECT_TRUE(room.sight.contains(p));
    EXPECT_FALSE(p.intersects(other));
    for (const QRect& m : room.marks) EXPECT_FALSE(p.intersects(m));
    EXPECT_FALSE(p.intersects(newestBars(room.priceChart)));
    // Marks everywhere on the chart: off the chart, on free ground, rather than over them.
    room.sight = QRect(0, 0, 500, 400);
    room.marks = {room.priceChart};
    EXPECT_FALSE(placeFloatingPanels(room, {{home.size(), home.topLeft()}}).front().intersects(room.priceChart));
}

}  // namespace
