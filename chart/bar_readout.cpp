/*
 * Turns a chart bar and its quote-table row into the texts the window shows for the bar under the
 * day line. barUnderX and barOnOrAfter find that bar, by pixel column or by date, in the view's
 * bar list. readBar formats the prices and moving averages, then asks paneReadout for each
 * sub-pane's captions and labels, using that pane kind's entry in paneKindInfo. holdsQuoteRows
 * compares the table's owner with the view, and highlightQuoteRow moves the quote grid to the
 * bar's row.
 */
#include "chart/bar_readout.h"

#include "chart/chart_view.h"
#include "chart/pane_kinds.h"
#include "chart/price_overlays.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "platform/date_text.h"
#include "platform/number_text.h"
#include "state/tfm098.h"

namespace {

QString fixed2(double v) { return numtext::formatFixed(v, 2); }

std::optional<PaneReadout> paneReadout(std::optional<PaneKind> kind, bool upper, const StkData::tStkData& bar,
                                       const QuoteTable& table, bool indexShow, const IndicatorPeriods& p,
                                       const SeriesColors& c)
{
    if (!kind) return std::nullopt;
    const PaneKindInfo& k = paneKindInfo(*kind);
    PaneReadout r;
    // Each caption comes from the kind's upper or lower text, filled in with the current indicator
    // periods.
    r.caption1 = (upper ? k.upperCaption1 : k.lowerCaption1).of(p);
    r.caption2 = (upper ? k.upperCaption2 : k.lowerCaption2).of(p);
    // A caption gets a background colour only when its series exists; otherwise it stays nullopt
    // and the caption keeps its own colours.
    if (k.first.exists()) r.caption1Back = c.*k.first.color;
    if (k.second.exists()) r.caption2Back = c.*k.second.color;
    // Fills a value label (when given) and the pane label at `slot`.
    const auto fill = [&](const PaneSeries& series, QString* valueLabel, int slot) {
        if (!series.exists()) return;
        const std::optional<double> v = table.value(series.column, bar.Row);
        // A missing table value clears the value text and leaves the pane label at `slot` as r
        // built it, so it stays empty and hidden.
        if (!v) {
            if (valueLabel) valueLabel->clear();
            return;
        }
        const QString text = numtext::formatFixed(*v, k.decimals);
        if (valueLabel) *valueLabel = text;
        const QString prefix = (upper ? series.upperPrefix : series.lowerPrefix).of(p);
        // With indexShow off, the value texts are still filled but all four labels stay hidden.
        if (indexShow) r.labels[static_cast<std::size_t>(slot)] = {prefix + text, true, c.*series.color};
    };
    fill(k.first, &r.value1, 0);
    fill(k.second, &r.value2, 1);
    // The volume's averages take the second, third and fourth labels.
    for (int i = 0; i < 3; ++i) fill(k.extra[static_cast<std::size_t>(i)], nullptr, i + 1);
    return r;
}

}  // namespace

// Linear scan over left edges. With X = 10, 20, 30: x = 15 gives 0, x = 35 gives 2, and x = 20 or
// x = 30 gives -1, because the comparisons are strict.
int barUnderX(const StkDataList& bars, int x)
{
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
        const double left = bars[static_cast<std::size_t>(i)].X;
        if (i == n - 1) return x > left ? i : -1;
        if (left < x && x < bars[static_cast<std::size_t>(i) + 1].X) return i;
    }
    return -1;
}

int barOnOrAfter(const StkDataList& bars, const QDate& date)
{
    if (bars.empty() || !date.isValid()) return -1;
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
        // Bars whose date does not parse are skipped rather than stopping the search.
        const QDate d = datetext::parse(bars[static_cast<std::size_t>(i)].Date);
        if (d.isValid() && d >= date) return i;
    }
    return n - 1;
}

std::optional<BarReadout> readBar(const StkData::tStkData& bar, const QuoteTable& table, const ReadoutChoice& choice,
                                  const IndicatorPeriods& periods, const SeriesColors& colors)
{
    // A zero volume hides the readout just as a zero price does.
    for (double v : {bar.Open, bar.Close, bar.High, bar.Low, bar.Volume})
        if (v < 0.001) return std::nullopt;
    BarReadout r;
    r.lbStkO = fixed2(bar.Open);
    r.lbStkC = fixed2(bar.Close);
    r.lbStkH = fixed2(bar.High);
    r.lbStkL = fixed2(bar.Low);
    r.lbStkDate = bar.Date;
    r.lbStkQ = fixed2(bar.Volume);
    r.lbStkName = choice.stockItem.trimmed();
    for (std::size_t i = 0; i < 6; ++i) {
        const std::optional<double> v = table.value(quotecol::PriceAverages[i], bar.Row);
        // An average shows only when the table has a value and its box is ticked; otherwise its
        // text is emptied.
        r.lbSpAv[i] = v && choice.averages[i] ? fixed2(*v) : QString();
    }
    const std::optional<double> sar = table.value(quotecol::SAR, bar.Row);
    r.lbSpSAR = sar && choice.sar ? fixed2(*sar) : QString();
    r.upper = paneReadout(choice.upperKind, true, bar, table, choice.indexShow, periods, colors);
    r.lower = paneReadout(choice.lowerKind, false, bar, table, choice.indexShow, periods, colors);
    return r;
}

void highlightQuoteRow(TextGrid& grid, int row)
{
    // Only the row moves; the grid's current column is kept before the row is painted.
    grid.setActiveCell(grid.activeCol(), row);
    Tfm098::HighlightGridRow(grid);
}

bool holdsQuoteRows(const ChartView& view, const QuoteTable& table) { return table.owner() == view.Owner; }
