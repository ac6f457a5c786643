#pragma once

class ChartDrawing;
class Query;
class QuoteTable;
struct ChartView;

// Load the view's stock from LoadStart to ViewEnd as daily, weekly or monthly
// bars. Every bar becomes the next quote-table row, so the indicators see the
// warm-up history; the bars from ViewStart on are the visible ones: they go into
// the view's bar list with their pixel position, their candles onto PaintBox1 and
// their date labels onto Image1. They read the bar step and margin of the shared
// scale, so the price scale is set first. A load that accepts no day leaves the
// quote table empty rather than holding an earlier stock's rows.
void LoadDailyBars(ChartView& view, Query& query, ChartDrawing& draw, QuoteTable& table);
void LoadWeeklyBars(ChartView& view, Query& query, ChartDrawing& draw, QuoteTable& table);
void LoadMonthlyBars(ChartView& view, Query& query, ChartDrawing& draw, QuoteTable& table);
