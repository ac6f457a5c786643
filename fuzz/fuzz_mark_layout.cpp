// The placement of text marks on the price chart, fed charts and rectangles of a
// screen's size and now and then of the layout raster's and past it, charts on the
// raster that one mark covers whole, and any step for the last resort's grid, 0 and
// below included: every search ends, on a chart covered whole too, where the last
// resort weighs every place of its grid, and that grid tries a bounded number of
// places along each side; a mark stands
// inside the chart's part on the raster at its own size (a mark larger than that at
// its top left corner), and has a place whenever that part has a pixel; a clear
// place keeps off every mark; a label slid past others covers none of them; the
// record of a drawing gives a mark drawn again the place it has.

#include "chart/canvas.h"
#include "chart/mark_layout.h"
#include "chart/mark_space.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_layout.h"

#include <algorithm>
#include <climits>

namespace {

QString show(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QSize markSize(FuzzInput& in) { return {in.whole(1, 400), in.whole(1, 100)}; }

QRect anywhere(FuzzInput& in) { return layoutRect(in, 3100, 400); }

std::vector<QRect> someRects(FuzzInput& in, int most)
{
    std::vector<QRect> rects(static_cast<std::size_t>(in.whole(0, most)));
    for (QRect& r : rects) r = anywhere(in);
    return rects;
}

// Inside `chart` at its size, or held at the chart's top left corner on a side
// where it is larger.
void expectInside(const QRect& chart, const QRect& mark, QSize size, const QString& what)
{
    FUZZ_EXPECT(mark.size() == size, what + show(mark));
    FUZZ_EXPECT(mark.left() >= chart.left() && mark.top() >= chart.top(), what + show(mark) + " in " + show(chart));
    if (size.width() <= chart.width()) FUZZ_EXPECT(mark.right() <= chart.right(), what + show(mark));
    if (size.height() <= chart.height()) FUZZ_EXPECT(mark.bottom() <= chart.bottom(), what + show(mark));
}

// Shares a pixel on the raster, where the layout sees them, with any of `rects`. Not
// QRect::intersects, which also meets a rectangle of no width that another crosses,
// where the layout rightly sees nothing.
bool meetsAny(const QRect& r, const std::vector<QRect>& rects)
{
    for (const QRect& o : rects)
        if (!(r & o & kLayoutRaster).isEmpty()) return true;
    return false;
}

// A chart anywhere on the raster, mostly of a large part of it, that one mark covers
// whole: no place is clear, so placeMark, as the chart calls it, weighs every place of
// its last resort's grid, and the last resort alone does at any step. On a chart of the
// raster's size the last resort takes some 50 ms in this build; a search that does not
// end, or that tries hundreds of times the places its grid allows, runs past the run's
// ten seconds an input and fails it.
void checkCovered(FuzzInput& in)
{
    const QRect chart = layoutRect(in, 50, 3000, 1);
    const QRect room = chart & kLayoutRaster;
    const MarkWish wish{markSize(in), in.whole(-kRasterLimit, kRasterLimit), QRect(), in.flag(), std::nullopt};
    const std::optional<QRect> place = placeMark(chart, {}, {chart}, wish);
    FUZZ_EXPECT(place.has_value() == !room.isEmpty(), show(chart));
    if (place) expectInside(room, *place, wish.size, QStringLiteral("covered placeMark "));
    const QSize size = markSize(in);
    const int step = in.flag() ? in.whole(-1, 16) : in.whole(INT_MIN, INT_MAX);
    const std::optional<QRect> least =
        leastCovering(chart, size, {in.whole(-kRasterLimit, kRasterLimit), 0}, step, {chart});
    FUZZ_EXPECT(least.has_value() == !room.isEmpty(), show(chart));
    if (least) expectInside(room, *least, size, QStringLiteral("covered leastCovering "));
}

void checkLayout(FuzzInput& in)
{
    const QRect chart = layoutRect(in, 50, 3000);
    // What the layout counts of the chart; a mark has a place exactly when it has a pixel.
    const QRect room = chart & kLayoutRaster;
    const std::vector<QRect> candles = someRects(in, 12);
    const std::vector<QRect> marks = someRects(in, 12);
    const MarkWish wish{markSize(in), in.whole(-500, 3500), in.flag() ? anywhere(in) : QRect(), in.flag(),
                        std::nullopt};
    const std::optional<QRect> place = placeMark(chart, candles, marks, wish);
    FUZZ_EXPECT(place.has_value() == !room.isEmpty(), show(chart));
    if (place) expectInside(room, *place, wish.size, QStringLiteral("placeMark "));
    if (const std::optional<QRect> clear = placeMarkClear(chart, candles, marks, wish)) {
        expectInside(room, *clear, wish.size, QStringLiteral("placeMarkClear "));
        FUZZ_EXPECT(!meetsAny(clear->adjusted(-1, -1, 1, 1), marks), show(*clear));
    }
    const QRect cell(in.whole(-100, 3100), in.whole(-100, 3100), in.whole(1, 400), in.whole(1, 100));
    const QRect slid = slidePast(cell, marks);
    FUZZ_EXPECT(slid.size() == cell.size() && slid.top() == cell.top() && slid.left() >= cell.left(), show(slid));
    FUZZ_EXPECT(!meetsAny(slid, marks), show(slid));
    const QSize size = markSize(in);
    // Any step: one of a few pixels as the chart scans, 0 and below included, or any number at all.
    const int step = in.flag() ? in.whole(-1, 16) : in.whole(INT_MIN, INT_MAX);
    // The search ends: its grid tries a bounded number of places along each side.
    if (!room.isEmpty()) {
        const int grid = coveringStep(room, size, step);
        FUZZ_EXPECT(grid >= 1, QString::number(grid));
        if (grid >= 1) {
            const int spanX = std::max(room.width() - size.width(), 0);
            const int spanY = std::max(room.height() - size.height(), 0);
            FUZZ_EXPECT(spanX / grid < 2 * kMostTriesPerSide && spanY / grid < 2 * kMostTriesPerSide,
                        show(room) + QStringLiteral(" step ") + QString::number(grid));
        }
    }
    const std::optional<QRect> least =
        leastCovering(chart, size, {in.whole(-500, 3500), in.whole(-500, 3500)}, step, marks, candles);
    FUZZ_EXPECT(least.has_value() == !room.isEmpty(), show(chart));
    if (least) expectInside(room, *least, size, QStringLiteral("leastCovering "));
    if (rarely(in, 8)) checkCovered(in);
}

// A drawing's marks, labels and candles in the order the input gives them.
void checkSpace(FuzzInput& in)
{
    // A picture smaller than a screen's: filling a larger one would take most of the run.
    const Canvas image(in.whole(3, 800), in.whole(3, 600));
    const QRect chart = MarkSpace::chartOf(image);
    MarkSpace space;
    struct Taken {
        QRect place;
        QString what;
        QSize size;
        int left;
    };
    std::vector<Taken> taken;
    for (int op = in.whole(0, 24); op > 0 && !in.empty(); --op) {
        switch (in.byte() % 5) {
        case 0: space.addCandle(image, anywhere(in)); break;
        case 1: space.addLabel(image, anywhere(in)); break;
        case 2: space.addScaleLabel(image, anywhere(in)); break;
        default: {
            const QSize size = markSize(in);
            const int wanted = in.whole(-500, 1800);
            // The left edge the record keeps a mark by: the wished one, moved inside the chart.
            const int left = std::clamp(wanted, chart.left(), std::max(chart.right() + 1 - size.width(), chart.left()));
            const int column = in.whole(-10, 1300);
            const bool above = in.flag();
            const QString what = QString::number(in.whole(0, 3));
            const bool clearOnly = in.flag();
            std::vector<QRect> inTheWay = space.marks(image);
            const std::vector<QRect> labels = space.scaleLabels(image);
            inTheWay.insert(inTheWay.end(), labels.begin(), labels.end());
            const std::optional<MarkSpace::Placement> p =
                clearOnly ? space.takeClear(image, size, wanted, column, above, what)
                          : std::optional(space.take(image, size, wanted, column, above, what));
            // No place at all is an empty one, drawn nowhere.
            if (!p || p->mark.isEmpty()) break;
            expectInside(chart, p->mark, size, QStringLiteral("take "));
            // A mark drawn again takes its place again; any other keeps off what is taken.
            bool again = false;
            for (const Taken& t : taken) again = again || (t.what == what && t.size == size && t.left == left);
            if (clearOnly && !again) FUZZ_EXPECT(!meetsAny(p->mark, inTheWay), show(p->mark));
            taken.push_back({p->mark, what, size, left});
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    if (in.flag())
        checkLayout(in);
    else
        checkSpace(in);
    return 0;
}
