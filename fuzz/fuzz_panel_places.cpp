// The places of the panels that float over the charts, fed rooms and panels of a
// screen's size and now and then of the layout raster's and past it, built sizes
// below zero included: the placement ends; it gives each panel one place, on the
// raster, no larger than the panel was built and no smaller than the smallest size
// a panel is made (one built smaller keeps its size); a lone panel that fits a room
// with nothing else in it stands whole inside the sight.

#include "chart/floating_panels.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_layout.h"

#include <algorithm>

namespace {

QString show(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

std::vector<QRect> someRects(FuzzInput& in, int most, int size)
{
    std::vector<QRect> rects(static_cast<std::size_t>(in.whole(0, most)));
    for (QRect& r : rects) r = layoutRect(in, 600, size);
    return rects;
}

// The size a panel built at `built` is given at most and at least, each way.
void expectSize(QSize built, const QRect& place)
{
    const QSize most = built.expandedTo(QSize(0, 0)).boundedTo(kLayoutRaster.size());
    const QSize least = most.boundedTo(kSmallestPanel);
    const QString detail = show(place) + QStringLiteral(" built %1 %2").arg(built.width()).arg(built.height());
    FUZZ_EXPECT(place.width() <= most.width() && place.height() <= most.height(), detail);
    FUZZ_EXPECT(place.width() >= least.width() && place.height() >= least.height(), detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    // A room a few times smaller than a screen's: the marks are counted on every pixel
    // of the price chart, which the sanitizers make slow.
    PanelRoom room;
    room.sight = layoutRect(in, 100, 800);
    // A price chart past the screen's size makes the counting its slowest: one time in 64.
    room.priceChart = in.flag() ? layoutRect(in, 500, 400, 64) : QRect();
    room.kept = someRects(in, 6, 300);
    room.marks = someRects(in, 8, 100);
    std::vector<PanelToPlace> panels(static_cast<std::size_t>(in.whole(1, 4)));
    for (PanelToPlace& p : panels) {
        // Now and then a size below zero, as a panel not yet laid out has.
        p.built = {layoutExtent(in, 400) - (in.flag() ? 200 : 0), layoutExtent(in, 300) - (in.flag() ? 200 : 0)};
        p.home = {layoutCoordinate(in, 600), layoutCoordinate(in, 600)};
        p.cramped = in.flag() ? WhenCramped::StayWholeOverOlderBars : WhenCramped::ShrinkOntoFreeGround;
    }

    const std::vector<QRect> places = placeFloatingPanels(room, panels);
    FUZZ_EXPECT(places.size() == panels.size(), QString::number(places.size()));
    for (std::size_t i = 0; i < places.size(); ++i) {
        expectSize(panels[i].built, places[i]);
        FUZZ_EXPECT(kLayoutRaster.contains(places[i].topLeft()), show(places[i]));
    }
    // Nothing else in the room: a panel that fits stands whole inside the sight.
    const QSize built = panels.front().built;
    if (panels.size() == 1 && room.kept.empty() && room.priceChart.isEmpty() && kLayoutRaster.contains(room.sight) &&
        built.width() > 0 && built.height() > 0 && built.width() <= room.sight.width() &&
        built.height() <= room.sight.height())
        FUZZ_EXPECT(room.sight.contains(places.front()) && places.front().size() == built,
                    show(places.front()) + " in " + show(room.sight));
    return 0;
}
