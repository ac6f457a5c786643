#pragma once

// Moves a price onto the exchange's tick for its price band: 0.01 below 5, 0.05 from
// 5, 0.1 from 15, 0.5 from 50, 1 from 150 and 5 from 1000. Prices below 5 (zero and
// negative ones included) are only rounded to two decimals.
double RoundToTick(double price);
