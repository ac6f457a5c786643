#include "chart/bar_loader.h"

#include "chart/chart_drawing.h"
#include "chart/chart_view.h"
#include "indicators/period_bars.h"
#include "indicators/quote_table.h"
#include "state/tfm098.h"

#include <optional>

namespace {

enum class LabelKind { Month, Year };

constexpr Canvas::Color kMonthLabelColor = 0xFF0000;
constexpr Canvas::Color kYearLabelColor = 0x0000FF;

constexpr int kLabelGap = 4;  // pixels kept clear between two labels

// The widest spans (scroll positions) that still label months: a daily chart of up
// to nine steps of 30 days, a weekly one of up to three steps of 150 days, which is
// the span a query opens with; wider spans label years.
constexpr int kDailyMonthSpans = 8;
constexpr int kWeeklyMonthSpans = 2;

// A date label held until the next one is known, as two that would run into each
// other keep only one.
struct PendingLabel {
    int left = 0;
    QString text;
    int end = 0;              // where the next label may start
    bool opensStrip = false;  // the first visible bar's
    bool startsYear = false;
};

// The visible bars listed in the view with their slots, drawn as candles and
// labelled on the date strip: each bar that starts a month (or year) carries that
// period's label, the period being the one of the bar's own date (a week's or a
// month's last day, which the readout shows too). Of two labels that would run
// into each other, the first visible bar's gives way: the span may start that bar
// in its period's last days, and its label would then name the next period's
// bars, while the few bars before the next label read as earlier without one.
// Else a label that starts a year wins, so that no label names another year
// than the bars under it; else the earlier, so that a strip too narrow for its
// months still labels every other one.
void placeBars(ChartView& view, ChartDrawing& draw, const std::vector<LoadedBar>& bars, LabelKind labels)
{
    view.Bars.clear();
    view.FirstVisibleRow = 0;
    const auto& scale = draw.scale();
    const bool monthly = labels == LabelKind::Month;
    const Canvas::Color color = monthly ? kMonthLabelColor : kYearLabelColor;
    int lastKey = 0;
    std::optional<PendingLabel> pending;
    int row = 0;
    view.Marks.setGround(draw.colors().PaneBack);
    for (const LoadedBar& loaded : bars) {
        ++row;
        if (!loaded.Visible) continue;
        const StockDay& bar = loaded.Bar;
        const int i = static_cast<int>(view.Bars.size());
        const double left = i * scale.BarStep;
        view.Bars.push_back(
            {view.Code, bar.Date, left + scale.Margin, bar.Open, bar.Close, bar.High, bar.Low, bar.Volume, row});
        view.Marks.addCandle(view.PaintBox1,
                             draw.PlotCandle(view.PaintBox1, left, bar.Open, bar.Close, bar.High, bar.Low, bar.Volume));
        if (i == 0) view.FirstVisibleRow = row;
        const int year = bar.Date.left(4).toInt();
        const QString month = Tfm098::MonthOfDate(bar.Date);
        const int key = monthly ? year * 100 + month.toInt() : year;
        if (key > lastKey) {
            const int labelLeft = pixelOf(view.Bars.back().X);
            const QString text = monthly ? bar.Date.left(4) + QLatin1Char('/') + month : bar.Date.left(4);
            const PendingLabel label{labelLeft, text, labelLeft + view.Image1.textWidth(text) + kLabelGap, i == 0,
                                     year > (monthly ? lastKey / 100 : lastKey)};
            if (!pending || labelLeft >= pending->end) {
                if (pending) draw.drawDateLabel(view.Image1, pending->left, pending->text, color);
                pending = label;
            } else if (pending->opensStrip || (label.startsYear && !pending->startsYear)) {
                pending = label;
            }
        }
        lastKey = key;
    }
    if (pending) draw.drawDateLabel(view.Image1, pending->left, pending->text, color);
    view.BarWidth = scale.BarStep;
}

LabelKind labelsOf(const ChartView& view)
{
    switch (view.Kind) {
    case PeriodKind::Monthly: return LabelKind::Year;
    case PeriodKind::Weekly: return view.SpanPosition <= kWeeklyMonthSpans ? LabelKind::Month : LabelKind::Year;
    case PeriodKind::Daily: break;
    }
    return view.SpanPosition <= kDailyMonthSpans ? LabelKind::Month : LabelKind::Year;
}

}  // namespace

void placeLoadedBars(ChartView& view, ChartDrawing& draw, QuoteTable& table, const BarLoad& loaded)
{
    fillQuoteTable(table, loaded.Bars, view.Owner, view.Code);
    placeBars(view, draw, loaded.Bars, labelsOf(view));
}
