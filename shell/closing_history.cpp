/*
 * Turns stored days into the history grid's rows. The daily view rounds each day's prices to two
 * decimals and drops days with a zero price or a volume shown as 0. The period view takes the
 * charts' merged bars. Both pass through append, which formats the prices and measures each change
 * against the previous row's close.
 */
#include "shell/closing_history.h"

#include "indicators/close_change.h"
#include "platform/number_text.h"

namespace {

struct Bar {
    QString date;
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
};

QString price(double value) { return numtext::formatFixed(value, 2); }

// Appends a row and returns its close, which the next row's change measures against.
void append(std::vector<HistoryRow>& rows, const Bar& bar, const QString& volume, double previousClose)
{
    const QString change = rows.empty() ? QString() : closeChangeText(previousClose, bar.close);
    rows.push_back({bar.date, price(bar.open), price(bar.close), price(bar.high), price(bar.low), change, volume});
}

Bar rounded(const StockDay& day)
{
    return {day.Date, numtext::roundTo(day.Open, 2), numtext::roundTo(day.Close, 2), numtext::roundTo(day.High, 2),
            numtext::roundTo(day.Low, 2)};
}

// Tested after rounding, so a price such as 0.004 counts as zero.
bool anyZeroPrice(const Bar& bar) { return bar.open == 0 || bar.close == 0 || bar.high == 0 || bar.low == 0; }

std::vector<HistoryRow> daily(const std::vector<StockDay>& days)
{
    std::vector<HistoryRow> rows;
    double previousClose = 0;
    for (const StockDay& day : days) {
        const Bar bar = rounded(day);
        const QString volume = numtext::formatFixed(day.Volume, 0);
        // A skipped day leaves previousClose as it was: with closes 10.00, 0.00 and 11.00, the
        // 11.00 row measures its change against 10.00. The volume is tested as its shown text, so
        // any volume whose text is "0" is dropped.
        if (anyZeroPrice(bar) || volume == QLatin1String("0")) continue;
        append(rows, bar, volume, previousClose);
        previousClose = bar.close;
    }
    return rows;
}

std::vector<HistoryRow> periods(const std::vector<StockDay>& days)
{
    std::vector<HistoryRow> rows;
    double previousClose = 0;
    // Either period: only the check for a zero period number depends on it.
    for (const PeriodBar& p : mergePeriods(chartableDays(days, PeriodKind::Weekly))) {
        const StockDay& b = p.Bar;
        // Merged bars are appended as they come, without rounding here; price formats each of them
        // to two decimals.
        append(rows, {b.Date, b.Open, b.Close, b.High, b.Low}, numtext::formatFixed(b.Volume, 0), previousClose);
        previousClose = b.Close;
    }
    return rows;
}

}  // namespace

std::vector<HistoryRow> buildHistory(const std::vector<StockDay>& days, HistoryView view)
{
    return view == HistoryView::Daily ? daily(days) : periods(days);
}
