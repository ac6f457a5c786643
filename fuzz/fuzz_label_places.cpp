// The placement of a chart's value labels, fed any numbers, the non-numbers and
// the infinities included: it ends, and each label stands inside the plot area at
// its own size, or, with no place there, is not drawn.

#include "calculators/label_places.h"
#include "fuzz/fuzz_input.h"

#include <cmath>

namespace {

// Mostly pixels as a chart has them, now and then any double at all.
double coordinate(FuzzInput& in) { return in.byte() < 32 ? in.anyDouble() : in.whole(-2000, 4000) / 4.0; }

double extent(FuzzInput& in) { return in.byte() < 16 ? in.anyDouble() : in.whole(0, 800) / 4.0; }

bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

QString show(const QRectF& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const QRectF area(coordinate(in), coordinate(in), extent(in) * 8, extent(in) * 8);
    std::vector<LabelWish> labels(static_cast<std::size_t>(in.whole(0, 8)));
    for (LabelWish& wish : labels) {
        wish.at = {coordinate(in), coordinate(in)};
        wish.size = {extent(in), extent(in) / 4};
        wish.clearance = extent(in) / 8;
    }
    std::vector<QRectF> markers(static_cast<std::size_t>(in.whole(0, 6)));
    for (QRectF& m : markers) m = QRectF(coordinate(in), coordinate(in), extent(in), extent(in));
    std::vector<QLineF> lines(static_cast<std::size_t>(in.whole(0, 6)));
    for (QLineF& l : lines) l = QLineF(coordinate(in), coordinate(in), coordinate(in), coordinate(in));

    const std::vector<std::optional<QRectF>> places = placeLabels(labels, markers, lines, area);
    FUZZ_EXPECT(places.size() == labels.size(), QString::number(places.size()));
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i]) continue;
        const QRectF& place = *places[i];
        FUZZ_EXPECT(finite(place) && finite(area) && area.contains(place), show(place) + " in " + show(area));
        FUZZ_EXPECT(place.size() == labels[i].size, show(place));
    }
    return 0;
}
