#include "quote_table.h"

#include "number_text.h"

#include <cmath>

QuoteTable::QuoteTable() : grid_(kColumns, 0) {}

std::optional<double> QuoteTable::value(int col, int row) const
{
    return numtext::parse(grid_.cell(col, row));
}

std::vector<double> QuoteTable::readColumn(int col) const
{
    const int n = lastRow();
    std::vector<double> values(static_cast<std::size_t>(n) + 1, 0.0);
    if (col < 1 || col > 5) {
        for (int row = 1; row <= n; ++row) values[row] = numtext::parseOr(grid_.cell(col, row), 0.0);
        return values;
    }
    std::vector<ReadCell>& cache = barCells_[col];
    if (cache.size() < values.size()) cache.resize(values.size());
    for (int row = 1; row <= n; ++row) {
        QString text = grid_.cell(col, row);
        ReadCell& known = cache[row];
        // The cache holds a reference to the text it parsed, so an equal data pointer
        // means the cell was not rewritten since.
        if (text.constData() != known.text.constData() || text.size() != known.text.size()) {
            known.value = numtext::parseOr(text, 0.0);
            known.text = std::move(text);
        }
        values[row] = known.value;
    }
    return values;
}

void QuoteTable::writeFixed(int col, int row, double value)
{
    grid_.setCell(col, row, std::isfinite(value) ? numtext::formatFixed(value, 2) : QString());
}

void QuoteTable::writeShortest(int col, int row, double value)
{
    grid_.setCell(col, row, std::isfinite(value) ? numtext::shortest(value) : QString());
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
    grid_.setCell(0, row, date);
    grid_.setCell(1, row, numtext::formatFixed(open, 2));
    grid_.setCell(2, row, numtext::formatFixed(close, 2));
    grid_.setCell(3, row, numtext::formatFixed(high, 2));
    grid_.setCell(4, row, numtext::formatFixed(low, 2));
    grid_.setCell(5, row, numtext::formatFixed(volume, 2));
    if (row == 1) {
        grid_.setCell(6, row, QString());
        grid_.setCell(7, row, QString());
        return;
    }
    // The change compares the written closes, so a close of 10.004 after 10.00 is unchanged.
    const double previous = numtext::parseOr(grid_.cell(2, row - 1), 0.0);
    const double current = numtext::roundTo(close, 2);
    QString change;  // against a zero close no percentage exists: the cell stays empty
    if (previous == 0)
        change = QString();
    else if (current > previous)
        change = QLatin1Char('+') + numtext::formatFixed((current - previous) / previous * 100, 2);
    else if (current < previous)
        change = QLatin1Char('-') + numtext::formatFixed((previous - current) / previous * 100, 2);
    else
        change = QStringLiteral(" 0.00");
    grid_.setCell(6, row, change);
}

QuoteTable& quoteTable()
{
    static QuoteTable table;
    return table;
}
