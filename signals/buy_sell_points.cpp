/*
 * Runs the buy and sell analysis over signal rows: it prepares the grid, walks the visible bars
 * for their texts, and explains a single bar. Scans and explanations share textsOf, which gives
 * plain texts or pattern-confirmed ones depending on whether a PatternReader is passed. They also
 * share the walk template, which both the grid scan and scanSignalRows use, so both produce their
 * points in the same order.
 */
#include "signals/buy_sell_points.h"

#include "indicators/indicator_compute.h"
#include "indicators/quote_table.h"
#include "platform/text_grid.h"
#include "signals/signal_table.h"

#include <algorithm>

namespace {

BarTexts textsOf(const SignalSource& source, int bar, const PatternReader* patterns)
{
    // Visible bar b maps to grid row firstVisibleRow + b. The recognisers receive the visible bar
    // index, not the row.
    const int row = source.firstVisibleRow + bar;
    if (!patterns) return plainTexts(source.signalGrid, row, source.choice, source.periods);
    const BarPatterns found = (*patterns)(bar);
    return confirmedTexts(source.signalGrid, row, source.choice, source.periods, found.three, found.two);
}

// Bars 0 to barCount - 1 in order, each with its texts and, for a bar that has
// any, its date: a bar's buy point before its sell point.
template <class TextsOf, class DateOf>
BSScan walk(int barCount, TextsOf&& textsOfBar, DateOf&& dateOf)
{
    BSScan result;
    for (int bar = 0; bar < barCount; ++bar) {
        // Set before the texts are read, so after the loop it is barCount − 1, or stays −1 when
        // barCount is 0.
        result.LastBar = bar;
        const BarTexts texts = textsOfBar(bar);
        if (texts.Buy.isEmpty() && texts.Sell.isEmpty()) continue;
        // The date is read only for bars that have a point.
        const QString date = dateOf(bar);
        if (!texts.Buy.isEmpty()) result.Points.push_back({bar, date, BSKind::Buy, texts.Buy});
        if (!texts.Sell.isEmpty()) result.Points.push_back({bar, date, BSKind::Sell, texts.Sell});
    }
    return result;
}

BSScan scan(const SignalSource& source, const PatternReader* patterns)
{
    // A first visible row below 1 gives no points and LastBar −1.
    if (source.firstVisibleRow < 1) return {};
    // Covers rows firstVisibleRow to maxRows inclusive. With maxRows 100 and firstVisibleRow 61
    // there are 40 rows, so a view of 50 bars is walked only up to bar 39.
    const int rows = source.signalGrid.maxRows() - source.firstVisibleRow + 1;
    return walk(
        std::min(rows, source.barCount), [&](int bar) { return textsOf(source, bar, patterns); },
        [&](int bar) { return source.signalGrid.cell(signalcol::Date, source.firstVisibleRow + bar).trimmed(); });
}

std::optional<QString> explain(const SignalSource& source, int bar, const PatternReader* patterns)
{
    // Only the bar count is checked here, not the grid's rows.
    if (bar < 0 || bar >= source.barCount) return std::nullopt;
    const BarTexts texts = textsOf(source, bar, patterns);
    // When one side is empty the plain join gives the other side, or the empty text when both are
    // empty.
    if (texts.Buy.isEmpty() || texts.Sell.isEmpty()) return texts.Buy + texts.Sell;
    return texts.Buy + QLatin1Char('\n') + texts.Sell;
}

}  // namespace

void PrepareBuySellSignals(QuoteTable& table, const IndicatorPeriods& periods, Database& db, BuySellZones& zones,
                           TextGrid& signalGrid)
{
    // The order matters: the signal table is built from the indicator columns and from the zone
    // limits loaded just before it.
    computeSignalColumns(table, periods);
    LoadBuySellZones(db, zones);
    BuildSignalTable(table, zones, signalGrid);
}

void computeSignalColumns(QuoteTable& table, const IndicatorPeriods& periods)
{
    computeIndicators(
        table, {Indicator::KD, Indicator::RSI, Indicator::Bias, Indicator::Williams, Indicator::MTM, Indicator::MACD},
        periods);
}

BSScan ScanBSPoints(const SignalSource& source) { return scan(source, nullptr); }

BSScan ScanBSPointsWithK(const SignalSource& source, const PatternReader& patterns) { return scan(source, &patterns); }

BSScan scanSignalRows(const std::vector<SignalRow>& rows, const StkDataList& bars, const IndicatorChoice& choice,
                      const IndicatorPeriods& periods, const PatternReader* patterns)
{
    const auto texts = [&](int bar) {
        const SignalRow& row = rows[static_cast<std::size_t>(bar)];
        if (!patterns) return plainTexts(row, choice, periods);
        // A row with no reason on either side gives empty texts without running the recognisers.
        if (!hasReasons(row, choice)) return BarTexts{};
        const BarPatterns found = (*patterns)(bar);
        return confirmedTexts(row, choice, periods, found.three, found.two);
    };
    // The walk stops at the shorter of rows and bars, and the dates come from the bars, not from a
    // grid.
    return walk(static_cast<int>(std::min(rows.size(), bars.size())), texts,
                [&](int bar) { return bars[static_cast<std::size_t>(bar)].Date.trimmed(); });
}

std::optional<QString> ExplainBSPoint(const SignalSource& source, int bar) { return explain(source, bar, nullptr); }

std::optional<QString> ExplainBSPointWithK(const SignalSource& source, int bar, const PatternReader& patterns)
{
    return explain(source, bar, &patterns);
}
