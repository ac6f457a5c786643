#pragma once

#include "chart/layout_raster.h"
#include "fuzz/fuzz_input.h"

#include <QRect>

// What the layout targets feed: mostly the pixels of a screen, now and then, one time
// in `oneIn` (a power of two up to 256), a coordinate or an extent anywhere on the
// layout raster or past its bound, where the searches would be slowest and their
// arithmetic largest. No sum of them leaves an int.

inline bool rarely(FuzzInput& in, int oneIn) { return in.byte() < 256 / oneIn; }

// From -100 to `screen`, or anywhere on the raster or past it.
inline int layoutCoordinate(FuzzInput& in, int screen, int oneIn = 8)
{
    return rarely(in, oneIn) ? in.whole(-kRasterLimit - 100, kRasterLimit + 100) : in.whole(-100, screen);
}

// From 0 to `screen`, or up to the raster's width and past it.
inline int layoutExtent(FuzzInput& in, int screen, int oneIn = 8)
{
    return rarely(in, oneIn) ? in.whole(0, kLayoutRaster.width() + 200) : in.whole(0, screen);
}

// At a coordinate up to `screen`, of extents up to `most`.
inline QRect layoutRect(FuzzInput& in, int screen, int most, int oneIn = 8)
{
    const int x = layoutCoordinate(in, screen, oneIn);
    const int y = layoutCoordinate(in, screen, oneIn);
    return {x, y, layoutExtent(in, most, oneIn), layoutExtent(in, most, oneIn)};
}
