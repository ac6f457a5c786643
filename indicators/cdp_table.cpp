/*
 * Turns the newest bars of the quote table into next-day CDP levels. setCDPHeadings fills grid row
 * 0, and fillCDPTable walks back from the newest bar. For each bar it takes the limit percent from
 * the bar's date and writes the date and seven levels into one grid row.
 */
#include "indicators/cdp_table.h"

#include "indicators/day_limits.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "indicators/tick_rounding.h"
#include "platform/date_text.h"
#include "platform/number_text.h"

#include <algorithm>

void setCDPHeadings(TextGrid& grid)
{
    grid.setMaxCols(7);
    const char* headings[] = {"次日漲停價", "次日最高價", "次日近高價", "今日均價",
                              "次日近低價", "次日最低價", "次日跌停價"};
    for (int col = 1; col <= 7; ++col) grid.setCell(col, 0, QString::fromUtf8(headings[col - 1]));
}

namespace {

// The exchange's daily limit in percent for the trading day after a bar: 7 up to
// 2015-05-29, 10 from 2015-06-01 on, the first trading day after 2015-05-29. A date that
// does not read is taken as today's rule.
int nextDayLimitPercent(const QString& barDate)
{
    const QDate date = datetext::parse(barDate);
    // A bar dated before the changeover gets 7; any later date, and one that does not parse, gets
    // 10.
    return date.isValid() && date < QDate(2015, 5, 29) ? 7 : 10;
}

}  // namespace

void fillCDPTable(const QuoteTable& table, TextGrid& grid)
{
    const int last = table.lastRow();
    // At most twelve bars. Bar i (0 is the newest) goes into grid row i + 1, below the headings,
    // and an empty table gives no pass.
    const int count = std::min(12, last);
    for (int i = 0; i < count; ++i) {
        const int row = last - i;
        const QString date = table.cell(quotecol::Date, row).trimmed();
        // A missing close, high or low counts as 0.
        const double c = table.value(quotecol::Close, row).value_or(0);
        const double h = table.value(quotecol::High, row).value_or(0);
        const double l = table.value(quotecol::Low, row).value_or(0);
        const int percent = nextDayLimitPercent(date);
        const double limitUp = limitUpPrice(c, percent);
        const double limitDown = limitDownPrice(c, percent);
        const double cdp = RoundToTick((h + l + 2 * c) * 0.25);
        // With high 12, low 10 and a CDP of 11 the levels are AH 13, NH 12, NL 10 and AL 9. Only
        // the CDP itself goes through RoundToTick.
        const double levels[] = {limitUp, cdp + (h - l), 2 * cdp - l, cdp, 2 * cdp - h, cdp - (h - l), limitDown};
        grid.setMaxRows(i + 1);
        grid.setCell(0, i + 1, date);
        for (int col = 1; col <= 7; ++col) grid.setCell(col, i + 1, numtext::shortest(levels[col - 1]));
    }
}
