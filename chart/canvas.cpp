#include "canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// The platform's patterned pens: dotted three pixels on, three off; dashed
// eighteen on, six off.
constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;
constexpr int kDashOn = 18;
constexpr int kDashPeriod = 24;

QRgb toRgb(Canvas::Color c) { return 0xFF000000u | (c & 0xFFFFFFu); }

}  // namespace

// Small and without smoothing, so that digits keep hard edges on every background
// like the rest of the chart.
QFont Canvas::labelFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QFont Canvas::boldMingFont(int pointSize)
{
    QFont f(QStringLiteral("AR PL UMing TW"));
    f.setPixelSize(std::max(1, (pointSize * 96 + 36) / 72));
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

Canvas::State Canvas::state() const
{
    return {penColor_, penStyle_, brushColor_, brushStyle_, fontColor_, font_, dashPhase_};
}

void Canvas::restore(const State& state)
{
    setPen(state.penColor, state.penStyle);
    setBrush(state.brushColor, state.brushStyle);
    fontColor_ = state.fontColor;
    font_ = state.font;
    dashPhase_ = state.dashPhase;
}

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int width, int height)
{
    image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image_.fill(toRgb(brushColor_));
}

Canvas::Color Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.pixel(x, y) & 0xFFFFFFu;
}

void Canvas::setPen(Color color, PenStyle style)
{
    penColor_ = color;
    if (style != penStyle_) dashPhase_ = 0;
    penStyle_ = style;
}

void Canvas::setBrush(Color color, BrushStyle style)
{
    brushColor_ = color;
    brushStyle_ = style;
}

void Canvas::plot(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = toRgb(color);
}

void Canvas::fillSpan(int x1, int x2, int y, Color color)
{
    if (y < 0 || y >= height()) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width() - 1);
    if (x1 > x2) return;
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + x1, row + x2 + 1, toRgb(color));
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    const int right = x2 - 1;
    const int bottom = y2 - 1;
    if (brushStyle_ == BrushStyle::Solid)
        for (int y = std::max(y1 + 1, 0); y < bottom && y < height(); ++y) fillSpan(x1 + 1, right - 1, y, brushColor_);
    // The outline is one closed figure: each side ends where the next begins.
    line(x1, y1, right, y1);
    line(right, y1, right, bottom);
    line(right, bottom, x1, bottom);
    line(x1, bottom, x1, y1);
    if (x1 == right && y1 == bottom) plot(x1, y1, penColor_);
    else if (x1 == right || y1 == bottom) plot(right, bottom, penColor_);
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    const bool patterned = penStyle_ != PenStyle::Solid;
    const int on = penStyle_ == PenStyle::Dash ? kDashOn : kDotOn;
    const int period = penStyle_ == PenStyle::Dash ? kDashPeriod : kDotPeriod;
    if (!patterned && y1 == y2) {
        if (x1 == x2) return;
        if (x1 < x2) fillSpan(x1, x2 - 1, y1, penColor_);
        else fillSpan(x2 + 1, x1, y1, penColor_);
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        if (!patterned || dashPhase_ < on) plot(x, y, penColor_);
        if (patterned) dashPhase_ = (dashPhase_ + 1) % period;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

int Canvas::textWidth(const QString& text)
{
    return QFontMetrics(labelFont()).horizontalAdvance(text);
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty() || image_.isNull()) return;
    const QFontMetrics metrics(font_);
    QPainter painter(&image_);
    if (brushStyle_ == BrushStyle::Solid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor::fromRgb(toRgb(brushColor_)));
    painter.setFont(font_);
    painter.setPen(QColor::fromRgb(toRgb(fontColor_)));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}
