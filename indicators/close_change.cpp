#include "indicators/close_change.h"

#include "platform/number_text.h"
#include "platform/text_grid.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The change as its cell holds it: a signed percentage, or a text (empty for none).
struct ChangeCell {
    bool isNumber = false;
    double percent = 0;
    char text[1 + numtext::kTextCapacity] = {};
    std::size_t size = 0;
    std::string_view textView() const { return {text, size}; }
};

ChangeCell changeCellOf(double previous, double current)
{
    ChangeCell cell;
    // Equal closes are unchanged, two zero closes too; against a zero close any
    // other close has no percentage: the cell stays empty.
    if (current == previous) {
        cell.isNumber = true;
        return cell;
    }
    if (previous == 0) return cell;
    // A sign, then the size of the move as a percentage of the previous close.
    const bool rise = current > previous;
    const double percent = (rise ? current - previous : previous - current) / previous * 100;
    if (percent > 0 && std::isfinite(percent)) {
        cell.isNumber = true;
        cell.percent = rise ? percent : -percent;
        return cell;
    }
    // Below a negative close the size turns negative, and a vast move has no
    // number at all: the sign stands before whatever text the size has.
    char digits[numtext::kTextCapacity];
    const std::size_t size = numtext::formatFixed(percent, 2, digits);
    cell.text[0] = rise ? '+' : '-';
    std::copy(digits, digits + size, cell.text + 1);
    cell.size = size + 1;
    return cell;
}

}  // namespace

void writeCloseChange(TextGrid& grid, int col, int row, double previous, double current)
{
    // The cell keeps the number its text reads as, which the RSI reads back.
    const ChangeCell cell = changeCellOf(previous, current);
    if (cell.isNumber)
        grid.setCellSignedFixedReadBack(col, row, cell.percent, 2);
    else
        grid.setCellUtf8(col, row, cell.textView());
}

double closeChangeRead(double previous, double current)
{
    const ChangeCell cell = changeCellOf(previous, current);
    if (cell.isNumber) return TextGrid::signedFixedNumber(cell.percent, 2);
    return numtext::parseUtf8(cell.textView()).value_or(NAN);
}

QString closeChangeText(double previous, double current)
{
    TextGrid cell;  // the corner cell alone
    writeCloseChange(cell, 0, 0, previous, current);
    return cell.cell(0, 0);
}
