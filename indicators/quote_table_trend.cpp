// The parabolic SAR, the MACD block and the on-balance volume.
#include "indicators/quote_table.h"

#include "indicators/quote_columns.h"

#include <algorithm>
#include <cmath>

void QuoteTable::CalcSAR(int n, int column)
{
    grid_.setCell(column, 0, QStringLiteral("SAR"));
    const int last = lastRow();
    if (n < 1 || last < n) return;
    const std::vector<double>& high = readColumn(quotecol::High);
    const std::vector<double>& low = readColumn(quotecol::Low);
    double highest = high[1];
    double lowest = low[1];
    for (int row = 2; row <= n; ++row) {
        highest = std::max(highest, high[row]);
        lowest = std::min(lowest, low[row]);
    }
    // A falling SAR that starts from the highest high and never turns.
    double sar = highest;
    double previousLow = low[n];
    double factor = 0.02;
    writeShortest(column, n, sar);
    for (int row = n + 1; row <= last; ++row) {
        const double l = low[row];
        if (l < lowest) {
            lowest = l;
            // Summed step by step: nine raises give 0.19999999999999998, the tenth 0.2.
            factor += 0.02;
            if (factor >= 0.2) factor = 0.2;
        }
        sar = sar - (sar - previousLow) * factor;
        writeFixed(column, row, sar);
        previousLow = l;
    }
}

void QuoteTable::CalcMACD(int p, int q, int c, int m)
{
    grid_.setCell(c, 0, QStringLiteral("真實成本"));
    grid_.setCell(c + 1, 0, QString::number(p) + QStringLiteral("EMA"));
    grid_.setCell(c + 2, 0, QString::number(q) + QStringLiteral("EMA"));
    grid_.setCell(c + 3, 0, QStringLiteral("DIF"));
    grid_.setCell(c + 4, 0, QStringLiteral("MACD"));
    grid_.setCell(c + 5, 0, QStringLiteral("柱線"));
    // The seeds of the two averages line up only with the short period below the long one.
    if (p < 1 || m < 1 || p >= q) return;
    const int last = lastRow();
    // Periods up to the int limit: every sum with them is taken in double or 64 bits.
    const double a1 = 2.0 / (p + 1.0);
    const double a2 = 2.0 / (q + 1.0);
    const double am = 2.0 / (m + 1.0);
    const qint64 firstSignalRow = qint64{q} + m - 1;

    // Typical price, read back from its "0.00" text by every later step; a row
    // without a price ends the block.
    const std::vector<double>& close = readColumn(quotecol::Close, NAN);
    const std::vector<double>& high = readColumn(quotecol::High, NAN);
    const std::vector<double>& low = readColumn(quotecol::Low, NAN);
    std::vector<double> typical(static_cast<std::size_t>(last) + 1, 0.0);
    for (int row = 1; row <= last; ++row) {
        if (std::isnan(close[row]) || std::isnan(high[row]) || std::isnan(low[row])) return;
        typical[row] = writeFixedReadBack(c, row, 0.5 * close[row] + 0.25 * high[row] + 0.25 * low[row]);
    }
    // Both seeds are plain means; with fewer than q rows there is no long seed and
    // nothing more is computed.
    if (last < q) {
        if (last >= p) {
            double sum = 0;
            for (int row = 1; row <= p; ++row) sum += typical[row];
            writeFixed(c + 1, p, sum / p);
        }
        return;
    }
    double sum = 0;
    double shortEma = 0;
    for (int row = 1; row <= q; ++row) {
        sum += typical[row];
        if (row == p) shortEma = writeFixedReadBack(c + 1, p, sum / p);
    }
    double longEma = writeFixedReadBack(c + 2, q, sum / q);

    double dif = 0;
    double difExact = 0;  // the DIF before its cell rounds it
    double signal = 0;
    double difSum = 0;
    for (int row = p + 1; row <= last; ++row) {
        // The running short average continues unrounded from row to row.
        shortEma = shortEma + (typical[row] - shortEma) * a1;
        if (row != q) writeFixed(c + 1, row, shortEma);
        if (row == q) {
            // The first DIF is the difference of the two written averages.
            const double shortWritten = writeFixedReadBack(c + 1, row, shortEma);
            difExact = shortWritten - longEma;
            dif = writeFixedReadBack(c + 3, row, difExact);
        } else if (row > q) {
            longEma = longEma + (typical[row] - longEma) * a2;
            writeFixed(c + 2, row, longEma);
            difExact = shortEma - longEma;
            dif = writeFixedReadBack(c + 3, row, difExact);
        }
        if (row < q) continue;
        // The signal line runs on the DIF texts, as read back from their cells.
        if (row < firstSignalRow) {
            difSum += dif;
        } else if (row == firstSignalRow) {
            signal = (difSum + dif) / m;
            writeFixed(c + 4, row, signal);
            // The first bar takes the DIF as computed; later bars read its cell.
            writeFixed(c + 5, row, difExact - signal);
        } else {
            signal = signal + (dif - signal) * am;
            writeFixed(c + 4, row, signal);
            writeFixed(c + 5, row, dif - signal);
        }
    }
}

void QuoteTable::CalcOBV(int column)
{
    grid_.setCell(column, 0, QStringLiteral("OBV"));
    const int last = lastRow();
    if (last < 1) return;
    const std::vector<double>& close = readColumn(quotecol::Close);
    const std::vector<double>& volume = readColumn(quotecol::Volume);
    double obv = volume[1];
    writeFixed(column, 1, obv);
    // An unchanged close counts with the falling ones.
    for (int row = 2; row <= last; ++row) {
        obv = close[row] > close[row - 1] ? obv + volume[row] : obv - volume[row];
        writeFixed(column, row, obv);
    }
}
