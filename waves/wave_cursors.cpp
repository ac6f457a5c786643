/*
 * Builds the 32-pixel wave cursors with QPainter; cursorOf returns them, or Qt's standard shapes
 * for the other kinds. waveCursor draws a cross-hair with a kind-specific mark through
 * drawOutlined. It writes the kind's initial at the top left, ringed in white by offset copies.
 * The four wave cursors are built on the first request for any of them and then reused.
 */
#include "waves/wave_cursors.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <functional>

namespace {

constexpr int kSize = 32;
// This is the hot spot and the cross-hair's centre. The lines run from 2 to 28 so that their rim
// stays inside the pixmap.
constexpr int kCentre = 15;

// A black figure with a white rim, readable on every chart scheme.
void drawOutlined(QPainter& p, const std::function<void(QPainter&)>& figure)
{
    // White at width 3 is drawn under black at width 1, leaving a one-pixel white rim on each
    // side.
    for (const auto& [color, width] : {std::pair{Qt::white, 3}, std::pair{Qt::black, 1}}) {
        p.setPen(QPen(color, width));
        p.setBrush(color);
        figure(p);
    }
}

QCursor waveCursor(ChartCursor kind)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // This figure runs twice, once per colour, so it must do nothing but draw.
    const auto mark = [kind](QPainter& q) {
        q.drawLine(kCentre, 2, kCentre, 28);
        q.drawLine(2, kCentre, 28, kCentre);
        switch (kind) {
        // The low bar spans rows 19 to 21, just under the horizontal line at 15. The high bar
        // spans rows 9 to 11, just over it.
        case ChartCursor::Low: q.drawRect(kCentre - 5, kCentre + 4, 10, 2); break;
        case ChartCursor::High: q.drawRect(kCentre - 5, kCentre - 6, 10, 2); break;
        // Rise is a small triangle pointing up in the top right corner, and Down is its mirror in
        // the bottom right.
        case ChartCursor::Rise: q.drawPolygon(QPolygon({QPoint(24, 3), QPoint(28, 9), QPoint(20, 9)})); break;
        case ChartCursor::Down: q.drawPolygon(QPolygon({QPoint(24, 28), QPoint(28, 22), QPoint(20, 22)})); break;
        case ChartCursor::Default:
        case ChartCursor::HandPoint:
        case ChartCursor::SizeAll: break;  // no wave cursor
        }
    };
    drawOutlined(p, mark);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // Left empty for the non-wave kinds, so no text is written for them.
    const char* initial = "";
    switch (kind) {
    case ChartCursor::Low: initial = "L"; break;
    case ChartCursor::High: initial = "H"; break;
    case ChartCursor::Rise: initial = "R"; break;
    case ChartCursor::Down: initial = "D"; break;
    case ChartCursor::Default:
    case ChartCursor::HandPoint:
    case ChartCursor::SizeAll: break;  // no wave cursor
    }
    p.setPen(Qt::white);
    // Nine white copies covering a 3-by-3 block around (3, 11) form the rim. The black text goes
    // on top of them.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) p.drawText(QPoint(3 + dx, 11 + dy), QString::fromLatin1(initial));
    p.setPen(Qt::black);
    p.drawText(QPoint(3, 11), QString::fromLatin1(initial));
    // The painter is ended before the pixmap is handed to QCursor.
    p.end();
    return QCursor(pixmap, kCentre, kCentre);
}

}  // namespace

QCursor cursorOf(ChartCursor cursor)
{
    switch (cursor) {
    case ChartCursor::Default: return QCursor(Qt::ArrowCursor);
    case ChartCursor::HandPoint: return QCursor(Qt::PointingHandCursor);
    case ChartCursor::SizeAll: return QCursor(Qt::SizeAllCursor);
    case ChartCursor::Low:
    case ChartCursor::High:
    case ChartCursor::Rise:
    case ChartCursor::Down: {
        // The index below subtracts Low, so the four wave cursors must be consecutive in
        // ChartCursor.
        static_assert(static_cast<int>(ChartCursor::Down) - static_cast<int>(ChartCursor::Low) == 3,
                      "the wave cursors lie together, Low to Down");
        // A function-local static, built on the first wave-cursor request and kept for the run.
        static const QCursor cursors[4] = {waveCursor(ChartCursor::Low), waveCursor(ChartCursor::High),
                                           waveCursor(ChartCursor::Rise), waveCursor(ChartCursor::Down)};
        return cursors[static_cast<int>(cursor) - static_cast<int>(ChartCursor::Low)];
    }
    }
    return QCursor(Qt::ArrowCursor);
}
