/*
 * Unit tests of three static Tfm098 helpers on a plain combo box and a TextGrid, with no windows
 * and no database.
 */
#include "platform/text_grid.h"
#include "state/tfm098.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(Tfm098, MonthOfDateKeepsTheWidthOfTheDateText)
{
    EXPECT_EQ(Tfm098::MonthOfDate(QStringLiteral("2002/05/13")), "05");
    EXPECT_EQ(Tfm098::MonthOfDate(QStringLiteral("2002/5/3")), "5");
    EXPECT_EQ(Tfm098::MonthOfDate(QStringLiteral("2002/12/31")), "12");
    EXPECT_EQ(Tfm098::MonthOfDate(QStringLiteral("2002/1/31")), "1");
    // A date with only one slash gives an empty month.
    EXPECT_EQ(Tfm098::MonthOfDate(QStringLiteral("2002/12")), "");
}

TEST(Tfm098, FindComboItemByCodeTakesTheFirstMatchAndZeroForNone)
{
    QComboBox box;
    box.addItems(
        {QStringLiteral("11 水泥"), QStringLiteral("23 電子"), QStringLiteral("23 電子二"), QStringLiteral("2")});
    // "23" matches item 1 first, though item 2 also starts with it. A miss gives 0, the same as a
    // match on item 0.
    EXPECT_EQ(Tfm098::FindComboItemByCode(box, QStringLiteral("23"), 2), 1);
    EXPECT_EQ(Tfm098::FindComboItemByCode(box, QStringLiteral("2"), 2), 3);  // a short item matches only itself
    EXPECT_EQ(Tfm098::FindComboItemByCode(box, QStringLiteral("99"), 2), 0);
    EXPECT_EQ(Tfm098::FindComboItemByCode(box, QStringLiteral("11 水"), 4), 0);
}

TEST(Tfm098, HighlightGridRowLeavesExactlyTheActiveRowAqua)
{
    TextGrid g(3, 4);
    // Rows 1 and 2 start aqua across columns 1 to 3. Afterwards they are white, and only row 3,
    // the active cell's row, is aqua.
    g.setBlockBackColor(1, 1, 3, 2, TextGrid::Aqua);
    g.setActiveCell(2, 3);
    Tfm098::HighlightGridRow(g);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(g.backColor(c, r), r == 3 ? TextGrid::Aqua : TextGrid::White) << c << "," << r;
}
