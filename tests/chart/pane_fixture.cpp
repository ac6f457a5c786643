/*
 * Sets up a pane bench with one colour scheme and the chart margin, fills its table with quote
 * rows or text columns, and hands out a PaneSource over them; the two counters then read the drawn
 * result back pixel by pixel.
 */
#include "tests/chart/pane_fixture.h"

#include "chart/chart_view.h"
#include "chart/price_scale.h"

PaneBench::PaneBench()
{
    // Scheme "2" is used, and bars are kept the kChartMargin away from the pane's edges.
    shared.ChartColors = *chartColorsForScheme(QStringLiteral("2"), 0xF0F0F0, 0xFFFFE1);
    shared.PaneScale.Margin = kChartMargin;
}

void PaneBench::loadCloses(const std::vector<double>& closes, bool closeAtLow)
{
    for (std::size_t i = 0; i < closes.size(); ++i) {
        const double c = closes[i];
        // Rows get consecutive January 2002 dates; with closeAtLow, the bars span c to c+2,
        // otherwise c−1 to c+1.
        table.AddQuoteRow(static_cast<int>(i) + 1, QStringLiteral("2002/01/%1").arg(i + 1, 2, 10, QLatin1Char('0')), c,
                          c, closeAtLow ? c + 2 : c + 1, closeAtLow ? c : c - 1, 1000);
    }
}

void PaneBench::setColumn(int column, const std::vector<const char*>& texts)
{
    // The grid only ever grows here, to as many rows as there are texts.
    if (table.lastRow() < static_cast<int>(texts.size())) table.grid().setMaxRows(static_cast<int>(texts.size()));
    int row = 1;
    for (const char* t : texts) table.grid().setCell(column, row++, QString::fromUtf8(t));
}

PaneSource PaneBench::source(int firstVisibleRow, double barWidth)
{
    // The bar width goes into the shared scale as well, so that the slice and the source agree.
    shared.PaneScale.BarStep = barWidth;
    return PaneSource{table, shared.chartSlice(), firstVisibleRow, barWidth, periods, colors};
}

// Counts pixels of exactly this colour, down one column or across one row.
int countInColumn(const Canvas& image, int x, Canvas::Color color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == color;
    return n;
}

int countInRow(const Canvas& image, int y, Canvas::Color color)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
    return n;
}
