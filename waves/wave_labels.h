#pragma once

#include "chart/canvas.h"
#include "chart/chart_drawing.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// The labels of one drawing of a wave on the price chart. Each stands whole inside
// the chart beside its own level line: right of the price scale's labels, just under
// its line (over it where there is no room under it), and slid right past every
// label it would cover, as close labels of a scale stand side by side.
class WaveLabels {
public:
    explicit WaveLabels(std::vector<QRect> scaleLabels);

    // Writes `text` in the canvas's font as the label of the line at `row`, wanting
    // its left edge at x, and gives its cell; a line off the picture gets no label.
    QRect write(Canvas& image, const ChartDrawing& draw, double x, double row, const QString& text,
                Canvas::Color color);
    // Every label written again where it stands, over the lines drawn since.
    void writeAgain(Canvas& image, const ChartDrawing& draw) const;
    // The cells of the labels written.
    std::vector<QRect> cells() const;

private:
    QRect place(const Canvas& image, int left, int row, QSize size) const;

    struct Written {
        QRect cell;
        QString text;
        QFont font;
        Canvas::Color color;
    };
    std::vector<QRect> scaleLabels_;
    int firstFreeColumn_ = 0;  // the first column right of the scale labels
    std::vector<Written> written_;
};
