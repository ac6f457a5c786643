/*
 * Checks a date strip by redrawing each candidate label alone on a freshly filled pane background
 * and comparing pixels. A label counts as shown at a column only when the strip matches that lone
 * drawing exactly inside the label's cell. dateStripFault tries the first bar of each period and
 * then rejects any other mark. stripLabels tries every period at every pixel column.
 */
#include "tests/chart/date_strip_check.h"

#include "chart/canvas.h"
#include "chart/chart_drawing.h"
#include "state/tfm098.h"

#include <QRect>
#include <vector>

namespace {

QString periodOf(const QString& date, bool months)
{
    // The year is the date's first four characters. With months, the month from
    // Tfm098::MonthOfDate is appended after a slash, so two dates of one year but different months
    // give different periods only when months is set.
    return months ? date.left(4) + QLatin1Char('/') + Tfm098::MonthOfDate(date) : date.left(4);
}

// The pixels in which two pictures of one size differ.
QRect differing(const QImage& a, const Canvas& b)
{
    // The alpha byte of each QImage pixel is masked off before comparing. The result is the
    // bounding rectangle of all differing pixels, and it is empty when the pictures match; b must
    // be at least a's size.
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

Canvas::Color labelColor(bool months) { return months ? 0xFF0000 : 0x0000FF; }

// The cell of `text` drawn alone on `ground` with its left edge at x, when the strip
// shows exactly that there; an empty cell when it does not.
QRect shownLabel(const QImage& strip, ChartDrawing& draw, const Canvas& ground, int x, const QString& text, bool months)
{
    // Drawing on a copy keeps ground blank for the next label. A label drawn only in the
    // background colour changes no pixel, so it yields no cell.
    Canvas alone = ground;
    draw.drawDateLabel(alone, x, text, labelColor(months));
    const QRect cell = differing(alone.image(), ground);
    return !cell.isEmpty() && sameIn(strip, alone, cell) ? cell : QRect();
}

}  // namespace

QString dateStripFault(const QImage& strip, const StkDataList& bars, bool months, const ChartSlice& chart)
{
    ChartDrawing draw(chart);
    Canvas ground(strip.width(), strip.height());
    draw.FillPaneBackground(ground);
    std::vector<QRect> shown;
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
        const QString period = periodOf(bars[static_cast<std::size_t>(i)].Date, months);
        // Only the first bar of a run of equal periods is tried; for example, a year of bars with
        // months false gives a single attempt, at the first bar.
        if (i > 0 && periodOf(bars[static_cast<std::size_t>(i - 1)].Date, months) == period) continue;
        const QRect cell =
            shownLabel(strip, draw, ground, pixelOf(bars[static_cast<std::size_t>(i)].X), period, months);
        if (cell.isEmpty()) continue;
        for (const StkData::tStkData& under : bars) {
            const int x = pixelOf(under.X);
            // Only the year part is compared, so with months a label may overlap bars of other
            // months of its year.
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
            // A changed pixel outside every shown cell fails, and that includes a label drawn at a
            // bar that does not start its period, since such labels never enter shown.
            if ((strip.pixel(x, y) & 0xFFFFFFu) == ground.pixel(x, y)) continue;
            bool inLabel = false;
            for (const QRect& cell : shown) inLabel = inLabel || cell.contains(x, y);
            if (!inLabel)
                return QStringLiteral("a mark at (%1, %2) that is no label of the bars under it").arg(x).arg(y);
        }
    return {};
}

QStringList stripLabels(const QImage& strip, const StkDataList& bars, bool months, const ChartSlice& chart)
{
    ChartDrawing draw(chart);
    Canvas ground(strip.width(), strip.height());
    draw.FillPaneBackground(ground);
    QStringList periods;
    for (const StkData::tStkData& bar : bars)
        if (!periods.contains(periodOf(bar.Date, months))) periods.push_back(periodOf(bar.Date, months));
    QStringList found;
    for (std::size_t i = 0; i < bars.size();) {
        const int left = pixelOf(bars[i].X);
        std::size_t next = i;  // past the bars that share this column, narrower than a pixel
        while (next < bars.size() && pixelOf(bars[next].X) == left) ++next;
        for (const QString& period : periods) {
            // A label that would run past the right edge is skipped before drawing. Each period is
            // tried at every column, so one period can be reported several times.
            if (left + ground.textWidth(period) > strip.width() ||
                shownLabel(strip, draw, ground, left, period, months).isEmpty())
                continue;
            std::size_t at = i;  // the column's bar of the label's period, if it has one
            for (std::size_t k = i; k < next; ++k)
                if (periodOf(bars[k].Date, months) == period) {
                    at = k;
                    break;
                }
            found.push_back(period + QLatin1Char('@') + bars[at].Date);
        }
        i = next;
    }
    return found;
}
