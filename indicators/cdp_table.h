#pragma once

class QuoteTable;
class TextGrid;

// The CDP levels for the next day of the twelve newest bars of the quote table,
// newest first: columns 1 to 7 limit-up, AH, NH, CDP, NL, AL, limit-down, column 0
// the bar's date. The limit prices are 10 % from the close for a bar dated 2015/05/29
// or later (the next trading day lies under the 10 % limit) and 7 % before, each on the
// tick grid and never beyond the limit (limitUpPrice, limitDownPrice). The grid
// ends with one row per bar listed; an empty quote table leaves the grid as it was.
void fillCDPTable(const QuoteTable& table, TextGrid& grid);

// The grid's column headings.
void setCDPHeadings(TextGrid& grid);
