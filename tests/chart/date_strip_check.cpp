#include "tests/chart/date_strip_check.h"

#include "chart/canvas.h"
#include "chart/chart_drawing.h"
#include "state/tfm098.h"

#include <QRect>
#include <vector>

namespace {

QString periodOf(const QString& date, bool months)
{
    return months ? date.left(4) + QLatin1Char('/') + Tfm098::MonthOfDate(date) : date.left(4);
}

// The pixels in which two pictures of one size differ.
QRect differing(const QImage& a, const Canvas& b)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

bool sameIn(const QImage& a, const Canvas& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != b.pixel(x, y)) return false;
    return true;
}

}  // namespace

QString dateStripFault(const QImage& strip, const StkDataList& bars, bool months, const ChartSlice& chart)
{
    ChartDrawing draw(chart);
    Canvas ground(strip.width(), strip.height());
    draw.FillPaneBackground(ground);
    const Canvas::Color color = months ? 0xFF0000 : 0x0000FF;
    std::vector<QRect> shown;
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
        const QString period = periodOf(bars[static_cast<std::size_t>(i)].Date, months);
        if (i > 0 && periodOf(bars[static_cast<std::size_t>(i - 1)].Date, months) == period) continue;
        const int left = pixelOf(bars[static_cast<std::size_t>(i)].X);
        Canvas alone = ground;
        draw.drawDateLabel(alone, left, period, color);
        const QRect cell = differing(alone.image(), ground);
        if (cell.isEmpty() || !sameIn(strip, alone, cell)) continue;
        for (const StkData::tStkData& under : bars) {
            const int x = pixelOf(under.X);
            if (x >= cell.left() && x <= cell.right() && under.Date.left(4) != period.left(4))
                return QStringLiteral("the label %1 at x %2 to %3 stands over the bar of %4 at x %5")
                    .arg(period)
                    .arg(cell.left())
                    .arg(cell.right())
                    .arg(under.Date)
                    .arg(x);
        }
        shown.push_back(cell);
    }
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            if ((strip.pixel(x, y) & 0xFFFFFFu) == ground.pixel(x, y)) continue;
            bool inLabel = false;
            for (const QRect& cell : shown) inLabel = inLabel || cell.contains(x, y);
            if (!inLabel)
                return QStringLiteral("a mark at (%1, %2) that is no label of the bars under it").arg(x).arg(y);
        }
    return {};
}
