#pragma once

#include "chart/canvas.h"

#include <QWidget>

// A picture of the analysis window (price chart, date strip, sub-panes): it shows
// its back buffer, which keeps what was drawn on it until the next drawing.
class ChartImage : public QWidget {
    Q_OBJECT
public:
    ChartImage(const QString& name, Canvas& canvas, QWidget* parent = nullptr);

    Canvas& canvas() { return canvas_; }
    // Places the picture; a new size gives a new, empty back buffer.
    void place(const QRect& geometry);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Canvas& canvas_;
};
