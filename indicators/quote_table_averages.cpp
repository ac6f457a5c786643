// Moving averages of the close and the volume, momentum with its averages, BIAS.
#include "indicators/quote_table.h"

#include "indicators/quote_columns.h"

#include <cmath>

void QuoteTable::calcMovingAverage(int source, int n, int column)
{
    const int last = lastRow();
    if (n < 1 || last < n) return;
    const std::vector<double>& v = readColumn(source);
    double sum = 0;
    for (int row = 1; row <= n; ++row) sum += v[row];
    writeShortest(column, n, sum / n);
    for (int row = n + 1; row <= last; ++row) {
        sum = sum - v[row - n] + v[row];
        writeShortest(column, row, sum / n);
    }
}

void QuoteTable::CalcPriceMA(int n, int column) { calcMovingAverage(quotecol::Close, n, column); }

void QuoteTable::CalcVolumeMA(int n, int column) { calcMovingAverage(quotecol::Volume, n, column); }

void QuoteTable::CalcMTM(int n, int column)
{
    const int last = lastRow();
    if (n < 1 || last < n) return;
    const std::vector<double>& close = readColumn(quotecol::Close);
    // The n-row momentum compares a close with the close n - 1 rows before it.
    for (int row = n; row <= last; ++row) {
        const double then = close[row - n + 1];
        const double now = close[row];
        writeFixedReadBack(column, row, now - then);
        writeFixedReadBack(column + 1, row, then != 0 ? now * 100 / then : NAN);
    }
}

void QuoteTable::CalcMTMAverage(int m, int s, int column)
{
    const int last = lastRow();
    // The first window ends at row s + m - 1, which two large periods would carry
    // past the int range: the bound is checked by subtraction instead.
    if (m < 1 || s < 1 || s > last || m > last - s + 1) return;
    const int firstFull = s + m - 1;
    // The averages always read the momentum columns, as they are written.
    const std::vector<double>& mtm = readColumn(quotecol::MTM);
    const std::vector<double>& osc = readColumn(quotecol::OSC);
    double sum1 = 0;
    double sum2 = 0;
    for (int row = s; row <= firstFull; ++row) {
        sum1 += mtm[row];
        sum2 += osc[row];
    }
    writeFixed(column, firstFull, sum1 / m);
    writeFixed(column + 1, firstFull, sum2 / m);
    for (int row = firstFull + 1; row <= last; ++row) {
        sum1 = sum1 - mtm[row - m] + mtm[row];
        sum2 = sum2 - osc[row - m] + osc[row];
        writeFixed(column, row, sum1 / m);
        writeFixed(column + 1, row, sum2 / m);
    }
}

void QuoteTable::CalcBias(int n, int column)
{
    const int last = lastRow();
    if (n < 1 || last < n) return;
    grid_.setCell(column, 0, QStringLiteral("乖離率"));
    const std::vector<double>& close = readColumn(quotecol::Close);
    double sum = 0;
    for (int row = 1; row <= n; ++row) sum += close[row];
    // The first average is read back from its written text; later rows use the exact one.
    const double first = writeShortestReadBack(quotecol::BiasAverage, n, sum / n);
    if (!std::isnan(first) && first != 0)
        writeFixed(column, n, (close[n] - first) * 100 / first);
    else
        grid_.setCellUtf8(column, n, {});
    for (int row = n + 1; row <= last; ++row) {
        sum = sum - close[row - n] + close[row];
        const double average = sum / n;
        writeShortest(quotecol::BiasAverage, row, average);
        writeFixed(column, row, average != 0 ? (close[row] - average) * 100 / average : NAN);
    }
}
