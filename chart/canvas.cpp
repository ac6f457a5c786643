/*
 * Implements Canvas over an RGB32 QImage. Pen, brush, font and dash phase are plain members that
 * the drawing calls read. Lines are stepped pixel by pixel, and solid horizontal lines are filled
 * as spans. Every pixel the pen or brush sets goes through penPlot or fillSpan, which copy or XOR
 * according to the pen mode. Text and pasted pictures go through QPainter. generation_ is raised
 * when the whole picture is replaced.
 */
#include "chart/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// The patterns of the platform's pens: lengths of alternating on and off runs.
struct PenPattern {
    // period is the sum of the runs: for dash-dot-dot, 9 + 3 + 3 + 3 + 3 + 3 = 24.
    int runs[6];
    int count;
    int period;
};
constexpr PenPattern kDotted{{3, 3}, 2, 6};
constexpr PenPattern kDashed{{18, 6}, 2, 24};
constexpr PenPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};

const PenPattern* patternOf(Canvas::PenStyle style)
{
    switch (style) {
    case Canvas::PenStyle::Dotted: return &kDotted;
    case Canvas::PenStyle::Dash: return &kDashed;
    case Canvas::PenStyle::DashDotDot: return &kDashDotDot;
    case Canvas::PenStyle::Solid: break;
    }
    return nullptr;
}

// Bits above the 24 colour bits are dropped and alpha is forced opaque.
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
    // Points to pixels at 96 dpi, rounded to nearest: 10 pt gives (960 + 36) / 72 = 13. The size
    // is never below 1.
    f.setPixelSize(std::max(1, (pointSize * 96 + 36) / 72));
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

Canvas::State Canvas::state() const
{
    return {penColor_, penStyle_, penMode_, brushColor_, brushStyle_, fontColor_, font_, dashPhase_};
}

void Canvas::restore(const State& state)
{
    // setPen resets the dash phase when the style changes, so the saved phase is put back only
    // after it.
    setPen(state.penColor, state.penStyle);
    penMode_ = state.penMode;
    setBrush(state.brushColor, state.brushStyle);
    fontColor_ = state.fontColor;
    font_ = state.font;
    dashPhase_ = state.dashPhase;
}

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int width, int height)
{
    // Negative sizes become 0, and the new picture is filled with the brush colour.
    image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image_.fill(toRgb(brushColor_));
    ++generation_;
}

Canvas::Color Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.pixel(x, y) & 0xFFFFFFu;
}

void Canvas::setPen(Color color, PenStyle style)
{
    penColor_ = color;
    // The same style keeps its phase, so a pattern runs on from one line to the next.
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
    if (penMode_ == PenMode::Xor) {
        // Only the colour bits are XORed, which keeps alpha at 0xFF.
        for (QRgb* p = row + x1; p <= row + x2; ++p) *p ^= color & 0xFFFFFFu;
        return;
    }
    std::fill(row + x1, row + x2 + 1, toRgb(color));
}

void Canvas::penPlot(int x, int y)
{
    if (penMode_ == PenMode::Xor) {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return;
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] ^= penColor_ & 0xFFFFFFu;
        return;
    }
    plot(x, y, penColor_);
}

bool Canvas::penOnAtPhase() const
{
    const PenPattern* pattern = patternOf(penStyle_);
    if (!pattern) return true;
    int start = 0;
    for (int i = 0; i < pattern->count; ++i) {
        start += pattern->runs[i];
        // Even-numbered runs are on. For dotted at phase 4: 4 < 3 fails, 4 < 6 holds at run 1, so
        // the pen is off.
        if (dashPhase_ < start) return i % 2 == 0;
    }
    return false;
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    const int right = x2 - 1;
    const int bottom = y2 - 1;
    if (brushStyle_ == BrushStyle::Solid) {
        // A solid copy-mode fill covering the whole image counts as a replaced picture.
        if (penMode_ == PenMode::Copy && x1 <= 0 && y1 <= 0 && x2 >= width() && y2 >= height()) ++generation_;
        // The fill covers only the inside, columns x1+1..right-1 and rows y1+1..bottom-1; the
        // outline is drawn separately.
        for (int y = std::max(y1 + 1, 0); y < bottom && y < height(); ++y) fillSpan(x1 + 1, right - 1, y, brushColor_);
    }
    // The outline is one closed figure: each side ends where the next begins.
    line(x1, y1, right, y1);
    line(right, y1, right, bottom);
    line(right, bottom, x1, bottom);
    line(x1, bottom, x1, y1);
    // For a 1×1 rectangle all four sides are empty lines, so its one pixel is plotted here.
    if (x1 == right && y1 == bottom)
        penPlot(x1, y1);
    else if (x1 == right || y1 == bottom)
        penPlot(right, bottom);
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    const PenPattern* pattern = patternOf(penStyle_);
    // A solid horizontal line is drawn as one span without the end pixel: left to right it covers
    // x1..x2-1, right to left x2+1..x1.
    if (!pattern && y1 == y2) {
        if (x1 == x2) return;
        if (x1 < x2)
            fillSpan(x1, x2 - 1, y1, penColor_);
        else
            fillSpan(x2 + 1, x1, y1, penColor_);
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    int x = x1;
    int y = y1;
    // Bresenham stepping; the loop exits on reaching (x2, y2), so the end pixel is never plotted.
    while (x != x2 || y != y2) {
        if (penOnAtPhase()) penPlot(x, y);
        // The phase advances on every step, including off pixels, and stays where it ends for the
        // next line.
        if (pattern) dashPhase_ = (dashPhase_ + 1) % pattern->period;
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

int Canvas::textWidth(const QString& text) const { return QFontMetrics(font_).horizontalAdvance(text); }

int Canvas::lineHeight() const { return QFontMetrics(font_).height(); }

QRect Canvas::textCell(const QString& text) const
{
    const QFontMetrics metrics(font_);
    const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
    // boundingRect is relative to the baseline, so it is moved down by the ascent before joining
    // the advance-by-height cell. Empty text gives only the zero-width cell.
    return text.isEmpty() ? cell : cell | metrics.boundingRect(text).translated(0, metrics.ascent());
}

void Canvas::paste(int x, int y, const QImage& picture)
{
    QPainter painter(&image_);
    // Source mode copies the picture's pixels without blending them onto the canvas.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, picture);
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty() || image_.isNull()) return;
    const QFontMetrics metrics(font_);
    QPainter painter(&image_);
    if (brushStyle_ == BrushStyle::Solid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                         QColor::fromRgb(toRgb(brushColor_)));
    painter.setFont(font_);
    painter.setPen(QColor::fromRgb(toRgb(fontColor_)));
    // drawText places the baseline, so the ascent is added to put the text's top at y.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}
