// Williams %R, the stochastic RSV with K and D, and RSI.
#include "indicators/quote_table.h"

#include "indicators/quote_columns.h"

#include <algorithm>
#include <cmath>

namespace {

struct Window {
    double high;
    double low;
};

// Highest high and lowest low of rows row - n + 1 .. row.
Window windowOf(const std::vector<double>& high, const std::vector<double>& low, int row, int n)
{
    Window w{high[row], low[row]};
    for (int r = row - n + 1; r < row; ++r) {
        w.high = std::max(w.high, high[r]);
        w.low = std::min(w.low, low[r]);
    }
    return w;
}

// The rise and the fall that a change text ("+2.50", "-4.55", " 0.00") states, as
// fractions, from the number the text reads as (0 for an empty text, which states
// neither).
struct Change {
    double up = 0;
    double down = 0;
};

Change changeOf(double percent)
{
    if (percent > 0) return {percent * 0.01, 0};
    if (percent < 0) return {0, -percent * 0.01};
    return {};
}

}  // namespace

void QuoteTable::CalcWilliams(int n, int column)
{
    const int last = lastRow();
    if (n < 1 || last < n) return;
    const std::vector<double>& close = readColumn(quotecol::Close);
    const std::vector<double>& high = readColumn(quotecol::High);
    const std::vector<double>& low = readColumn(quotecol::Low);
    for (int row = n; row <= last; ++row) {
        const Window w = windowOf(high, low, row, n);
        // A flat window has no range to place the close in: the cell stays empty.
        const double range = w.high - w.low;
        writeFixed(column, row, range != 0 ? 100 - (close[row] - w.low) * 100 / range : NAN);
    }
}

void QuoteTable::CalcKD(int n, int base)
{
    const int last = lastRow();
    // Rows too few for the period give no K or D, and so no range: the extremes of
    // an earlier table (another stock's) never stand as this one's.
    KDMax = KDMin = 0;
    if (n < 1 || last < n) return;
    const int rsvCol = base + 8;
    const int kCol = base + 9;
    const int dCol = base + 10;
    grid_.setCell(rsvCol, 0, QStringLiteral("RSV"));
    grid_.setCell(kCol, 0, QStringLiteral("K值"));
    grid_.setCell(dCol, 0, QStringLiteral("D值"));
    const std::vector<double>& close = readColumn(quotecol::Close);
    const std::vector<double>& high = readColumn(quotecol::High);
    const std::vector<double>& low = readColumn(quotecol::Low);

    // K and D of the previous row, as read back from their cells.
    double k = 50;
    double d = 50;
    // The pane's range follows the running values as computed, before their
    // cells round them; the cells go on from the values read back.
    for (int row = n; row <= last; ++row) {
        const Window w = windowOf(high, low, row, n);
        const double range = w.high - w.low;
        const double running = range != 0 ? (close[row] - w.low) * 100 / range : NAN;
        const double rsv = writeShortestReadBack(rsvCol, row, running);
        if (row == n) {
            grid_.setCellUtf8(kCol, row, "50");
            grid_.setCellUtf8(dCol, row, "50");
            // The range starts from a third of the first RSV, not from the 50
            // written; a flat first window has no RSV, so the seed's 50 stands in.
            KDMax = KDMin = std::isnan(rsv) ? 50 : running / 3;
            continue;
        }
        if (std::isnan(rsv)) {
            // No RSV on this row: K and D carry their previous values forward.
            writeShortest(kCol, row, k);
            writeShortest(dCol, row, d);
            continue;
        }
        const double runningK = k * 2 / 3 + rsv / 3;
        k = writeShortestReadBack(kCol, row, runningK);
        KDMax = std::max(KDMax, runningK);
        KDMin = std::min(KDMin, runningK);
        const double runningD = d * 2 / 3 + k / 3;
        d = writeShortestReadBack(dCol, row, runningD);
        KDMax = std::max(KDMax, runningD);
        KDMin = std::min(KDMin, runningD);
    }
}

void QuoteTable::CalcRSI(int n, int column)
{
    const int last = lastRow();
    if (n < 1 || last < n) return;
    grid_.setCell(quotecol::RSI1, 0, QStringLiteral("RSI"));
    // The first value needs n changes, rows 2 to n + 1: a table of exactly n rows has none.
    if (last - n < 1) return;
    const std::vector<double>& changes = readColumn(quotecol::Change);
    double up = 0;
    double down = 0;
    for (int row = 2; row <= n + 1; ++row) {
        const Change change = changeOf(changes[row]);
        up += change.up;
        down += change.down;
    }
    // No rise and no fall leaves the row without an RSI: the cell stays empty.
    writeFixed(column, n + 1, up + down != 0 ? up * 100 / (up + down) : NAN);
    double averageUp = up / n;
    double averageDown = down / n;
    for (int row = n + 2; row <= last; ++row) {
        const Change change = changeOf(changes[row]);
        averageUp = ((n - 1) * averageUp + change.up) / n;
        averageDown = ((n - 1) * averageDown + change.down) / n;
        const double total = averageUp + averageDown;
        writeFixed(column, row, total != 0 ? averageUp * 100 / total : NAN);
    }
}
