#pragma once

class ChartDrawing;
class Database;
class QuoteTable;
struct ChartView;

// Load the view's stock from LoadStart to ViewEnd as daily, weekly or monthly
// bars: the bars are read (period_bars.h), filled into the quote table as the
// view's rows, so the indicators see the warm-up history, and the bars from
// ViewStart on are placed: they go into the view's bar list with their pixel
// position, their candles onto PaintBox1 and their date labels onto Image1.
// They read the bar step and margin of the shared scale, so the price scale is
// set first. A load that accepts no day leaves the quote table empty rather than
// holding an earlier stock's rows; a stock that cannot be read throws DbError.
void LoadDailyBars(ChartView& view, Database& db, ChartDrawing& draw, QuoteTable& table);
void LoadWeeklyBars(ChartView& view, Database& db, ChartDrawing& draw, QuoteTable& table);
void LoadMonthlyBars(ChartView& view, Database& db, ChartDrawing& draw, QuoteTable& table);
