#pragma once

#include "indicators/quote_table.h"
#include "platform/date_text.h"
#include "store/database.h"
#include "store/period_kind.h"
#include "store/stock_days.h"

#include <QDate>
#include <QString>
#include <optional>
#include <span>
#include <vector>

// The bars of one load of a security, before anything is drawn: the warm-up
// history from the load's start, then the bars from the view's start on.
struct LoadedBar {
    StockDay Bar;
    bool Visible = false;  // shown on the chart, not only warm-up
};

struct [[nodiscard]] BarLoad {
    std::vector<LoadedBar> Bars;
    QString Error;  // why the security could not be read (no table); empty when it was
    // What sizes the chart, over the days from viewStart on: the highest high and
    // the lowest low as stored of the days whose prices and volume are all other
    // than 0 (0 when there is none), and for weekly or monthly bars the changes of
    // period among the chartable days (periodChanges from viewStart).
    // ViewDays counts the stored days from viewStart on that have a high, whatever
    // their values: the slots of a daily chart.
    double Highest = 0;
    double Lowest = 0;
    int ViewPeriodChanges = 0;
    int ViewDays = 0;
};

// The daily, weekly or monthly bars of the chartable days from loadStart to
// viewEnd. A daily bar is visible from viewStart on. A finished week or month is
// visible when the day that starts the next one is on or after viewStart; the
// last, still open period is always visible.
BarLoad readBarsOfKind(Database& db, PeriodKind kind, const QString& code, const QDate& loadStart,
                       const QDate& viewStart, const QDate& viewEnd);

// The last load of a chart, kept with what it was read from: a redraw that asks
// for the same security, kind and range of a database in which nothing has been
// stored, deleted or dropped since gets it again without reading a day.
class KeptBarLoad {
public:
    // readBarsOfKind's load, kept or read anew.
    [[nodiscard]] const BarLoad& read(Database& db, PeriodKind kind, const QString& code, const QDate& loadStart,
                                      const QDate& viewStart, const QDate& viewEnd);

private:
    struct Request {
        PeriodKind Kind = PeriodKind::Daily;
        QString Code;
        QDate LoadStart;
        QDate ViewStart;
        QDate ViewEnd;
        bool operator==(const Request&) const = default;
    };
    Request request_;
    std::optional<DataStamp> stamp_;  // none while nothing is kept
    BarLoad load_;
};

// The bars of chartable days (rounded, in date order) as the weekly and monthly
// readers merge them or as the daily reader takes them, visible from viewStart on
// by the same rules, into `bars` (emptied first: a scan loading stock after stock
// keeps its room). The days may be moved from; their list keeps its room too.
void barsOfDays(PeriodKind kind, std::vector<StockDay>& days, const QDate& viewStart, std::vector<LoadedBar>& bars);

// The bars of the security `code` as the table's rows 1 to N, the table marked as
// `owner`'s. No bars leave the table empty rather than holding an earlier
// security's rows.
void fillQuoteTable(QuoteTable& table, const std::vector<LoadedBar>& bars, QuoteTable::Owner owner,
                    const QString& code);
// The same of daily bars whose dates are apart, dates[i] bar i's as stored: bars that
// carry no date text (a scan's warm-up) still fill their date cells.
void fillQuoteTable(QuoteTable& table, const std::vector<LoadedBar>& bars, std::span<const datetext::IsoDay> dates,
                    QuoteTable::Owner owner, const QString& code);
