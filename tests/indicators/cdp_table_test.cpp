#include "cdp_table.h"
#include "quote_table.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct CdpCase {
    double high, low, close;
    QStringList levels;  // limit-up, AH, NH, CDP, NL, AL, limit-down
};

class CdpLevels : public ::testing::TestWithParam<CdpCase> {};

TEST_P(CdpLevels, OfOneBar)
{
    QuoteTable table;
    table.AddQuoteRow(1, "2024/03/01", GetParam().close, GetParam().close, GetParam().high, GetParam().low, 1000);
    TextGrid grid;
    SetCDPHeadings(grid);
    FillCDPTable(table, grid);
    ASSERT_EQ(grid.maxRows(), 1);
    QStringList row;
    for (int col = 1; col <= 7; ++col) row << grid.cell(col, 1);
    EXPECT_EQ(row, GetParam().levels);
    EXPECT_EQ(grid.cell(0, 1), "2024/03/01");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CdpLevels,
    ::testing::Values(CdpCase{52, 50, 51, {"54.5", "53", "52", "51", "50", "49", "47.4"}},
                      CdpCase{23.45, 22.8, 23.1, {"24.7", "23.75", "23.4", "23.1", "22.75", "22.45", "21.5"}},
                      CdpCase{8.12, 7.9, 8.05, {"8.6", "8.27", "8.2", "8.05", "7.98", "7.83", "7.45"}}));

void loadRows(QuoteTable& table, int rows)
{
    for (int i = 1; i <= rows; ++i)
        table.AddQuoteRow(i, QStringLiteral("2024/03/%1").arg(i, 2, 10, QLatin1Char('0')), 10, 10 + i, 11 + i, 9 + i, 1);
}

TEST(CDPTable, ListsTheNewestBarFirst)
{
    QuoteTable table;
    loadRows(table, 5);
    TextGrid grid;
    SetCDPHeadings(grid);
    FillCDPTable(table, grid);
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
    SetCDPHeadings(grid);
    loadRows(table, 20);
    FillCDPTable(table, grid);
    EXPECT_EQ(grid.maxRows(), 12);
    EXPECT_EQ(grid.cell(0, 12), "2024/03/09");
    loadRows(table, 3);
    FillCDPTable(table, grid);
    EXPECT_EQ(grid.maxRows(), 3);
    EXPECT_EQ(grid.cell(0, 4), "");
}

TEST(CDPTable, AnEmptyQuoteTableLeavesTheGridAsItWas)
{
    QuoteTable table;
    loadRows(table, 2);
    TextGrid grid;
    SetCDPHeadings(grid);
    FillCDPTable(table, grid);
    QuoteTable empty;
    FillCDPTable(empty, grid);
    EXPECT_EQ(grid.maxRows(), 2);
    EXPECT_EQ(grid.cell(0, 1), "2024/03/02");
}

}  // namespace
