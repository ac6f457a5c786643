#pragma once

class ChartDrawing;
class QuoteTable;
struct BarLoad;
struct ChartView;

// Places the bars of a load of the view's stock (period_bars.h), read from
// LoadStart to ViewEnd as the view's kind asks: they are filled into the quote
// table as the view's rows, so the indicators see the warm-up history, and the
// bars from ViewStart on go into the view's bar list with their pixel position,
// their candles onto PaintBox1 and their date labels onto Image1. They read the
// bar step and margin of the shared scale, so the price scale is set first. A
// load that accepts no day leaves the quote table empty rather than holding an
// earlier stock's rows.
void placeLoadedBars(ChartView& view, ChartDrawing& draw, QuoteTable& table, const BarLoad& loaded);
