#include "text_grid.h"

#include <algorithm>

void TextGrid::CellText::assignLong(std::string_view text)
{
    if (text.size() <= sizeof local_) {
        // Copied before the long text is dropped: the text may be part of it.
        if (!text.empty()) std::memmove(local_, text.data(), text.size());
        size_ = static_cast<unsigned char>(text.size());
        long_.reset();
    } else if (long_) {
        long_->assign(text.data(), text.size());
    } else {
        long_ = std::make_unique<std::string>(text);
    }
}

TextGrid::TextGrid(int maxCols, int maxRows)
{
    reshape(std::max(0, maxCols), std::max(0, maxRows));
}

void TextGrid::reshape(int cols, int rows)
{
    std::vector<Cell> next(static_cast<std::size_t>(rows + 1) * (cols + 1));
    const int keepCols = std::min(cols, cols_);
    const int keepRows = std::min(rows, rows_);
    if (!cells_.empty()) {
        for (int r = 0; r <= keepRows; ++r)
            for (int c = 0; c <= keepCols; ++c)
                next[static_cast<std::size_t>(r) * (cols + 1) + c] = std::move(cells_[index(c, r)]);
    }
    cells_ = std::move(next);
    widths_.resize(cols + 1, 8);
    cols_ = cols;
    rows_ = rows;
    if (observer_) observer_->gridReshaped();
}

void TextGrid::setMaxCols(int count)
{
    if (count < 0) count = 0;
    if (count != cols_) reshape(count, rows_);
}

void TextGrid::setMaxRows(int count)
{
    if (count < 0) count = 0;
    if (count == rows_) return;
    if (cells_.size() == static_cast<std::size_t>(rows_ + 1) * (cols_ + 1)) {
        // A change of rows keeps the row-major layout: append or drop in place, so a
        // grid refilled row by row reuses its storage instead of reallocating.
        cells_.resize(static_cast<std::size_t>(count + 1) * (cols_ + 1));
        rows_ = count;
        if (observer_) observer_->gridReshaped();
        return;
    }
    reshape(cols_, count);
}

QString TextGrid::cell(int col, int row) const
{
    const std::string_view text = cellUtf8(col, row);
    return text.empty() ? QString() : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view TextGrid::cellUtf8(int col, int row) const
{
    return inside(col, row) ? cells_[index(col, row)].text.view() : std::string_view();
}

void TextGrid::setCell(int col, int row, const QString& text)
{
    if (!inside(col, row)) return;
    // Short ASCII texts (numbers, dates, codes) are copied straight into the cell;
    // others go through a converted byte array.
    const char16_t* units = QStringView(text).utf16();
    const auto size = static_cast<std::size_t>(text.size());
    bool ascii = size <= 64;
    for (std::size_t i = 0; i < size && ascii; ++i) ascii = units[i] < 0x80;
    if (ascii) {
        char bytes[64];
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(units[i]);
        cells_[index(col, row)].text.assign(std::string_view(bytes, size));
    } else {
        const QByteArray utf8 = text.toUtf8();
        cells_[index(col, row)].text.assign(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    if (observer_) observer_->cellsChanged(col, row, col, row);
}

void TextGrid::setCellUtf8(int col, int row, std::string_view text)
{
    if (!inside(col, row)) return;
    cells_[index(col, row)].text.assign(text);
    if (observer_) observer_->cellsChanged(col, row, col, row);
}

void TextGrid::clearData()
{
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c) cells_[index(c, r)].text.assign({});
    if (observer_) observer_->cellsChanged(1, 1, cols_, rows_);
}

void TextGrid::setCheckCell(int col, int row, bool checked)
{
    if (!inside(col, row)) return;
    Cell& c = cells_[index(col, row)];
    c.check = true;
    c.text.assign(checked ? "1" : "0");
    if (observer_) observer_->cellsChanged(col, row, col, row);
}

bool TextGrid::isCheckCell(int col, int row) const
{
    return inside(col, row) && cells_[index(col, row)].check;
}

TextGrid::Rgb TextGrid::backColor(int col, int row) const
{
    return inside(col, row) ? cells_[index(col, row)].back : White;
}

void TextGrid::setBackColor(int col, int row, Rgb color)
{
    setBlockBackColor(col, row, col, row, color);
}

void TextGrid::setBlockBackColor(int col1, int row1, int col2, int row2, Rgb color)
{
    col1 = std::max(col1, 0);
    row1 = std::max(row1, 0);
    col2 = std::min(col2, cols_);
    row2 = std::min(row2, rows_);
    if (col1 > col2 || row1 > row2) return;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) cells_[index(c, r)].back = color;
    if (observer_) observer_->cellsChanged(col1, row1, col2, row2);
}

void TextGrid::setActiveCell(int col, int row)
{
    activeCol_ = col;
    activeRow_ = row;
}

int TextGrid::colWidth(int col) const
{
    return col >= 0 && col <= cols_ ? widths_[col] : 0;
}

void TextGrid::setColWidth(int col, int width)
{
    if (col >= 0 && col <= cols_) widths_[col] = width;
}
