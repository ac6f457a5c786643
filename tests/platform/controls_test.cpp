/*
 * Checks how the control wrappers and the grid view pass events and data. RadioGroup runs onClick
 * when its index changes, from code or a user click, but not when its items are replaced.
 * onCheckClick fires on a check set from code, while onComboClick fires only on activated.
 * SpreadView maps TextGrid headings, cells, check cells and colours into a Qt item model.
 */
#include "platform/controls.h"
#include "platform/grid_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

TEST(Controls, RadioGroupRunsItsClickHandlerWhenSetFromCode)
{
    RadioGroup group(QStringLiteral("自動掃描"), {QStringLiteral("無"), QStringLiteral("二日K線掃瞄")});
    int clicks = 0;
    group.onClick = [&] { ++clicks; };
    // Setting the index from code runs the handler, as a user click would.
    group.setItemIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(group.button(1)->isChecked());
    group.setItemIndex(1);  // no change, no click
    EXPECT_EQ(clicks, 1);
    group.button(0)->click();  // the user's click
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(Controls, RadioGroupItemsReplacedLeaveNoneSelected)
{
    RadioGroup group(QString(), {QStringLiteral("上檔壓力"), QStringLiteral("下檔支撐")});
    int clicks = 0;
    group.onClick = [&] { ++clicks; };
    group.setItemIndex(1);
    group.show();
    group.setItems({QStringLiteral("反彈"), QStringLiteral("回檔"), QStringLiteral("多頭")});
    // Buttons made by setItems are shown at once when the group is already on screen.
    EXPECT_TRUE(group.button(0)->isVisible());  // new items show in a group on screen
    EXPECT_EQ(clicks, 1);                       // replacing runs no click
    EXPECT_EQ(group.count(), 3);
    // Replacing the items clears the selection to -1, even though index 1 existed before.
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(group.itemText(2), "多頭");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group.button(i)->isChecked());
    group.button(2)->click();
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_EQ(clicks, 2);
    // An empty item list leaves no buttons and no selection.
    group.setItems({});
    EXPECT_EQ(group.count(), 0);
    EXPECT_EQ(group.itemIndex(), -1);
}

TEST(Controls, CheckBoxRunsItsHandlerFromCodeButComboBoxDoesNot)
{
    QCheckBox box;
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    int checkClicks = 0, comboClicks = 0;
    onCheckClick(&box, [&] { ++checkClicks; });
    onComboClick(&combo, [&] { ++comboClicks; });
    box.setChecked(true);
    combo.setCurrentIndex(1);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(comboClicks, 0);
    // Only activated, not a change of the current index, reaches the combo handler.
    emit combo.activated(1);  // what a user's choice sends
    EXPECT_EQ(comboClicks, 1);
}

TEST(Controls, GridViewShowsHeadingsChecksAndColours)
{
    TextGrid grid(2, 2);
    grid.setCell(1, 0, QStringLiteral("代號"));
    grid.setCell(2, 1, QStringLiteral("台泥"));
    grid.setCheckCell(1, 1, true);
    grid.setBackColor(2, 1, TextGrid::Aqua);
    SpreadView view(&grid);
    QAbstractItemModel* m = view.model();
    // Grid row 0 holds the headings, and grid column c, row r shows at model column c-1, row r-1.
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "代號");
    EXPECT_EQ(m->data(m->index(0, 1), Qt::DisplayRole).toString(), "台泥");
    // A check cell set true reads back through the model as Qt::Checked.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    // TextGrid::Aqua shows as the colour (0, 255, 255).
    EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 255));
    m->setData(m->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);  // the user unticks
    // Unticking in the view writes "0" into the grid cell.
    EXPECT_EQ(grid.cell(1, 1), "0");
    grid.setMaxRows(5);
    // The model's row count follows the grid's maxRows at once.
    EXPECT_EQ(m->rowCount(), 5);
}

// A window's grid member goes before the window's child widgets, so its view
// outlives it: the view then shows nothing and never reaches the grid again.
TEST(Controls, AGridViewOutlivingItsGridShowsNothing)
{
    auto grid = std::make_unique<TextGrid>(3, 4);
    grid->setCell(0, 0, QStringLiteral(" 日期 "));
    grid->setCell(1, 1, QStringLiteral("2330"));
    SpreadView view(grid.get());
    QSignalSpy reset(view.model(), &QAbstractItemModel::modelReset);
    // Four grid rows give four model rows; the heading row is not counted.
    ASSERT_EQ(view.model()->rowCount(), 4);
    // Destroying the grid resets the model once, leaving no rows or columns.
    grid.reset();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(view.model()->columnCount(), 0);
    // The view's grid() still answers, with empty cells.
    EXPECT_EQ(view.grid().cell(1, 1), "");
    // These calls run after the grid is gone and still complete, drawing and sizing nothing.
    view.applyColumnWidths();
    view.fitColumns(true);
    view.grab();
}
