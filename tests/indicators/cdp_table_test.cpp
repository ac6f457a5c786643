#include "indicators/cdp_table.h"
#include "indicators/quote_table.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct CdpCase {
    const char* date;
    double high, low, close;
    QStringList levels;  // limit-up, AH, NH, CDP, NL, AL, limit-down
};

class CdpLevels : public ::testing::TestWithParam<CdpCase> {};

TEST_P(CdpLevels, OfOneBar)
{
    QuoteTable table;
    const QString date = QString::fromLatin1(GetParam().date);
    table.AddQuoteRow(1, date, GetParam().close, GetParam().close, GetParam().high, GetParam().low, 1000);
    TextGrid grid;
    setCDPHeadings(grid);
    fillCDPTable(table, grid);
    ASSERT_EQ(grid.maxRows(), 1);
    QStringList row;
    for (int col = 1; col <= 7; ++col) row << grid.cell(col, 1);
    EXPECT_EQ(row, GetParam().levels);
    EXPECT_EQ(grid.cell(0, 1), date);
}

// The next day's limit is 7 % up to the bar of 2015/05/28 and 10 % from the bar of
// 2015/05/29 on, whose next trading day, 2015/06/01, was the first under the 10 %
// limit; either lands on the tick grid without passing the limit (47.43 and 7.4865 go
// up to 47.5 and 7.5). The other levels do not depend on the date.
INSTANTIATE_TEST_SUITE_P(
    Cases, CdpLevels,
    ::testing::Values(
        CdpCase{"2015/05/28", 52, 50, 51, {"54.5", "53", "52", "51", "50", "49", "47.5"}},
        CdpCase{"2009/01/05", 23.45, 22.8, 23.1, {"24.7", "23.75", "23.4", "23.1", "22.75", "22.45", "21.5"}},
        CdpCase{"2002/05/03", 8.12, 7.9, 8.05, {"8.6", "8.27", "8.2", "8.05", "7.98", "7.83", "7.5"}},
        CdpCase{"2015/05/29", 52, 50, 51, {"56", "53", "52", "51", "50", "49", "45.9"}},
        CdpCase{"2015/06/01", 52, 50, 51, {"56", "53", "52", "51", "50", "49", "45.9"}},
        CdpCase{"2024/03/01", 23.45, 22.8, 23.1, {"25.4", "23.75", "23.4", "23.1", "22.75", "22.45", "20.8"}},
        CdpCase{"2026/12/01", 8.12, 7.9, 8.05, {"8.85", "8.27", "8.2", "8.05", "7.98", "7.83", "7.25"}},
        // 1000 × 1.1 = 1100.0000000000002 and 1000 × 0.9 = 900: on the 5 and the 1 tick.
        CdpCase{"2024/03/01", 1010, 990, 1000, {"1100", "1020", "1010", "1000", "990", "980", "900"}},
        // 1314.5 and 1075.5 lie between the 5 ticks, 52.173 between the 0.5 ticks.
        CdpCase{"2026/12/01", 1200, 1190, 1195, {"1310", "1205", "1200", "1195", "1190", "1185", "1080"}},
        CdpCase{"2026/12/01", 48, 47, 47.43, {"52", "48.5", "48", "47.5", "47", "46.5", "42.7"}}));

// Twelve bars across the change of limit: the rows of 2015/05/29 on carry 10 %, the
// rows before 7 %, newest first.
TEST(CDPTable, TheLimitFollowsEachBarsDate)
{
    QuoteTable table;
    const char* dates[] = {"2015/05/26", "2015/05/27", "2015/05/28", "2015/05/29", "2015/06/01", "2015/06/02"};
    for (int i = 0; i < 6; ++i) table.AddQuoteRow(i + 1, QString::fromLatin1(dates[i]), 51, 51, 52, 50, 1);
    TextGrid grid;
    setCDPHeadings(grid);
    fillCDPTable(table, grid);
    QStringList limits;
    for (int row = 1; row <= grid.maxRows(); ++row)
        limits << grid.cell(0, row) + QLatin1Char(' ') + grid.cell(1, row) + QLatin1Char(' ') + grid.cell(7, row);
    EXPECT_EQ(limits, QStringList({"2015/06/02 56 45.9", "2015/06/01 56 45.9", "2015/05/29 56 45.9",
                                   "2015/05/28 54.5 47.5", "2015/05/27 54.5 47.5", "2015/05/26 54.5 47.5"}));
}

void loadRows(QuoteTable& table, int rows)
{
    for (int i = 1; i <= rows; ++i)
        table.AddQuoteRow(i, QStringLiteral("2024/03/%1").arg(i, 2, 10, QLatin1Char('0')), 10, 10 + i, 11 + i, 9 + i,
                          1);
}

TEST(CDPTable, ListsTheNewestBarFirst)
{
    QuoteTable table;
    loadRows(table, 5);
    TextGrid grid;
    setCDPHeadings(grid);
    fillCDPTable(table, grid);
    EXPECT_EQ(grid.maxRows(), 5);
    EXPECT_EQ(grid.cell(0, 1), "2024/03/05");
    EXPECT_EQ(grid.cell(0, 5), "2024/03/01");
    EXPECT_EQ(grid.cell(4, 1), "15");  // CDP of high 16, low 14, close 15
    EXPECT_EQ(grid.cell(1, 0), "次日漲停價");
    EXPECT_EQ(grid.cell(7, 0), "次日跌停價");
}

TEST(CDPTable, KeepsTwelveRowsAndDropsWhatALaterShorterTableDoesNotFill)
{
    QuoteTable table;
    TextGrid grid;
    setCDPHeadings(grid);
    loadRows(table, 20);
    fillCDPTable(table, grid);
    EXPECT_EQ(grid.maxRows(), 12);
    EXPECT_EQ(grid.cell(0, 12), "2024/03/09");
    loadRows(table, 3);
    fillCDPTable(table, grid);
    EXPECT_EQ(grid.maxRows(), 3);
    EXPECT_EQ(grid.cell(0, 4), "");
}

TEST(CDPTable, AnEmptyQuoteTableLeavesTheGridAsItWas)
{
    QuoteTable table;
    loadRows(table, 2);
    TextGrid grid;
    setCDPHeadings(grid);
    fillCDPTable(table, grid);
    QuoteTable empty;
    fillCDPTable(empty, grid);
    EXPECT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.cell(0, 1), "2024/03/02");
}

}  // namespace
