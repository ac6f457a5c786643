#pragma once

#include <QString>

class TextGrid;

// The change of a close against the previous close as every table of the program
// states it: in percent with two decimals after a sign of its own, "+2.50", "-4.55",
// or " 0.00" for an unchanged close; empty against a zero previous close, which gives
// no percentage.
void writeCloseChange(TextGrid& grid, int col, int row, double previous, double current);

// The number that cell reads as; NaN for an empty one.
double closeChangeRead(double previous, double current);

// The same text on its own, for a table whose cells are texts.
QString closeChangeText(double previous, double current);
