#include "bar_loader.h"

#include "chart_drawing.h"
#include "chart_view.h"
#include "date_text.h"
#include "quote_table.h"
#include "stock_days.h"
#include "tfm098.h"

namespace {

enum class LabelKind { Month, Year };

constexpr Canvas::Color kMonthLabelColor = 0xFF0000;
constexpr Canvas::Color kYearLabelColor = 0x0000FF;

// Writes bars into the quote table and the view, one after the other.
class BarSink {
public:
    BarSink(ChartView& view, ChartDrawing& draw, QuoteTable& table, LabelKind labels)
        : view_(view), draw_(draw), table_(table), labels_(labels), viewStart_(datetext::format(view.ViewStart))
    {
        view_.Bars.clear();
        view_.FirstVisibleRow = 0;
    }

    // Date texts are zero-padded "yyyy/mm/dd", so they order as dates.
    bool visibleFrom(const QString& date) const { return date >= viewStart_; }

    // One bar; a visible bar is also listed and drawn, and labelled by
    // `labelDate` unless that is empty.
    void add(const StockDay& bar, bool visible, const QString& labelDate)
    {
        ++row_;
        table_.AddQuoteRow(row_, bar.Date, bar.Open, bar.Close, bar.High, bar.Low, bar.Volume);
        if (!visible) return;
        const auto& scale = draw_.scale();
        const int i = static_cast<int>(view_.Bars.size());
        const double left = i * scale.BarStep;
        view_.Bars.push_back({view_.Code, bar.Date, left + scale.Margin, bar.Open, bar.Close, bar.High, bar.Low,
                              bar.Volume, row_});
        draw_.PlotCandle(view_.PaintBox1, left, bar.Open, bar.Close, bar.High, bar.Low, bar.Volume);
        if (i == 0) view_.FirstVisibleRow = row_;
        if (!labelDate.isEmpty()) label(view_.Bars.back().X, labelDate);
    }

    void finish()
    {
        view_.BarWidth = draw_.scale().BarStep;
        // No accepted day: the table must not go on holding another stock's rows.
        if (row_ == 0) table_.grid().setMaxRows(0);
    }

private:
    // The first visible bar of each new month (or year) is labelled, unless its
    // label would run into the one before it: the first visible bar is labelled
    // even in a month's last days, and the next month may start a few bars on.
    void label(double x, const QString& date)
    {
        const int year = date.left(4).toInt();
        const QString month = Tfm098::MonthOfDate(date);
        const int key = labels_ == LabelKind::Month ? year * 100 + month.toInt() : year;
        const int left = pixelOf(x);
        if (key > lastKey_ && left >= labelEnd_) {
            const bool monthly = labels_ == LabelKind::Month;
            const QString text = monthly ? date.left(4) + QLatin1Char('/') + month : date.left(4);
            view_.Image1.setFontColor(monthly ? kMonthLabelColor : kYearLabelColor);
            view_.Image1.textOut(left, 5, text);
            labelEnd_ = left + Canvas::textWidth(text) + kLabelGap;
        }
        lastKey_ = key;
    }

    static constexpr int kLabelGap = 4;  // pixels kept clear between two labels

    ChartView& view_;
    ChartDrawing& draw_;
    QuoteTable& table_;
    LabelKind labels_;
    QString viewStart_;
    int row_ = 0;
    int lastKey_ = 0;
    int labelEnd_ = 0;  // the first pixel free of the last label
};

// Merges runs of days with the same week or month number into one bar each. A
// finished bar is visible when the day that starts the next period is on or after
// ViewStart, and takes its label from that day; the last, still open bar is
// always visible and has no label.
void loadPeriodBars(ChartView& view, Query& query, ChartDrawing& draw, QuoteTable& table, PeriodColumn period,
                    LabelKind labels)
{
    const auto days = ReadStockDays(query, view.Code, view.LoadStart, view.ViewEnd, period);
    BarSink sink(view, draw, table, labels);
    StockDay pending;
    double volumeSum = 0;
    int dayCount = 0;
    for (const StockDay& day : days) {
        if (dayCount > 0 && day.Period != pending.Period) {
            pending.Volume = volumeSum / dayCount;
            const bool visible = sink.visibleFrom(day.Date);
            sink.add(pending, visible, day.Date);
            dayCount = 0;
        }
        if (dayCount == 0) {
            pending = day;
            volumeSum = 0;
        }
        pending.Date = day.Date;
        pending.Close = day.Close;
        pending.High = std::max(pending.High, day.High);
        pending.Low = std::min(pending.Low, day.Low);
        volumeSum += day.Volume;
        ++dayCount;
    }
    if (dayCount > 0) {
        pending.Volume = volumeSum / dayCount;
        sink.add(pending, true, QString());
    }
    sink.finish();
}

}  // namespace

void LoadDailyBars(ChartView& view, Query& query, ChartDrawing& draw, QuoteTable& table)
{
    const auto days = ReadStockDays(query, view.Code, view.LoadStart, view.ViewEnd, PeriodColumn::None);
    BarSink sink(view, draw, table, view.SpanPosition <= 8 ? LabelKind::Month : LabelKind::Year);
    for (const StockDay& day : days) {
        const bool visible = sink.visibleFrom(day.Date);
        sink.add(day, visible, day.Date);
    }
    sink.finish();
}

void LoadWeeklyBars(ChartView& view, Query& query, ChartDrawing& draw, QuoteTable& table)
{
    loadPeriodBars(view, query, draw, table, PeriodColumn::Week,
                   view.SpanPosition == 0 ? LabelKind::Month : LabelKind::Year);
}

void LoadMonthlyBars(ChartView& view, Query& query, ChartDrawing& draw, QuoteTable& table)
{
    loadPeriodBars(view, query, draw, table, PeriodColumn::Month, LabelKind::Year);
}
