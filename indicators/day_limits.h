#pragma once

// The next day's limit prices of a close: limit-up is the highest price on the exchange's
// tick grid (indicators/tick_bands.h) at or below close × (100 + percent) / 100, limit-down
// the lowest at or above close × (100 − percent) / 100, so that a limit price never passes
// the limit. The close counts to the cent; the work is in whole numbers, so a limit that
// falls on a band border or on a tick stays there.
double limitUpPrice(double close, int percent);
double limitDownPrice(double close, int percent);
