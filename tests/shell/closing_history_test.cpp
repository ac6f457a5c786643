/*
 * Checks buildHistory, which turns stored stock days into the grid's text rows, through a table of
 * parameterized cases. Each case gives a view, daily or by periods, the input days and the
 * expected rows, flattened into strings of date, open, close, high, low, change and volume joined
 * by bars.
 */
#include "shell/closing_history.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Fields go in the order date, open, close, high, low, volume, period key; the key defaults to 1,
// so the daily cases can leave it out.
StockDay day(const char* date, double open, double close, double high, double low, double volume, qint64 key = 1)
{
    return {QString::fromLatin1(date), open, close, high, low, volume, key};
}

// Flattening each row into one string lets a whole grid compare as a list, and a failure shows the
// differing row; a blank change shows as two bars side by side.
QStringList texts(const std::vector<HistoryRow>& rows)
{
    QStringList out;
    for (const HistoryRow& r : rows)
        out << QStringList{r.date, r.open, r.close, r.high, r.low, r.change, r.volume}.join(QLatin1Char('|'));
    return out;
}

struct Case {
    const char* name;
    HistoryView view;
    std::vector<StockDay> days;
    QStringList rows;
};

class ClosingHistoryRules : public ::testing::TestWithParam<Case> {};

TEST_P(ClosingHistoryRules, BuildTheRowsOfTheGrid)
{
    const Case& c = GetParam();
    // The case name is streamed so a failure identifies its case.
    EXPECT_EQ(texts(buildHistory(c.days, c.view)), c.rows) << c.name;
}

const Case kCases[] = {
    {"daily change is the signed percentage of the previous close",
     HistoryView::Daily,
     {day("2024/01/02", 9.4, 9.5, 9.6, 9.3, 1200), day("2024/01/03", 9.5, 10, 10.1, 9.5, 800)},
     {"2024/01/02|9.40|9.50|9.60|9.30||1200", "2024/01/03|9.50|10.00|10.10|9.50|+5.26|800"}},
    {"daily skips a zero price or volume, and the next change looks past it",
     HistoryView::Daily,
     {day("2024/01/02", 10, 10, 10, 10, 100), day("2024/01/03", 11, 11, 11, 11, 0),
      day("2024/01/04", 0, 12, 12, 12, 100), day("2024/01/05", 10.5, 10.5, 10.5, 0.004, 100),
      day("2024/01/08", 11, 11, 11, 11, 100)},
     {"2024/01/02|10.00|10.00|10.00|10.00||100", "2024/01/08|11.00|11.00|11.00|11.00|+10.00|100"}},
    {"daily prices show rounded to two decimals and the change uses them",
     HistoryView::Daily,
     {day("2024/01/02", 19.996, 20.004, 20.2, 19.8, 10), day("2024/01/03", 20, 19.005, 20, 19, 10.6)},
     {"2024/01/02|20.00|20.00|20.20|19.80||10", "2024/01/03|20.00|19.00|20.00|19.00|-5.00|11"}},
    {"a small rise shows in hundredths of a percent; an unchanged close has a blank for its sign",
     HistoryView::Daily,
     {day("2024/01/02", 11.6, 11.6, 11.6, 11.6, 100), day("2024/01/03", 11.6, 11.7, 11.7, 11.6, 100),
      day("2024/01/04", 11.7, 11.7, 11.7, 11.7, 100), day("2024/01/05", 11.7, 11.696, 11.7, 11.6, 100),
      day("2024/01/08", 1000, 1000, 1000, 1000, 100), day("2024/01/09", 1000, 1000.01, 1000.01, 1000, 100),
      day("2024/01/10", 1000, 1000, 1000.01, 1000, 100)},
     {"2024/01/02|11.60|11.60|11.60|11.60||100", "2024/01/03|11.60|11.70|11.70|11.60|+0.86|100",
      "2024/01/04|11.70|11.70|11.70|11.70| 0.00|100", "2024/01/05|11.70|11.70|11.70|11.60| 0.00|100",
      "2024/01/08|1000.00|1000.00|1000.00|1000.00|+8447.01|100", "2024/01/09|1000.00|1000.01|1000.01|1000.00|+0.00|100",
      "2024/01/10|1000.00|1000.00|1000.01|1000.00|-0.00|100"}},
    {"a week of three days shows the mean volume and its extremes",
     HistoryView::Periods,
     {day("2024/01/02", 10, 11, 12, 9.5, 1000, 1), day("2024/01/03", 11, 10.5, 12.5, 10, 2000, 1),
      day("2024/01/04", 10.5, 12, 12.2, 9, 3000, 1)},
     {"2024/01/04|10.00|12.00|12.50|9.00||2000"}},
    {"periods change when the key changes; the change follows the period closes",
     HistoryView::Periods,
     {day("2024/01/04", 10, 10, 10, 10, 100, 1), day("2024/01/05", 10, 10, 10, 10, 101, 1),
      day("2024/01/08", 10, 11, 11, 10, 300, 2), day("2024/01/15", 11, 9.9, 11, 9.9, 400, 3)},
     {"2024/01/05|10.00|10.00|10.00|10.00||101", "2024/01/08|10.00|11.00|11.00|10.00|+10.00|300",
      "2024/01/15|11.00|9.90|11.00|9.90|-10.00|400"}},
    {"days with key 0 or a zero volume are left out of the periods",
     HistoryView::Periods,
     {day("2024/01/02", 10, 10, 10, 10, 100, 0), day("2024/01/03", 20, 20, 20, 20, 0, 1),
      day("2024/01/04", 30, 30, 30, 30, 300, 1)},
     {"2024/01/04|30.00|30.00|30.00|30.00||300"}},
    {"equal keys apart in time still merge: the calendar is not consulted",
     HistoryView::Periods,
     {day("2023/01/03", 10, 10, 10, 10, 100, 1), day("2024/01/02", 12, 12, 12, 12, 200, 1)},
     {"2024/01/02|10.00|12.00|12.00|10.00||150"}},
    {"no days, no rows", HistoryView::Periods, {}, {}},
};

// Each element of kCases becomes one instance of BuildTheRowsOfTheGrid; the last case checks that
// an empty input yields no rows.
INSTANTIATE_TEST_SUITE_P(Cases, ClosingHistoryRules, ::testing::ValuesIn(kCases));

}  // namespace
