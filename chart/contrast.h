#pragma once

#include "chart/canvas.h"

// Whether one colour stands out against another, by the ratio of their relative
// luminances (1 for equal colours, 21 for black on white). Drawing that must read
// on every scheme's background asks here instead of trusting a fixed colour.
double contrastRatio(Canvas::Color a, Canvas::Color b);

// True when a text or line in `color` reads on `ground`.
bool readsOn(Canvas::Color color, Canvas::Color ground);

// `color` where it reads on `ground`, otherwise `fallback` (a colour chosen to
// stand out from that ground, such as the scheme's frame pen).
Canvas::Color readableOn(Canvas::Color color, Canvas::Color ground, Canvas::Color fallback);

// Black or white, whichever stands out more from `color`: the backing a label in
// `color` gets where its own ground would hide it.
Canvas::Color backingFor(Canvas::Color color);

// `color` where it reads on `ground`, otherwise `color` mixed toward black or white
// (whichever stands out from the ground) just far enough to read: a text keeps
// its series' hue on the pane's own ground, lighter on black, darker on white.
Canvas::Color legibleOn(Canvas::Color color, Canvas::Color ground);
