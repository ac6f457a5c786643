#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Where the panels that float over an analysis window's charts (the indicator
// reading, the K-line analysis, the buy and sell explanation) go, so that at every
// display size and window size each is in sight, none covers another, and the
// price chart stays mostly clear.
struct PanelRoom {
    // The part of the chart sheet in sight: every panel lies inside it.
    QRect sight;
    // The price chart: a panel may lie over it, right of its price labels, as long
    // as all of them together cover well under half of it.
    QRect priceChart;
    // What no panel covers: the value and date strips, the sub-panes with their
    // readings, the scroll bars and the control board.
    std::vector<QRect> kept;

    bool operator==(const PanelRoom&) const = default;
};

struct FloatingPanel {
    QSize built;  // its size as built, the most it is given
    QPoint home;  // where it was built to stand: it stays as near as it can
};

// The panels' places, in the order given. All are made smaller by one factor
// until they fit apart: each on free ground of the sheet where there is some, else
// over the price chart; none is made smaller than a size that still shows a few
// lines of its text. A room too small even for that gives the nearest places found.
std::vector<QRect> placeFloatingPanels(const PanelRoom& room, const std::vector<FloatingPanel>& panels);
