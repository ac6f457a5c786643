#include "text_grid.h"

#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <string>
#include <vector>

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

TEST(TextGrid, Utf8AndQStringFormsReadTheSameCell)
{
    // Short number texts, texts longer than a cell holds in place, Chinese text.
    const std::string texts[] = {"", "12.35", "-0.333333333333333", "12345678901234567890123",
                                 "123456789012345678901234", "a text far longer than any number text", "乖離率",
                                 "真實成本 and some more characters"};
    TextGrid g(2, 2);
    for (const std::string& text : texts) {
        g.setCellUtf8(1, 1, text);
        EXPECT_EQ(g.cellUtf8(1, 1), text);
        EXPECT_EQ(g.cell(1, 1), QString::fromStdString(text));
        g.setCell(2, 1, QString::fromStdString(text));
        EXPECT_EQ(g.cellUtf8(2, 1), text);
        EXPECT_EQ(g.cell(2, 1), QString::fromStdString(text));
    }
}

TEST(TextGrid, Utf8FormsKeepTheGridRules)
{
    TextGrid g(2, 2);
    g.setCellUtf8(3, 1, "lost");
    g.setCellUtf8(1, -1, "lost");
    EXPECT_EQ(g.cellUtf8(3, 1), "");
    EXPECT_EQ(g.cellUtf8(-1, 0), "");
    g.setCheckCell(1, 2, true);
    EXPECT_EQ(g.cellUtf8(1, 2), "1");
    g.setCellUtf8(1, 2, "0");
    EXPECT_FALSE(g.isChecked(1, 2));
    g.setCellUtf8(2, 2, "a text longer than the in-place room");
    g.clearData();
    EXPECT_EQ(g.cellUtf8(2, 2), "");
}

TEST(TextGrid, ACellMayBeRewrittenFromItsOwnText)
{
    TextGrid g(1, 1);
    g.setCellUtf8(1, 1, "12.345");
    g.setCellUtf8(1, 1, g.cellUtf8(1, 1).substr(1));
    EXPECT_EQ(g.cellUtf8(1, 1), "2.345");
    g.setCellUtf8(1, 1, "a long text kept outside the cell itself");
    g.setCellUtf8(1, 1, g.cellUtf8(1, 1).substr(2, 4));
    EXPECT_EQ(g.cellUtf8(1, 1), "long");
    g.setCellUtf8(1, 1, "another long text kept outside the cell");
    g.setCellUtf8(1, 1, g.cellUtf8(1, 1).substr(8));
    EXPECT_EQ(g.cellUtf8(1, 1), "long text kept outside the cell");
}

TEST(TextGrid, ACopyIsIndependent)
{
    TextGrid g(1, 2);
    g.setCellUtf8(1, 1, "1.5");
    g.setCellUtf8(1, 2, "a long text kept outside the cell itself");
    TextGrid copy = g;
    g.setCellUtf8(1, 1, "2.5");
    g.setCellUtf8(1, 2, "changed, and still too long for the cell");
    EXPECT_EQ(copy.cellUtf8(1, 1), "1.5");
    EXPECT_EQ(copy.cellUtf8(1, 2), "a long text kept outside the cell itself");
    copy = g;
    EXPECT_EQ(copy.cellUtf8(1, 2), "changed, and still too long for the cell");
}

TEST(TextGrid, TellsItsObserverOfUtf8Writes)
{
    struct Recorder : TextGrid::Observer {
        void gridReshaped() override {}
        void cellsChanged(int col1, int row1, int col2, int row2) override
        {
            changes.push_back({col1, row1, col2, row2});
        }
        std::vector<std::array<int, 4>> changes;
    } recorder;
    TextGrid g(2, 2);
    g.setObserver(&recorder);
    g.setCellUtf8(2, 1, "5");
    g.setCellUtf8(3, 1, "outside");
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0], (std::array<int, 4>{2, 1, 2, 1}));
}

// The observer belongs to the grid object, not to its cells: a copy starts without
// it, and it hears when the grid it watches goes.
TEST(TextGrid, ItsObserverIsNotCopiedAndHearsTheGridGo)
{
    struct Recorder : TextGrid::Observer {
        void gridReshaped() override { ++reshaped; }
        void cellsChanged(int, int, int, int) override {}
        void gridDestroyed() override { ++destroyed; }
        int reshaped = 0;
        int destroyed = 0;
    } recorder;
    auto g = std::make_unique<TextGrid>(2, 2);
    g->setObserver(&recorder);
    {
        TextGrid copy = *g;
        copy.setMaxRows(5);
        TextGrid assigned;
        assigned = *g;
        assigned.setMaxRows(6);
    }
    EXPECT_EQ(recorder.reshaped, 0);
    EXPECT_EQ(recorder.destroyed, 0);
    g->setMaxRows(3);
    EXPECT_EQ(recorder.reshaped, 1);
    g.reset();
    EXPECT_EQ(recorder.destroyed, 1);

    {
        TextGrid detached(1, 1);
        detached.setObserver(&recorder);
        detached.setObserver(nullptr);
    }
    EXPECT_EQ(recorder.destroyed, 1);
}
