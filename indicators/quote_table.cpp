#include "quote_table.h"

#include "number_text.h"
#include "quote_columns.h"

#include <algorithm>
#include <atomic>

QuoteTable::Owner QuoteTable::newQuoteOwner()
{
    static std::atomic<Owner> last{0};
    return ++last;
}

QuoteTable::QuoteTable() : grid_(kColumns, 0) {}

std::optional<double> QuoteTable::value(int col, int row) const
{
    return numtext::parseUtf8(grid_.cellUtf8(col, row));
}

std::vector<double> QuoteTable::readColumn(int col) const
{
    const int n = lastRow();
    std::vector<double> values(static_cast<std::size_t>(n) + 1, 0.0);
    if (col < quotecol::Open || col > quotecol::Volume) {
        for (int row = 1; row <= n; ++row) values[row] = numtext::parseUtf8Or(grid_.cellUtf8(col, row), 0.0);
        return values;
    }
    std::vector<ReadCell>& cache = barCells_[col];
    if (cache.size() < values.size()) cache.resize(values.size());
    for (int row = 1; row <= n; ++row) {
        const std::string_view text = grid_.cellUtf8(col, row);
        ReadCell& known = cache[row];
        if (known.text != text) {
            known.value = numtext::parseUtf8Or(text, 0.0);
            known.text.assign(text);
        }
        values[row] = known.value;
    }
    return values;
}

void QuoteTable::writeFixed(int col, int row, double value)
{
    char text[numtext::kTextCapacity];
    grid_.setCellUtf8(col, row, std::string_view(text, numtext::formatFixed(value, 2, text)));
}

void QuoteTable::writeShortest(int col, int row, double value)
{
    char text[numtext::kTextCapacity];
    grid_.setCellUtf8(col, row, std::string_view(text, numtext::shortest(value, text)));
}

std::optional<double> QuoteTable::writeFixedReadBack(int col, int row, double value)
{
    writeFixed(col, row, value);
    return this->value(col, row);
}

std::optional<double> QuoteTable::writeShortestReadBack(int col, int row, double value)
{
    writeShortest(col, row, value);
    return this->value(col, row);
}

void QuoteTable::AddQuoteRow(int row, const QString& date, double open, double close, double high, double low,
                             double volume)
{
    if (row < 1) return;
    // Row 1 starts a new load: dropping every row first leaves no cell of the
    // previous stock behind, whatever its length was.
    if (row == 1) grid_.setMaxRows(0);
    grid_.setMaxRows(row);
    grid_.setCell(quotecol::Date, row, date);
    writeFixed(quotecol::Open, row, open);
    writeFixed(quotecol::Close, row, close);
    writeFixed(quotecol::High, row, high);
    writeFixed(quotecol::Low, row, low);
    writeFixed(quotecol::Volume, row, volume);
    if (row == 1) {
        grid_.setCellUtf8(quotecol::Change, row, {});
        grid_.setCellUtf8(quotecol::BiasAverage, row, {});
        return;
    }
    // The change compares the written closes, so a close of 10.004 after 10.00 is unchanged.
    const double previous = numtext::parseUtf8Or(grid_.cellUtf8(quotecol::Close, row - 1), 0.0);
    const double current = numtext::parseUtf8Or(grid_.cellUtf8(quotecol::Close, row), 0.0);
    // Equal closes are unchanged, two zero closes too; against a zero close any
    // other close has no percentage: the cell stays empty.
    if (current == previous || previous == 0) {
        grid_.setCellUtf8(quotecol::Change, row, current == previous ? " 0.00" : "");
        return;
    }
    // A sign, then the size of the move as a percentage of the previous close.
    const bool rise = current > previous;
    const double percent = (rise ? current - previous : previous - current) / previous * 100;
    char digits[numtext::kTextCapacity];
    const std::size_t size = numtext::formatFixed(percent, 2, digits);
    char text[1 + numtext::kTextCapacity];
    text[0] = rise ? '+' : '-';
    std::copy(digits, digits + size, text + 1);
    grid_.setCellUtf8(quotecol::Change, row, std::string_view(text, size + 1));
}

QuoteTable& quoteTable()
{
    static QuoteTable table;
    return table;
}
