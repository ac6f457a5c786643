#include "indicators/close_change.h"

#include "platform/number_text.h"
#include "platform/text_grid.h"

#include <algorithm>
#include <cmath>

void writeCloseChange(TextGrid& grid, int col, int row, double previous, double current)
{
    // Equal closes are unchanged, two zero closes too; against a zero close any
    // other close has no percentage: the cell stays empty.
    // The cell keeps the number its text reads as, which the RSI reads back.
    if (current == previous) {
        grid.setCellSignedFixedReadBack(col, row, 0.0, 2);
        return;
    }
    if (previous == 0) return grid.setCellUtf8(col, row, {});
    // A sign, then the size of the move as a percentage of the previous close.
    const bool rise = current > previous;
    const double percent = (rise ? current - previous : previous - current) / previous * 100;
    if (percent > 0 && std::isfinite(percent)) {
        grid.setCellSignedFixedReadBack(col, row, rise ? percent : -percent, 2);
        return;
    }
    // Below a negative close the size turns negative, and a vast move has no
    // number at all: the sign stands before whatever text the size has.
    char digits[numtext::kTextCapacity];
    const std::size_t size = numtext::formatFixed(percent, 2, digits);
    char text[1 + numtext::kTextCapacity];
    text[0] = rise ? '+' : '-';
    std::copy(digits, digits + size, text + 1);
    grid.setCellUtf8(col, row, std::string_view(text, size + 1));
}

QString closeChangeText(double previous, double current)
{
    TextGrid cell;  // the corner cell alone
    writeCloseChange(cell, 0, 0, previous, current);
    return cell.cell(0, 0);
}
