#pragma once

// Moves a price onto the exchange's tick for its price band (indicators/tick_bands.h).
// Prices below 5 (zero and negative ones included) are only rounded to two decimals.
double RoundToTick(double price);
