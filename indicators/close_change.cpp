#include "indicators/close_change.h"

#include "platform/number_text.h"
#include "platform/text_grid.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// How a change is stated: a signed percentage, nothing, or a text of its own.
enum class ChangeForm { Percent, Empty, Text };

// The form of the change and, when it is a percentage, the signed percentage.
ChangeForm changeOf(double previous, double current, double& percent)
{
    // Equal closes are unchanged, two zero closes too; against a zero close any
    // other close has no percentage: the cell stays empty.
    percent = 0;
    if (current == previous) return ChangeForm::Percent;
    if (previous == 0) return ChangeForm::Empty;
    // A sign, then the size of the move as a percentage of the previous close.
    const bool rise = current > previous;
    const double size = (rise ? current - previous : previous - current) / previous * 100;
    percent = rise ? size : -size;
    return size > 0 && std::isfinite(size) ? ChangeForm::Percent : ChangeForm::Text;
}

// Below a negative close the size turns negative, and a vast move has no number at
// all: the sign stands before whatever text the size has. Gives the text's length.
std::size_t oddChangeText(double previous, double current, char (&text)[1 + numtext::kTextCapacity])
{
    const bool rise = current > previous;
    const double size = (rise ? current - previous : previous - current) / previous * 100;
    char digits[numtext::kTextCapacity];
    const std::size_t length = numtext::formatFixed(size, 2, digits);
    text[0] = rise ? '+' : '-';
    std::copy(digits, digits + length, text + 1);
    return length + 1;
}

}  // namespace

void writeCloseChange(TextGrid& grid, int col, int row, double previous, double current)
{
    double percent = 0;
    switch (changeOf(previous, current, percent)) {
    // The cell keeps the number its text reads as, which the RSI reads back.
    case ChangeForm::Percent: grid.setCellSignedFixedReadBack(col, row, percent, 2); return;
    case ChangeForm::Empty: grid.setCellUtf8(col, row, {}); return;
    case ChangeForm::Text: break;
    }
    char text[1 + numtext::kTextCapacity];
    grid.setCellUtf8(col, row, std::string_view(text, oddChangeText(previous, current, text)));
}

double closeChangeRead(double previous, double current)
{
    double percent = 0;
    switch (changeOf(previous, current, percent)) {
    case ChangeForm::Percent: return TextGrid::signedFixedNumber(percent, 2);
    case ChangeForm::Empty: return NAN;
    case ChangeForm::Text: break;
    }
    char text[1 + numtext::kTextCapacity];
    return numtext::parseUtf8(std::string_view(text, oddChangeText(previous, current, text))).value_or(NAN);
}

QString closeChangeText(double previous, double current)
{
    TextGrid cell;  // the corner cell alone
    writeCloseChange(cell, 0, 0, previous, current);
    return cell.cell(0, 0);
}
