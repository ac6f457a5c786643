#pragma once

#include "indicators/quote_table.h"

#include <QStringList>
#include <vector>

// Bars for a small worksheet: every series as long as the closes; missing highs and
// lows default to the close, missing volumes to 100.
struct Bars {
    std::vector<double> close;
    std::vector<double> high = {};
    std::vector<double> low = {};
    std::vector<double> volume = {};
};

inline void load(QuoteTable& table, const Bars& bars)
{
    for (std::size_t i = 0; i < bars.close.size(); ++i) {
        const double c = bars.close[i];
        table.AddQuoteRow(static_cast<int>(i) + 1, QStringLiteral("2024/01/%1").arg(i + 1, 2, 10, QLatin1Char('0')), c,
                          c, bars.high.empty() ? c : bars.high[i], bars.low.empty() ? c : bars.low[i],
                          bars.volume.empty() ? 100 : bars.volume[i]);
    }
}

// The texts of one column, rows `from` to `to`.
inline QStringList columnTexts(const QuoteTable& table, int col, int from, int to)
{
    QStringList out;
    for (int row = from; row <= to; ++row) out << table.cell(col, row);
    return out;
}
