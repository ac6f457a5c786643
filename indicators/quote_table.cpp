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

QuoteTable::QuoteTable() : grid_(kColumns, 0) {}

const std::vector<double>& QuoteTable::readColumn(int col, double missing) const
{
    std::vector<double>& values = columnValues_[col];
    values.resize(static_cast<std::size_t>(lastRow()) + 1);
    values[0] = missing;
    if (heldBars_ && col >= kFirstBarColumn && col < kFirstBarColumn + kBarColumns) {
        const std::vector<double>& held = held_[col - kFirstBarColumn];
        for (std::size_t row = 1; row < values.size(); ++row) {
            const double v = row < held.size() ? held[row] : NAN;
            values[row] = std::isnan(v) ? missing : v;
        }
    } else {
        grid_.cellNumbers(col, 1, std::span(values).subspan(1), missing);
    }
    return values;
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
    if (row == 1) heldBars_ = false;
    // Row 1 starts a new load: dropping every row first leaves no cell of the
    // previous stock behind, whatever its length was; the grid keeps their room.
    if (row == 1) grid_.setMaxRows(0);
    grid_.setMaxRows(row);
    return true;
}

void QuoteTable::addQuoteValues(int row, double open, double close, double high, double low, double volume,
                                bool rounded)
{
    const auto price = [&](int col, double value) {
        if (rounded)
            grid_.setCellFixedAsRead(col, row, value, 2);
        else
            writeFixed(col, row, value);
    };
    price(quotecol::Open, open);
    price(quotecol::Close, close);
    price(quotecol::High, high);
    price(quotecol::Low, low);
    writeFixed(quotecol::Volume, row, volume);
    if (row == 1) {
        grid_.setCellUtf8(quotecol::Change, row, {});
        grid_.setCellUtf8(quotecol::BiasAverage, row, {});
        return;
    }
    // The change compares the written closes, so a close of 10.004 after 10.00 is unchanged.
    writeCloseChange(grid_, quotecol::Change, row, grid_.cellNumber(quotecol::Close, row - 1).value_or(0.0),
                     grid_.cellNumber(quotecol::Close, row).value_or(0.0));
}

QuoteTable& quoteTable()
{
    static QuoteTable table;
    return table;
}
