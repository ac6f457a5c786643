#include "text_grid.h"

#include <gtest/gtest.h>

TEST(TextGrid, ReadsOutsideTheGridAsEmptyAndIgnoresWritesThere)
{
    TextGrid g(3, 2);
    g.setCell(3, 2, QStringLiteral("x"));
    g.setCell(4, 1, QStringLiteral("lost"));
    g.setCell(1, 3, QStringLiteral("lost"));
    EXPECT_EQ(g.cell(3, 2), "x");
    EXPECT_EQ(g.cell(4, 1), "");
    EXPECT_EQ(g.cell(1, 3), "");
    EXPECT_EQ(g.cell(-1, 0), "");
    EXPECT_EQ(g.cell(1, -5), "");
}

TEST(TextGrid, HeadingsLiveInRowAndColumnZero)
{
    TextGrid g(2, 2);
    g.setCell(1, 0, QStringLiteral("日期"));
    g.setCell(0, 1, QStringLiteral("1"));
    g.setCell(1, 1, QStringLiteral("2002/01/02"));
    g.clearData();
    EXPECT_EQ(g.cell(1, 0), "日期");
    EXPECT_EQ(g.cell(0, 1), "1");
    EXPECT_EQ(g.cell(1, 1), "");
}

TEST(TextGrid, ShrinkingDropsTheCellsBeyondAndGrowingBringsThemBackEmpty)
{
    TextGrid g(3, 5);
    g.setCell(2, 2, QStringLiteral("keep"));
    g.setCell(2, 5, QStringLiteral("drop"));
    g.setCell(3, 1, QStringLiteral("drop"));
    g.setMaxRows(3);
    g.setMaxCols(2);
    EXPECT_EQ(g.maxRows(), 3);
    EXPECT_EQ(g.cell(2, 5), "");
    g.setMaxRows(5);
    g.setMaxCols(3);
    EXPECT_EQ(g.cell(2, 2), "keep");
    EXPECT_EQ(g.cell(2, 5), "");
    EXPECT_EQ(g.cell(3, 1), "");
}

TEST(TextGrid, CheckCellsReadOneOrZero)
{
    TextGrid g(2, 2);
    g.setCheckCell(1, 1, true);
    g.setCheckCell(1, 2, false);
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, 2), "0");
    EXPECT_TRUE(g.isCheckCell(1, 1));
    EXPECT_FALSE(g.isCheckCell(2, 1));
    EXPECT_TRUE(g.isChecked(1, 1));
}

TEST(TextGrid, ColoursCellsAndClippedBlocks)
{
    TextGrid g(3, 3);
    g.setBlockBackColor(2, 2, 9, 9, TextGrid::Aqua);
    g.setBackColor(1, 1, 0x123456);
    EXPECT_EQ(g.backColor(1, 1), 0x123456u);
    EXPECT_EQ(g.backColor(2, 2), TextGrid::Aqua);
    EXPECT_EQ(g.backColor(3, 3), TextGrid::Aqua);
    EXPECT_EQ(g.backColor(1, 2), TextGrid::White);
    EXPECT_EQ(g.backColor(9, 9), TextGrid::White);
}
