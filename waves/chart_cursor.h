#pragma once

// The cursors the wave and drawing tools give the price chart: the platform's
// default, hand and four-way arrow, and the four of the wave analysis that tell
// which price the next click takes.
enum class ChartCursor { Default, HandPoint, SizeAll, Low, High, Rise, Down };
