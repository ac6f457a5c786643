/*
 * Helpers windows share: the month of a date text, a list item found by code prefix, and a grid's
 * active row painted.
 */
#include "state/tfm098.h"

#include "platform/text_grid.h"

Tfm098* fm098 = nullptr;

QString Tfm098::MonthOfDate(const QString& date)
{
    // mid(5) skips "yyyy/", so the year must be four characters.
    const QString rest = date.mid(5);
    const int slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : rest.left(slash);
}

int Tfm098::FindComboItemByCode(const QStringList& items, const QString& code, int n)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].left(n) == code) return i;
    return 0;
}

void Tfm098::HighlightGridRow(TextGrid& grid)
{
    grid.setBlockBackColor(0, 0, grid.maxCols(), grid.maxRows(), TextGrid::White);
    grid.setBlockBackColor(1, grid.activeRow(), grid.maxCols(), grid.activeRow(), TextGrid::Aqua);
}
