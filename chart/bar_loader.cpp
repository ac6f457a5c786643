#include "chart/bar_loader.h"

#include "chart/chart_drawing.h"
#include "chart/chart_view.h"
#include "indicators/period_bars.h"
#include "indicators/quote_table.h"
#include "state/tfm098.h"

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

// The visible bars listed in the view with their slots, drawn as candles and
// labelled on the date strip: the first visible bar of each new month (or year),
// unless its label would run into the one before it. The first visible bar is
// labelled even in a month's last days, and the next month may start a few bars on.
void placeBars(ChartView& view, ChartDrawing& draw, const std::vector<LoadedBar>& bars, LabelKind labels)
{
    view.Bars.clear();
    view.FirstVisibleRow = 0;
    const auto& scale = draw.scale();
    const bool monthly = labels == LabelKind::Month;
    int lastKey = 0;
    int labelEnd = 0;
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
        const QString& date = loaded.LabelDate;
        if (date.isEmpty()) continue;
        const int year = date.left(4).toInt();
        const QString month = Tfm098::MonthOfDate(date);
        const int key = monthly ? year * 100 + month.toInt() : year;
        const int labelLeft = pixelOf(view.Bars.back().X);
        if (key > lastKey && labelLeft >= labelEnd) {
            const QString text = monthly ? date.left(4) + QLatin1Char('/') + month : date.left(4);
            draw.drawDateLabel(view.Image1, labelLeft, text, monthly ? kMonthLabelColor : kYearLabelColor);
            labelEnd = labelLeft + view.Image1.textWidth(text) + kLabelGap;
        }
        lastKey = key;
    }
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
