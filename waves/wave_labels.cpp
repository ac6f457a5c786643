/*
 * Places wave labels on the price chart clear of the scale's labels and of labels already written.
 * The constructor finds the first column right of every scale label. write turns the row into a
 * pixel, measures the text, asks place for a cell and draws there. It records everything, so that
 * writeAgain can repeat the labels and cells can report them. Earlier labels push later ones, so
 * the order of write calls decides which labels move.
 */
#include "waves/wave_labels.h"

#include "chart/mark_layout.h"
#include "chart/mark_space.h"

#include <algorithm>
#include <utility>

WaveLabels::WaveLabels(std::vector<QRect> scaleLabels) : scaleLabels_(std::move(scaleLabels))
{
    // Each scale label moves the free column to its right edge plus one plus kLabelGap. With no
    // scale labels it stays 0.
    for (const QRect& l : scaleLabels_) firstFreeColumn_ = std::max(firstFreeColumn_, l.right() + 1 + kLabelGap);
}

QRect WaveLabels::place(const Canvas& image, int left, int row, QSize size) const
{
    const QRect chart = MarkSpace::chartOf(image);
    // Rebuilt on each call, so every label written so far is avoided as well.
    std::vector<QRect> taken = scaleLabels_;
    for (const Written& w : written_) taken.push_back(w.cell);
    left = std::max({left, firstFreeColumn_, chart.left()});
    const QRect under(QPoint(left, row + 1), size);
    const QRect over(QPoint(left, row - size.height()), size);
    // Tries under the line first, then over it. A candidate that leaves the chart vertically is
    // skipped, and one slid past the right edge is rejected.
    for (const QRect& wanted : {under, over}) {
        if (wanted.top() < chart.top() || wanted.bottom() > chart.bottom()) continue;
        const QRect cell = slidePast(wanted, taken);
        if (cell.right() <= chart.right()) return cell;
    }
    // No room beside the line anywhere along it: at the chart's right edge, on it.
    const int top = under.bottom() <= chart.bottom() ? under.top() : over.top();
    // Right-aligned at the chart's edge. The clamps put a label wider or taller than the chart at
    // the chart's left or top.
    return {QPoint(std::max(chart.right() + 1 - size.width(), chart.left()),
                   std::clamp(top, chart.top(), std::max(chart.bottom() + 1 - size.height(), chart.top()))),
            size};
}

QRect WaveLabels::write(Canvas& image, const ChartDrawing& draw, double x, double row, const QString& text,
                        Canvas::Color color)
{
    const int line = pixelOf(row);
    // A row off the picture gives an empty QRect and records nothing.
    if (line < 0 || line >= image.height()) return {};
    const QSize size(image.textWidth(text), image.lineHeight());
    const QRect cell = place(image, pixelOf(x), line, size);
    draw.label(image, cell.left(), cell.top(), text, color);
    // The font is kept because writeAgain may run while the canvas has another font.
    written_.push_back({cell, text, image.font(), color});
    return cell;
}

void WaveLabels::writeAgain(Canvas& image, const ChartDrawing& draw) const
{
    const Canvas::StateSaver saver(image);
    for (const Written& w : written_) {
        image.setFont(w.font);
        draw.label(image, w.cell.left(), w.cell.top(), w.text, w.color);
    }
}

std::vector<QRect> WaveLabels::cells() const
{
    std::vector<QRect> cells;
    for (const Written& w : written_) cells.push_back(w.cell);
    return cells;
}
