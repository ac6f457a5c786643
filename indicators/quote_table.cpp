#include "indicators/quote_table.h"

#include "indicators/close_change.h"
#include "indicators/quote_columns.h"

#include "platform/number_text.h"

#include <algorithm>
#include <atomic>
#include <cmath>

QuoteTable::Owner QuoteTable::newQuoteOwner()
{
    static std::atomic<Owner> last{0};
    return ++last;
}

namespace {

// A bar's price, volume and change cells, the change against the close written in
// the row before (none in row 1). `rounded`: the prices are what their texts read as.
void writeBarCells(TextGrid& grid, int row, double open, double close, double high, double low, double volume,
                   bool rounded)
{
    const auto price = [&](int col, double value) {
        if (rounded)
            grid.setCellFixedAsRead(col, row, value, 2);
        else
            grid.setCellFixed(col, row, value, 2);
    };
    price(quotecol::Open, open);
    price(quotecol::Close, close);
    price(quotecol::High, high);
    price(quotecol::Low, low);
    grid.setCellFixed(quotecol::Volume, row, volume, 2);
    if (row == 1) {
        grid.setCellUtf8(quotecol::Change, row, {});
        return;
    }
    // The change compares the written closes, so a close of 10.004 after 10.00 is unchanged.
    writeCloseChange(grid, quotecol::Change, row, grid.cellNumber(quotecol::Close, row - 1).value_or(0.0),
                     grid.cellNumber(quotecol::Close, row).value_or(0.0));
}

}  // namespace

QuoteTable::QuoteTable() : grid_(kColumns, 0) {}

TextGrid& QuoteTable::grid()
{
    writeHeldCells();
    return grid_;
}

const TextGrid& QuoteTable::grid() const
{
    writeHeldCells();
    return grid_;
}

const std::vector<double>* QuoteTable::heldColumn(int col) const
{
    if (!heldBars_ || col < kFirstBarColumn || col >= kFirstBarColumn + kBarColumns) return nullptr;
    return &held_[col - kFirstBarColumn];
}

std::optional<double> QuoteTable::value(int col, int row) const
{
    double v = NAN;
    values(col, row, std::span(&v, 1), NAN);
    return std::isnan(v) ? std::nullopt : std::optional(v);
}

void QuoteTable::values(int col, int firstRow, std::span<double> out, double missing, std::optional<int> decimals) const
{
    const std::vector<double>* held = heldColumn(col);
    if (!held) {
        grid_.cellNumbers(col, firstRow, out, missing, decimals);
        return;
    }
    // The held rows are 1 to lastRow(); the headings and the rows outside are the grid's.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        if (row < 1 || row > lastRow()) {
            grid_.cellNumbers(col, row, out.subspan(i, 1), missing, decimals);
            continue;
        }
        const double v = (*held)[static_cast<std::size_t>(row)];
        out[i] = std::isnan(v) ? missing : decimals ? numtext::roundTo(v, std::clamp(*decimals, 0, 9)) : v;
    }
}

const std::vector<double>& QuoteTable::readColumn(int col, double missing) const
{
    std::vector<double>& column = columnValues_[col];
    column.resize(static_cast<std::size_t>(lastRow()) + 1);
    column[0] = missing;
    values(col, 1, std::span(column).subspan(1), missing);
    return column;
}

void QuoteTable::writeHeldCells() const
{
    if (!heldBars_) return;
    heldBars_ = false;
    const auto at = [this](int col, int row) { return held_[col - kFirstBarColumn][static_cast<std::size_t>(row)]; };
    for (int row = 1; row <= lastRow(); ++row)
        writeBarCells(grid_, row, at(quotecol::Open, row), at(quotecol::Close, row), at(quotecol::High, row),
                      at(quotecol::Low, row), at(quotecol::Volume, row), true);
}

void QuoteTable::AddQuoteRow(int row, const QString& date, double open, double close, double high, double low,
                             double volume)
{
    if (!startQuoteRow(row)) return;
    grid_.setCell(quotecol::Date, row, date);
    addQuoteValues(row, open, close, high, low, volume, false);
}

void QuoteTable::addRoundedQuoteRow(int row, const QString& date, double open, double close, double high, double low,
                                    double volume)
{
    if (!startQuoteRow(row)) return;
    grid_.setCell(quotecol::Date, row, date);
    addQuoteValues(row, open, close, high, low, volume, true);
}

void QuoteTable::addRoundedQuoteRow(int row, std::string_view dateUtf8, double open, double close, double high,
                                    double low, double volume)
{
    if (!startQuoteRow(row)) return;
    grid_.setCellUtf8(quotecol::Date, row, dateUtf8);
    addQuoteValues(row, open, close, high, low, volume, true);
}

void QuoteTable::startHeldBars(int rows)
{
    grid_.setMaxRows(0);
    grid_.setMaxRows(std::max(rows, 0));
    heldBars_ = true;
    for (std::vector<double>& column : held_) column.assign(static_cast<std::size_t>(std::max(rows, 0)) + 1, NAN);
}

void QuoteTable::holdRoundedBar(int row, double open, double close, double high, double low, double volume)
{
    if (!heldBars_ || row < 1 || row > lastRow()) return;
    const auto r = static_cast<std::size_t>(row);
    // As the cells read: the prices as given, the volume as its "0.00" text reads,
    // and the change against the previous row's close (none in row 1).
    const auto keep = [](double v) { return std::isfinite(v) ? v : NAN; };
    held_[quotecol::Open - kFirstBarColumn][r] = keep(open);
    held_[quotecol::Close - kFirstBarColumn][r] = keep(close);
    held_[quotecol::High - kFirstBarColumn][r] = keep(high);
    held_[quotecol::Low - kFirstBarColumn][r] = keep(low);
    held_[quotecol::Volume - kFirstBarColumn][r] = numtext::fixedValue(volume, 2);
    if (row == 1) return;
    const std::vector<double>& closes = held_[quotecol::Close - kFirstBarColumn];
    const auto zeroIfNone = [](double v) { return std::isnan(v) ? 0.0 : v; };
    held_[quotecol::Change - kFirstBarColumn][r] = closeChangeRead(zeroIfNone(closes[r - 1]), zeroIfNone(closes[r]));
}

bool QuoteTable::startQuoteRow(int row)
{
    if (row < 1) return false;
    // A bar written as any bar ends the holding: row 1 drops the held bars, a later
    // row keeps them in their cells.
    if (row == 1)
        heldBars_ = false;
    else
        writeHeldCells();
    // Row 1 starts a new load: dropping every row first leaves no cell of the
    // previous stock behind, whatever its length was; the grid keeps their room.
    if (row == 1) grid_.setMaxRows(0);
    grid_.setMaxRows(row);
    return true;
}

void QuoteTable::addQuoteValues(int row, double open, double close, double high, double low, double volume,
                                bool rounded)
{
    writeBarCells(grid_, row, open, close, high, low, volume, rounded);
    if (row == 1) grid_.setCellUtf8(quotecol::BiasAverage, row, {});
}

QuoteTable& quoteTable()
{
    static QuoteTable table;
    return table;
}
