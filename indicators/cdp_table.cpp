#include "cdp_table.h"

#include "number_text.h"
#include "quote_columns.h"
#include "quote_table.h"
#include "tick_rounding.h"

#include <algorithm>

void SetCDPHeadings(TextGrid& grid)
{
    grid.setMaxCols(7);
    const char* headings[] = {"次日漲停價", "次日最高價", "次日近高價", "今日均價", "次日近低價", "次日最低價", "次日跌停價"};
    for (int col = 1; col <= 7; ++col) grid.setCell(col, 0, QString::fromUtf8(headings[col - 1]));
}

void FillCDPTable(const QuoteTable& table, TextGrid& grid)
{
    const int last = table.lastRow();
    const int count = std::min(12, last);
    // The limit-down factor is the double just below 0.93, as the exchange price
    // table was computed with it.
    const double limitDownFactor = 0.9299999999999999;
    for (int i = 0; i < count; ++i) {
        const int row = last - i;
        const QString date = table.cell(quotecol::Date, row).trimmed();
        const double c = table.value(quotecol::Close, row).value_or(0);
        const double h = table.value(quotecol::High, row).value_or(0);
        const double l = table.value(quotecol::Low, row).value_or(0);
        const double limitUp = RoundToTick(c * 1.07);
        const double limitDown = RoundToTick(c * limitDownFactor);
        const double cdp = RoundToTick((h + l + 2 * c) * 0.25);
        const double levels[] = {limitUp, cdp + (h - l), 2 * cdp - l, cdp, 2 * cdp - h, cdp - (h - l), limitDown};
        grid.setMaxRows(i + 1);
        grid.setCell(0, i + 1, date);
        for (int col = 1; col <= 7; ++col) grid.setCell(col, i + 1, numtext::shortest(levels[col - 1]));
    }
}
