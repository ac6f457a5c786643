#pragma once

#include "indicators/buy_sell_zones.h"
#include "indicators/quote_table.h"
#include "platform/text_grid.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

// Worksheet columns the signal table reads.
namespace qcol {
constexpr int K = 12, D = 13, RSI1 = 14, RSI2 = 15, Bias = 16, WR = 20, MTM = 21, MTMAverage = 23, DIF = 29, MACD = 30;
}

// A worksheet of `rows` flat bars dated 2024/01/01 on; the indicator cells are empty.
inline QuoteTable worksheet(int rows)
{
    QuoteTable t;
    for (int r = 1; r <= rows; ++r)
        t.AddQuoteRow(r, QStringLiteral("2024/01/%1").arg(r, 2, 10, QLatin1Char('0')), 10, 10, 10, 10, 100);
    return t;
}

// Writes one worksheet cell as text (nullopt leaves it empty).
inline void put(QuoteTable& t, int col, int row, const std::optional<QString>& text)
{
    t.grid().setCell(col, row, text.value_or(QString()));
}

// Writes a column from row 1 on; an empty text stands for an empty cell.
inline void putColumn(QuoteTable& t, int col, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) put(t, col, i + 1, texts[i]);
}

// The limits the settings window offers: 80/40/60/20, BIAS 5/-1/1/-4.5.
inline BuySellZones defaultZones()
{
    BuySellZones z{};
    for (int i = 0; i < 5; ++i) z[i] = {80, 40, 60, 20};
    z[5] = {5, -1, 1, -4.5};
    return z;
}

// The texts of one signal-table column, rows `from` to `to`.
inline QStringList signalColumn(const TextGrid& g, int col, int from, int to)
{
    QStringList out;
    for (int r = from; r <= to; ++r) out << g.cell(col, r);
    return out;
}
