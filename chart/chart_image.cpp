/*
 * Shows a Canvas as a widget, keeping its buffer the same size as the widget's geometry and
 * painting the buffer unscaled at the top-left corner.
 */
#include "chart/chart_image.h"

#include <QPainter>

ChartImage::ChartImage(const QString& name, Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas)
{
    setObjectName(name);
}

void ChartImage::place(const QRect& geometry)
{
    setGeometry(geometry);
    // Resizing only on a real size change keeps an unchanged buffer's drawing when the widget is
    // merely moved.
    if (canvas_.width() != geometry.width() || canvas_.height() != geometry.height())
        canvas_.resize(geometry.width(), geometry.height());
    update();
}

void ChartImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.image());
}
