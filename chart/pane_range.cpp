#include "chart/pane_range.h"

#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Running extremes that start at 0: a first visible row without a value leaves 0
// inside the range, as the pane's scale has always done.
struct Extremes {
    double high = 0;
    double low = 0;

    void start(double v) { high = low = v; }
    void take(double v)
    {
        if (v > high) high = v;
        if (v < low) low = v;
    }
};

int firstRowOf(int firstVisibleRow) { return std::max(firstVisibleRow, 1); }

Extremes oneColumn(const QuoteTable& t, int first, int col)
{
    Extremes e;
    for (int r = first; r <= t.lastRow(); ++r) {
        const std::optional<double> v = t.value(col, r);
        if (!v) continue;
        if (r == first)
            e.start(*v);
        else
            e.take(*v);
    }
    return e;
}

// A line and its average: the average of a row counts only where the line has a value.
Extremes lineAndAverage(const QuoteTable& t, int first, int col, int averageCol)
{
    Extremes e;
    for (int r = first; r <= t.lastRow(); ++r) {
        const std::optional<double> v = t.value(col, r);
        if (!v) continue;
        if (r == first)
            e.start(*v);
        else
            e.take(*v);
        if (const std::optional<double> a = t.value(averageCol, r)) e.take(*a);
    }
    return e;
}

// MACD starts from its first DIF wherever it lies; the bar counts only with a MACD value.
Extremes macdBlock(const QuoteTable& t, int first)
{
    Extremes e;
    bool started = false;
    for (int r = first; r <= t.lastRow(); ++r) {
        const std::optional<double> dif = t.value(quotecol::DIF, r);
        if (!dif) continue;
        if (!started) {
            e.start(*dif);
            started = true;
        }
        e.take(*dif);
        const std::optional<double> macd = t.value(quotecol::MACD, r);
        if (!macd) continue;
        e.take(*macd);
        if (const std::optional<double> bar = t.value(quotecol::MACDBar, r)) e.take(*bar);
    }
    return e;
}

}  // namespace

void FindPaneRange(PaneKind kind, const QuoteTable& table, int firstVisibleRow, tPaneScale& scale)
{
    const int first = firstRowOf(firstVisibleRow);
    Extremes e;
    switch (kind) {
    case PaneKind::Volume: e = oneColumn(table, first, quotecol::Volume); break;
    case PaneKind::KD:
        scale.PaneMax = table.KDMax;
        scale.PaneMin = table.KDMin;
        return;
    case PaneKind::RSI:
    case PaneKind::Williams:
        scale.PaneMax = 100;
        scale.PaneMin = 0;
        return;
    case PaneKind::Bias: {
        e = oneColumn(table, first, quotecol::Bias);
        // Symmetric about zero with whole-number bounds, the larger magnitude
        // rounded with halves away from zero.
        const double m = std::max(e.high, std::fabs(e.low));
        const double n = numtext::parseOr(numtext::formatFixed(m, 0), 0.0);
        scale.PaneMax = n;
        scale.PaneMin = -n;
        return;
    }
    case PaneKind::MTM: e = lineAndAverage(table, first, quotecol::MTM, quotecol::MTMAverage); break;
    case PaneKind::OSC: e = lineAndAverage(table, first, quotecol::OSC, quotecol::OSCAverage); break;
    case PaneKind::MACD: e = macdBlock(table, first); break;
    case PaneKind::OBV: e = oneColumn(table, first, quotecol::OBV); break;
    }
    scale.PaneMax = e.high;
    scale.PaneMin = e.low;
}
