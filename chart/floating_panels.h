#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Where the panels that float over an analysis window's charts (the indicator
// reading, the K-line analysis, the buy and sell explanation) go, so that at every
// display size and window size each is in sight, none covers another, and the
// price chart stays mostly clear, its newest bars and its marks most of all.
struct PanelRoom {
    // The part of the chart sheet in sight: every panel lies inside it.
    QRect sight;
    // The price chart: a panel may lie over it, right of its price labels, as long
    // as all of them together cover under half of it.
    QRect priceChart;
    // What no panel covers: the value and date strips, the sub-panes with their
    // readings, the scroll bars, the control board and panels that stay put.
    std::vector<QRect> kept;
    // The marks written over the price chart (pattern names, buy and sell points,
    // wave labels): a panel covers none where it can stand elsewhere.
    std::vector<QRect> marks;

    bool operator==(const PanelRoom&) const = default;
};

// What a panel gives up where the free ground of the sheet is too small for it at
// its built size: its size, to stand on that ground all the same (a panel of text,
// which wraps at any width), or the ground, to stand whole over the older bars of
// the price chart (a panel of pages and pictures, which would scroll or be cut).
enum class WhenCramped { ShrinkOntoFreeGround, StayWholeOverOlderBars };

// One panel floating over the charts that is to be given a place.
struct PanelToPlace {
    QSize built;  // its size as built, the most it is given
    QPoint home;  // where it would rather stand: it stays as near as it can
    WhenCramped cramped = WhenCramped::ShrinkOntoFreeGround;
};

// The smallest a panel is made: it still shows a few lines of its text. A panel
// built smaller keeps its size.
inline constexpr QSize kSmallestPanel(120, 90);

// Where the newest bars of a price chart stand: its right third.
QRect newestBars(const QRect& priceChart);

// The panels' places, in the order given. Each stands on free ground of the sheet
// where there is some, else over the older bars of the price chart, else over the
// newest; off the marks where it can at its size (marks never make a panel
// smaller). Where they do not fit at the size they were built, they are made
// smaller, the largest panel last, so that it shows whole wherever the room allows:
// a panel that shrinks onto free ground is made smaller rather than cover the price
// chart, one that stays whole covers the older bars rather than be made smaller to
// stand off them. None is made smaller than kSmallestPanel. A room too small even for that gives
// the nearest places found. Rectangles beyond the raster's range count for their
// part inside it, and the work is bounded by the number of panels and rectangles
// whatever their sizes.
std::vector<QRect> placeFloatingPanels(const PanelRoom& room, const std::vector<PanelToPlace>& panels);
