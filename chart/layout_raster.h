#pragma once

#include <QPoint>
#include <QRect>

// The raster the marks and the floating panels are laid out on: far larger than any
// screen, small enough that no sum of its coordinates leaves an int. What lies
// beyond it counts only for its part inside, so that every placement's arithmetic
// and its number of steps stay bounded whatever the rectangles it is given.
inline constexpr int kRasterLimit = 1 << 20;
inline constexpr QRect kLayoutRaster(QPoint(-kRasterLimit, -kRasterLimit), QPoint(kRasterLimit, kRasterLimit));
