#pragma once

#include "chart/bar_data.h"
#include "indicators/buy_sell_zones.h"
#include "signals/buy_sell_reasons.h"
#include "signals/signal_table.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct IndicatorPeriods;
class Database;
class QuoteTable;
class TextGrid;

// Fills the worksheet's indicator columns that the signals read (KD, both RSI, BIAS,
// Williams %R, MTM with its averages, MACD with signal period 9) for every row with
// the window's periods, reloads the zone limits into `zones` and rebuilds the signal
// table from them. Every buy and sell analysis runs it first, over the rows of the
// window that asks.
void PrepareBuySellSignals(QuoteTable& table, const IndicatorPeriods& periods, Database& db, BuySellZones& zones,
                           TextGrid& signalGrid);
// Its first step alone: the indicator columns the signals read.
void computeSignalColumns(QuoteTable& table, const IndicatorPeriods& periods);

// What an analysis reads: the signal table, the window's visible bars (bar b belongs
// to signal row firstVisibleRow + b), its ticked indicators and its periods.
struct SignalSource {
    const TextGrid& signalGrid;
    int firstVisibleRow = 0;
    int barCount = 0;
    IndicatorChoice choice;
    const IndicatorPeriods& periods;
};

// The results of the three-bar and two-bar recognisers for one visible bar.
struct BarPatterns {
    QString three;
    QString two;
};
// Runs both recognisers on a visible bar.
using PatternReader = std::function<BarPatterns(int bar)>;

enum class BSKind { Buy, Sell };

// One finished text of a bar: a buy or a sell point.
struct BSPoint {
    int Bar = 0;   // index among the visible bars
    QString Date;  // the signal row's date, trimmed
    BSKind Kind = BSKind::Buy;
    QString Text;  // reasons and verdict (with the pattern names first when confirmed)
};

struct BSScan {
    std::vector<BSPoint> Points;  // in bar order, a bar's buy point before its sell point
    int LastBar = -1;             // the last bar examined; -1 when none was
};

// Every visible bar's points; the warm-up rows before the first visible bar are
// never examined, though their values lead up to its codes.
BSScan ScanBSPoints(const SignalSource& source);
// The same, counting reasons only where a reversal pattern confirms them.
BSScan ScanBSPointsWithK(const SignalSource& source, const PatternReader& patterns);

// The stock scan's walk over rows evaluated as numbers, rows[b] belonging to bar b,
// as ScanBSPoints or, with `patterns`, ScanBSPointsWithK walks its grid: the same
// points. The recognisers are asked only for a bar with a reason on either side,
// as a pattern without reasons makes no text.
BSScan scanSignalRows(const std::vector<SignalRow>& rows, const StkDataList& bars, const IndicatorChoice& choice,
                      const IndicatorPeriods& periods, const PatternReader* patterns);

// The one-day explanation of a visible bar: its buy text and its sell text, each on
// its own line, or the empty text when the day has neither; nothing (nullopt) for
// an index that is no visible bar.
std::optional<QString> ExplainBSPoint(const SignalSource& source, int bar);
std::optional<QString> ExplainBSPointWithK(const SignalSource& source, int bar, const PatternReader& patterns);
