/*
 * Stores a grid of text cells column after column, with column 0 and row 0 included, so column c
 * begins at c times stride_. A Cell keeps a short text in its own bytes, a long text through a
 * heap string it owns, or a finite double together with the form that makes its text. Cells then
 * make that text only when it is asked for. Each write calls noteWrite, then stores into the cell,
 * then tells the observer. Reshaping calls gridReshaped. Background colours live in a map keyed by
 * column in the high 32 bits and row in the low 32, and only non-white entries are kept.
 */
#include "platform/text_grid.h"

#include <algorithm>
#include <cmath>

// The self check matters: dropLong would free the very string that copyFrom is about to copy.
TextGrid::Cell& TextGrid::Cell::operator=(const Cell& other)
{
    if (this != &other) {
        dropLong();
        copyFrom(other);
    }
    return *this;
}

// takeFrom clears the other cell's tag, so the string moves to this cell and is freed only once.
TextGrid::Cell& TextGrid::Cell::operator=(Cell&& other) noexcept
{
    if (this != &other) {
        dropLong();
        takeFrom(other);
    }
    return *this;
}

void TextGrid::Cell::copyFrom(const Cell& other)
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    tag_ = other.tag_;
    // The raw copy duplicated the pointer. A fresh string replaces it, so no two cells share a
    // long text.
    if (kind() == kLong) {
        std::string* copy = new std::string(*other.longText());
        std::memcpy(bytes_, &copy, sizeof copy);  // NOLINT(bugprone-sizeof-expression): the pointer itself is stored
    }
}

void TextGrid::Cell::takeFrom(Cell& other)
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    tag_ = other.tag_;
    // With tag 0 the other cell no longer counts as long, so its stale pointer bytes are never
    // freed or read.
    other.tag_ = 0;  // the long text, if any, is ours now
}

// Turns a number cell into a text cell holding the same characters. setText keeps the check flag.
void TextGrid::Cell::makeText()
{
    char digits[numtext::kTextCapacity];
    setText(std::string_view(digits, numberText(digits)));
}

std::size_t TextGrid::Cell::numberText(char (&out)[numtext::kTextCapacity]) const
{
    const double v = value();
    if (kind() == kShortest) return numtext::shortest(v, out);
    // Kinds from kFixed up to kSignedFixed carry their decimals as kind minus kFixed. For example,
    // kFixed plus 2 writes 1.5 as "1.50".
    if (kind() < kSignedFixed) return numtext::formatFixed(v, kind() - kFixed, out);
    // The magnitude's text has room for a sign: the largest is far shorter than out.
    char digits[numtext::kTextCapacity];
    const std::size_t size = numtext::formatFixed(std::fabs(v), kind() - kSignedFixed, digits);
    // Signed kinds always start with one sign character. With 2 decimals, 1.5 gives "+1.50", -1.5
    // gives "-1.50" and 0 gives " 0.00". The magnitude is formatted without a sign so the sign is
    // written only here.
    out[0] = v > 0 ? '+' : v < 0 ? '-' : ' ';
    std::memcpy(out + 1, digits, size);
    return size + 1;
}

double TextGrid::Cell::readBack()
{
    // Always a value: only finite numbers are kept.
    const double v = value();
    double read = 0;
    // A signed-fixed read that keepsWritten accepts is returned while the stored number is left as
    // written.
    if (kind() >= kSignedFixed) {
        read = signedFixedRead(v, kind() - kSignedFixed);
        if (keepsWritten(v, read)) return read;
    } else {
        read = kind() == kShortest ? numtext::shortestValue(v) : numtext::fixedValue(v, kind() - kFixed);
    }
    // The number its text reads as has that very text again, so it may stand in
    // for the number written.
    std::memcpy(bytes_, &read, sizeof read);
    // kReadBack marks the stored number as already equal to what its text reads, since the read
    // value gives that same text again.
    tag_ |= kReadBack;
    return read;
}

void TextGrid::Cell::setUnusualNumber(double value, unsigned char form)
{
    // A number that is not finite would have an empty text, so it is stored as empty text.
    if (!std::isfinite(value)) return setText({});
    dropLong();
    std::memcpy(bytes_, &value, sizeof value);
    // The check flag survives. The form replaces any text length or kLong in the tag.
    tag_ = (tag_ & kCheck) | form;
}

double TextGrid::Cell::readText() const { return numtext::parseUtf8(text()).value_or(NAN); }

void TextGrid::Cell::setText(std::string_view text)
{
    const unsigned char check = tag_ & kCheck;
    // A text that fits the cell's bytes is kept in place, with its length in the tag.
    if (text.size() <= sizeof bytes_) {
        // The text may be part of this cell's own text, in place or long: the
        // long text is let go only once the bytes have moved over it.
        std::string* const previous = kind() == kLong ? longText() : nullptr;
        // memmove rather than memcpy, because the source may overlap the destination.
        if (!text.empty()) std::memmove(bytes_, text.data(), text.size());
        delete previous;
        tag_ = check | static_cast<unsigned char>(text.size());
    } else if (kind() == kLong) {
        longText()->assign(text.data(), text.size());
    } else {
        std::string* copy = new std::string(text);
        std::memcpy(bytes_, &copy, sizeof copy);  // NOLINT(bugprone-sizeof-expression): the pointer itself is stored
        tag_ = check | kLong;
    }
}

// Negative sizes count as 0. With maxRows 100, stride_ is 101, giving rows 0 to 100, and every
// column starts 8 wide and marked as holding nothing.
TextGrid::TextGrid(int maxCols, int maxRows)
    : cols_(std::max(0, maxCols)), rows_(std::max(0, maxRows)), stride_(rows_ + 1),
      cells_(static_cast<std::size_t>(cols_ + 1) * stride_), held_(cols_ + 1, Held::Nothing), widths_(cols_ + 1, 8)
{}

void TextGrid::restride(int stride)
{
    // Each column's rows 0 to rows_ move to c times the new stride. The new room past rows_ starts
    // as default cells.
    std::vector<Cell> next(static_cast<std::size_t>(cols_ + 1) * stride);
    for (int c = 0; c <= cols_; ++c)
        std::move(cells_.begin() + index(c, 0), cells_.begin() + index(c, rows_) + 1,
                  next.begin() + static_cast<std::size_t>(c) * stride);
    cells_ = std::move(next);
    stride_ = stride;
}

void TextGrid::setMaxCols(int count)
{
    if (count < 0) count = 0;
    if (count == cols_) return;
    // Whole columns follow one another: they are added or dropped at the end.
    cells_.resize(static_cast<std::size_t>(count + 1) * stride_);
    held_.resize(count + 1, Held::Nothing);
    widths_.resize(count + 1, 8);
    // Colours of the dropped columns are removed, so a later widening shows white there.
    if (count < cols_)
        std::erase_if(colors_, [count](const auto& c) { return static_cast<int>(c.first >> 32) > count; });
    cols_ = count;
    if (observer_) observer_->gridReshaped();
}

void TextGrid::setMaxRows(int count)
{
    if (count < 0) count = 0;
    if (count == rows_) return;
    if (count < rows_) {
        // The dropped rows are emptied but kept, ready for the next rise. All bytes
        // zero is an empty cell, so a column without long texts is simply zeroed.
        for (int c = 0; c <= cols_; ++c) {
            Held& held = held_[static_cast<std::size_t>(c)];
            if (held == Held::Nothing) continue;
            // For example, going from rows_ 10 to count 4 clears rows 5 to 10, which is 6 cells
            // per column.
            Cell* const first = &cells_[index(c, count + 1)];
            const std::size_t dropped = static_cast<std::size_t>(rows_ - count);
            if (held == Held::LongTexts)
                for (std::size_t i = 0; i < dropped; ++i) first[i].clear();
            else
                std::memset(static_cast<void*>(first), 0, dropped * sizeof(Cell));
            // Cut to row 0, the column is marked as holding nothing, so a later cut skips it.
            if (count == 0) held = Held::Nothing;
        }
        std::erase_if(colors_, [count](const auto& c) { return static_cast<int>(c.first & 0xFFFFFFFF) > count; });
    } else if (count >= stride_) {
        // A grid filled row by row doubles its room at a time.
        restride(std::max(count + 1, 2 * stride_));
    }
    rows_ = count;
    if (observer_) observer_->gridReshaped();
}

QString TextGrid::cell(int col, int row) const
{
    if (!inside(col, row)) return {};
    const Cell& c = cells_[index(col, row)];
    // A number cell's text is made each time without changing the cell. Number texts are ASCII, so
    // Latin-1 decoding reads them exactly.
    if (c.isNumber()) {
        char text[numtext::kTextCapacity];
        return QString::fromLatin1(text, static_cast<qsizetype>(c.numberText(text)));
    }
    const std::string_view text = c.text();
    return text.empty() ? QString() : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view TextGrid::cellUtf8(int col, int row) const
{
    if (!inside(col, row)) return {};
    // A number cell is turned into text in place, so the view has stored bytes to point at. The
    // view stays valid only until the cell is written again.
    Cell& c = cells_[index(col, row)];
    if (c.isNumber()) {
        c.makeText();
        noteWrite(col, row, c.text().size());
    }
    return c.text();
}

void TextGrid::cellNumbers(int col, int firstRow, std::span<double> out, double missing,
                           std::optional<int> decimals) const
{
    // The rows inside the grid are read one after another from the column's cells.
    const int lastRow = firstRow + static_cast<int>(out.size()) - 1;
    const bool colInside = col >= 0 && col <= cols_;
    // For example, firstRow -2 with five outputs and rows_ 1 gives lastRow 2, first 0 and last 1:
    // rows -2, -1 and 2 get missing. A column outside the grid makes first pass last, so every
    // output gets missing.
    const int first = colInside ? std::min(std::max(firstRow, 0), lastRow + 1) : lastRow + 1;
    const int last = colInside ? std::min(lastRow, rows_) : lastRow;
    for (int row = firstRow; row < first; ++row) out[row - firstRow] = missing;
    for (int row = std::max(last + 1, firstRow); row <= lastRow; ++row) out[row - firstRow] = missing;
    if (first > last) return;
    Cell* const column = &cells_[index(col, 0)];
    if (decimals) {
        const int d = std::clamp(*decimals, 0, 9);
        for (int row = first; row <= last; ++row) {
            // The decimals are clamped to 0 to 9, and a NaN, meaning no number, becomes missing.
            const double n = column[row].roundedNumber(d);
            out[row - firstRow] = std::isnan(n) ? missing : n;
        }
        return;
    }
    for (int row = first; row <= last; ++row) {
        const double n = column[row].number();
        out[row - firstRow] = std::isnan(n) ? missing : n;
    }
}

void TextGrid::setCell(int col, int row, const QString& text)
{
    if (!inside(col, row)) return;
    // Short ASCII texts (numbers, dates, codes) are copied straight into the cell,
    // checked as they are copied; others go through a converted byte array.
    const char16_t* units = QStringView(text).utf16();
    const auto size = static_cast<std::size_t>(text.size());
    char bytes[64];
    std::size_t copied = 0;
    // Units are copied only while they are ASCII. A longer text, or any non-ASCII unit, leaves
    // copied below size and takes the UTF-8 route. An empty text takes the direct route.
    if (size <= sizeof bytes)
        for (; copied < size && units[copied] < 0x80; ++copied) bytes[copied] = static_cast<char>(units[copied]);
    if (copied == size) {
        noteWrite(col, row, size);
        cells_[index(col, row)].setText(std::string_view(bytes, size));
    } else {
        const QByteArray utf8 = text.toUtf8();
        // noteWrite is given the UTF-8 byte length that the cell will hold, not the number of
        // UTF-16 units.
        noteWrite(col, row, static_cast<std::size_t>(utf8.size()));
        cells_[index(col, row)].setText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    if (observer_) observer_->cellsChanged(col, row, col, row);
}

void TextGrid::setCellUtf8(int col, int row, std::string_view text)
{
    if (!inside(col, row)) return;
    noteWrite(col, row, text.size());
    cells_[index(col, row)].setText(text);
    if (observer_) observer_->cellsChanged(col, row, col, row);
}

void TextGrid::clearData()
{
    // Column 0 and row 0 keep their texts. Only the block from 1,1 to cols_,rows_ is emptied and
    // reported.
    for (int c = 1; c <= cols_; ++c)
        for (int r = 1; r <= rows_; ++r) cells_[index(c, r)].setText({});
    if (observer_) observer_->cellsChanged(1, 1, cols_, rows_);
}

void TextGrid::setCheckCell(int col, int row, bool checked)
{
    if (!inside(col, row)) return;
    noteWrite(col, row, 1);
    Cell& c = cells_[index(col, row)];
    // setText keeps the check flag, so the cell stays a check cell holding "1" or "0".
    c.setCheck();
    c.setText(checked ? "1" : "0");
    if (observer_) observer_->cellsChanged(col, row, col, row);
}

bool TextGrid::isCheckCell(int col, int row) const { return inside(col, row) && cells_[index(col, row)].isCheck(); }

TextGrid::Rgb TextGrid::backColor(int col, int row) const
{
    // White is the default colour: with no colours set, the lookup is skipped.
    if (!inside(col, row) || colors_.empty()) return White;
    const auto found = colors_.find(colorKey(col, row));
    return found == colors_.end() ? White : found->second;
}

void TextGrid::setBackColor(int col, int row, Rgb color) { setBlockBackColor(col, row, col, row, color); }

void TextGrid::setBlockBackColor(int col1, int row1, int col2, int row2, Rgb color)
{
    col1 = std::max(col1, 0);
    row1 = std::max(row1, 0);
    col2 = std::min(col2, cols_);
    row2 = std::min(row2, rows_);
    if (col1 > col2 || row1 > row2) return;
    // Setting white removes the entries instead of storing white, so the map keeps only non-white
    // cells.
    if (color == White) {
        std::erase_if(colors_, [&](const auto& c) {
            const int col = static_cast<int>(c.first >> 32);
            const int row = static_cast<int>(c.first & 0xFFFFFFFF);
            return col >= col1 && col <= col2 && row >= row1 && row <= row2;
        });
    } else {
        // The block was clamped to the grid above, so no colour is stored outside it.
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c) colors_[colorKey(c, r)] = color;
    }
    if (observer_) observer_->cellsChanged(col1, row1, col2, row2);
}

void TextGrid::setActiveCell(int col, int row)
{
    // Stored without any bounds check.
    activeCol_ = col;
    activeRow_ = row;
}

// Columns outside the grid have width 0, and setting a width for them does nothing.
int TextGrid::colWidth(int col) const { return col >= 0 && col <= cols_ ? widths_[col] : 0; }

void TextGrid::setColWidth(int col, int width)
{
    if (col >= 0 && col <= cols_) widths_[col] = width;
}
