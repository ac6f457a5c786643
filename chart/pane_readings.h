#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

// Where the value readings over a sub-pane go. They stand in rows at the pane's
// top right, in reading order, each row ending at the pane's right edge, so that
// they never cover the axis labels along the pane's left edge; a reading that
// finds no room inside the pane is left out rather than spilling over its border
// into the next pane. A row keeps off the panels floating over the charts
// (`covered`): it ends left of a panel in its way, or goes down below it. Gives
// each reading's top-left corner, nullopt for one left out.
std::vector<std::optional<QPoint>> placePaneReadings(const QRect& pane, const std::vector<QSize>& sizes,
                                                     const std::vector<QRect>& covered = {});

// The width at the pane's left edge kept for its axis labels.
inline constexpr int kAxisLabelStrip = 60;
