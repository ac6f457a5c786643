#pragma once

#include "platform/text_grid.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The per-bar worksheet in which every indicator is computed: one table for the
// whole program, holding the bars of the window that loaded bars last. Row 0 holds
// the headings, row n bar n in date order. Every computed cell keeps its number
// with the form of its text ("0.00" or the shortest text); a step that continues
// from an earlier result reads the number that result's text gives, so the rounding
// of the written form is part of each result, while the text itself is made only
// for a reader of text.
//
// A division with a zero denominator (a flat high-low window, an RSI state with no
// rise and no fall) leaves that row's cell empty: no cell ever holds "nan" or "inf".
class QuoteTable {
public:
    static constexpr int kColumns = 42;

    // Who filled the table last: each chart, each scan has a number of its own
    // (newQuoteOwner), so that a reader can tell its own rows from another's.
    using Owner = std::uint64_t;
    static Owner newQuoteOwner();

    QuoteTable();

    Owner owner() const { return owner_; }
    void setOwner(Owner owner) { owner_ = owner; }
    // The security whose bars the table holds.
    const QString& code() const { return code_; }
    void setCode(const QString& code) { code_ = code; }

    // The cells. A table whose bars are held has them written into their cells
    // first, which ends the holding: a reader of the grid finds them as a reader
    // of value() does, and a writer writes the cells that are read from then on.
    TextGrid& grid();
    const TextGrid& grid() const;
    // The number of the last row written by AddQuoteRow (0 when empty).
    int lastRow() const { return grid_.maxRows(); }
    // A cell's text; a held bar's as its cell is written (grid()).
    QString cell(int col, int row) const { return grid().cell(col, row); }
    // The cell's trimmed text read as a number; empty or unreadable gives nullopt.
    // A held bar's number is read where it is held.
    std::optional<double> value(int col, int row) const;
    // value() of the rows from `firstRow` on of one column, as many as `out` holds,
    // `missing` for none: a column in one pass. With `decimals`, each number as its
    // fixed text of that many decimals reads (TextGrid::cellNumbers).
    void values(int col, int firstRow, std::span<double> out, double missing,
                std::optional<int> decimals = std::nullopt) const;

    // Writes bar `row` and makes it the last row; row 1 starts an empty table.
    void AddQuoteRow(int row, const QString& date, double open, double close, double high, double low, double volume);
    // The same for a bar whose prices are rounded to two decimals already, as a
    // chartable day's are: each is kept as the number its "0.00" text reads as,
    // with nothing worked out again.
    void addRoundedQuoteRow(int row, const QString& date, double open, double close, double high, double low,
                            double volume);
    // The same with the date as its UTF-8 text, for a caller that holds no QString of it.
    void addRoundedQuoteRow(int row, std::string_view dateUtf8, double open, double close, double high, double low,
                            double volume);

    // A worksheet for a reader of the computed columns alone, as a scan is: rows 1
    // to `rows` whose bars are held as the numbers their cells would read as (the
    // prices rounded to two decimals already, as a chartable day's are), which the
    // computations and every reader of a number read as they read the cells, while
    // no bar cell (date, price, volume, change) is written until the grid is asked
    // for (grid()); the dates are not held, and their cells stay empty. Row 1 starts
    // an empty table, as AddQuoteRow's does; the next AddQuoteRow of row 1 ends the
    // holding. Each row is then given by holdRoundedBar, in order.
    void startHeldBars(int rows);
    void holdRoundedBar(int row, double open, double close, double high, double low, double volume);

    void CalcPriceMA(int n, int column);
    void CalcVolumeMA(int n, int column);
    void CalcMTM(int n, int column);
    void CalcMTMAverage(int m, int s, int column);
    void CalcWilliams(int n, int column);
    void CalcKD(int n, int base);
    void CalcRSI(int n, int column);
    void CalcBias(int n, int column);
    void CalcSAR(int n, int column);
    void CalcMACD(int p, int q, int c, int m);
    void CalcOBV(int column);

    // The highest and lowest K or D value of the last KD computation; 0 and 0 when
    // its table had too few rows for the period.
    double KDMax = 0;
    double KDMin = 0;

private:
    // Column `col` of rows 1..N read once per computation (index = row; empty cells
    // read `missing`), into a buffer kept for that column until its next reading.
    const std::vector<double>& readColumn(int col, double missing = 0) const;
    // The held numbers of a bar column (index = row), or none when the column's
    // numbers are in its cells: the one place that tells where a bar is read.
    const std::vector<double>* heldColumn(int col) const;
    // Writes the held bars into their cells and ends the holding (grid()).
    void writeHeldCells() const;
    static constexpr int kFirstBarColumn = 1;  // the open; the bar columns go on to the change
    static constexpr int kBarColumns = 6;
    void calcMovingAverage(int source, int n, int column);
    // AddQuoteRow's steps: the row made ready (row 1 starts a new load; false for no
    // row), then, after its date, its values (`rounded`: the prices are what their
    // texts read as).
    bool startQuoteRow(int row);
    void addQuoteValues(int row, double open, double close, double high, double low, double volume, bool rounded);
    // Write a number in the "0.00" form or as its shortest text; a value that is not
    // finite (a zero denominator) leaves the cell empty. The ReadBack forms also give
    // the value that the written text reads as (NaN for an empty cell), for the
    // steps that continue from the rounded written form; the cell keeps it, so they
    // also serve the cells that a later step reads back whole, which then reads the
    // number kept rather than work it out from the number written. A cell that only
    // a reader may read (the signals read the range's rows alone) is written plain:
    // the number its text reads as is worked out when it is read. Inline, as a scan
    // writes cells by the million.
    void writeFixed(int col, int row, double value) { grid_.setCellFixed(col, row, value, 2); }
    void writeShortest(int col, int row, double value) { grid_.setCellShortest(col, row, value); }
    double writeFixedReadBack(int col, int row, double value) { return grid_.setCellFixedReadBack(col, row, value, 2); }
    double writeShortestReadBack(int col, int row, double value)
    {
        return grid_.setCellShortestReadBack(col, row, value);
    }

    // Mutable as a reader of a held table's grid has the held bars written first.
    mutable TextGrid grid_;
    Owner owner_ = 0;
    QString code_;
    mutable std::vector<double> columnValues_[kColumns + 1];
    // The bar columns' numbers while the bars are held (index = row; NaN for an
    // empty cell); none held when heldBars_ is false.
    std::vector<double> held_[kBarColumns];
    mutable bool heldBars_ = false;
};

// The program's one quote table.
QuoteTable& quoteTable();
