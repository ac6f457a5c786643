#pragma once

#include "indicators/buy_sell_zones.h"
#include "indicators/period_bars.h"
#include "indicators/quote_table.h"
#include "signals/buy_sell_points.h"
#include "store/period_kind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Database;
class TextGrid;
struct IndicatorPeriods;

// The stock scan: the buy and sell analysis run over every stock of a category,
// each stock loaded and computed without drawing anything.

// What one run of the scan asks for.
struct ScanChoice {
    PeriodKind Kind = PeriodKind::Daily;
    int DaySpanStep = 30;  // calendar days a daily scan examines
    IndicatorChoice Indicators;
    bool WithPatterns = true;  // reasons count only where a reversal candle pattern confirms them
};

// What the scan works in: the worksheet, the signal table and the zone records
// it fills for each stock (the window's are the program's shared ones), the
// owner mark its worksheet rows carry and the periods of the indicators.
struct ScanWorkspace {
    Database& db;
    QuoteTable& table;
    QuoteTable::Owner owner;
    TextGrid& signalGrid;
    BuySellZones& zones;
    const IndicatorPeriods& periods;
};

// The first day of a stock's scan range, which ends at its last usable day: the
// span before it for daily bars, 150 days for weekly and 900 for monthly ones
// (thirty steps of 5 and of 30 days), whatever the span.
QDate scanRangeStart(PeriodKind kind, int daySpanStep, const QDate& lastDay);

// One stock of the scan.
struct [[nodiscard]] StockScan {
    bool HasDays = false;         // the stock has a stored day whose open and close are above 0
    int ScanBarCount = 0;         // stored days, or changes of week or month, in the scan range
    std::vector<BSPoint> Points;  // in bar order, a bar's buy point before its sell point
    int SkippedRows = 0;          // stored rows met that are no day (stock_days.h)
    QString Error;                // why the stock could not be read; empty when it was
};

// How the scan leaves a stock's worksheet.
enum class ScanSheet {
    Cells,  // as an analysis window of the stock fills it: every bar cell written
    // Only what the signals read: the bars held as the numbers their cells would
    // read as, the signal indicators computed from them (QuoteTable::startHeldBars).
    SignalsOnly,
};

// The stock's worksheet as the scan builds it: the stock read once (its last usable
// day, the count and the days of its range with the warm-up history before it), and
// when its range holds a bar, its bars into `bars` and the worksheet, with the signal
// indicators computed when a bar of the range can be charted. Gives what the reading
// found (no points, no error); a stock without bars in its range leaves the workspace
// as it was and `bars` empty. Throws DbError when the stock cannot be read.
StockScan fillScanWorksheet(ScanWorkspace& work, const QString& code, const ScanChoice& choice,
                            std::vector<LoadedBar>& bars, ScanSheet sheet = ScanSheet::Cells);

// Reads the stock once (its last usable day, the count and the days of its range
// with the warm-up history before it), fills what the signals read of the worksheet
// (ScanSheet::SignalsOnly), computes the indicators
// and evaluates the signals of the range with the workspace's zone limits, as
// numbers, and reads every bar of the range. A stock without usable days, or whose
// range holds no bar, gives no points and leaves the workspace as it was; the
// signal grid is left alone.
StockScan scanStock(ScanWorkspace& work, const QString& code, const ScanChoice& choice);

// Told of the scan's progress, stock by stock.
struct ScanHooks {
    std::function<void(const QString& item)> stockStarted;
    std::function<void(const QString& item, const StockScan& scan)> stockScanned;
};

enum class [[nodiscard]] ScanEnd{
    Finished,      // every stock scanned
    NoIndicator,   // no indicator ticked: no stock was read
    NoZoneTable,   // the zone limits' table is missing: no stock was read
    Failed,        // a stock could not be read: the scan stopped there
    ReadNotEnded,  // every stock was scanned, but the database's reading could not be ended
};

// A stock some of whose stored rows the scan skipped as no day.
struct SkippedRows {
    QString Item;
    int Rows = 0;
};

struct [[nodiscard]] ScanOutcome {
    ScanEnd End = ScanEnd::Finished;
    QString FailedItem;                // the stock item the scan stopped at; empty unless Failed
    QString Error;                     // why it stopped, or why the reading did not end
    QString ZoneProblem;               // stored zone rows refused for the whole scan (their defaults were used)
    std::vector<SkippedRows> Skipped;  // in scan order
};

// Scans the "code name" items in their order. The indicator check and the check of
// the zone limits run before the first stock, so an empty list finishes at once; the
// limits are read once for the whole scan. A stock that cannot be read is reported to
// stockScanned with its error and ends the scan. At the end the worksheet and the
// signal grid hold the last stock that had bars as its analysis leaves them, every
// bar cell of the worksheet written.
ScanOutcome scanCategory(ScanWorkspace& work, const QStringList& items, const ScanChoice& choice,
                         const ScanHooks& hooks = {});
