/*
 * Holds the pattern editor's palette and canvas geometry as plain tables and pure functions. The
 * 21 palette shapes are built once from seven kinds times three copies, and the name-ordered lists
 * used for carrying and measuring are turned into indices through shapeIndex. A PatternSketch is
 * filled by calling MeasureBar for each shape on the canvas, in collectOrder, before BuildKTypeId
 * can give a key. placementsOfKey goes the other way, turning a stored key and tops back into
 * shape positions, and servesPlacement picks a palette shape for each of them.
 */
#include "patterns/pattern_sketch.h"

#include "chart/canvas.h"
#include "patterns/user_patterns.h"

#include <utility>

namespace sketch {
namespace {

// The x of each copy column on the palette; copy c of a kind sits at kPaletteLefts[c] and the
// kind's rowTop.
constexpr int kPaletteLefts[3] = {10, 40, 70};  // copies without suffix, "a", "b"

struct Kind {
    const char* stem;
    char size;
    char colour;
    int height;
    int rowTop;
};
// Kinds in palette order; a kind's three copies take indices 3k, 3k+1 and 3k+2 in kNames and
// paletteShapes, so both tables must keep this order.
constexpr Kind kKinds[7] = {{"DSP1", 'L', '2', 90, 30},  {"DSP2", 'M', '2', 60, 130}, {"DSP3", 'S', '2', 30, 200},
                            {"USP1", 'L', '1', 90, 240}, {"USP2", 'M', '1', 60, 340}, {"USP3", 'S', '1', 30, 410},
                            {"ESP1", 'E', '0', 5, 450}};
// Names kept alive for the table's plain pointers.
const char* const kNames[kShapeCount] = {"DSP1",  "DSP1a", "DSP1b", "DSP2",  "DSP2a", "DSP2b", "DSP3",
                                         "DSP3a", "DSP3b", "USP1",  "USP1a", "USP1b", "USP2",  "USP2a",
                                         "USP2b", "USP3",  "USP3a", "USP3b", "ESP1",  "ESP1a", "ESP1b"};

// Turns a name list into palette indices; a name not in kNames would become -1.
std::array<int, kShapeCount> indicesOf(const char* const (&names)[kShapeCount])
{
    std::array<int, kShapeCount> out{};
    for (int i = 0; i < kShapeCount; ++i) out[i] = shapeIndex(QString::fromLatin1(names[i]));
    return out;
}

void gridLines(Canvas& image, int count, double max, double min, std::uint32_t color, bool horizontal)
{
    const double d = max - min;
    // The negated test also stops on a NaN span, and a non-positive count avoids dividing by zero.
    if (!(d > 0) || count <= 0) return;
    const double step = d / count;
    const int extent = horizontal ? image.height() : image.width();
    Canvas::StateSaver saved(image);
    image.setPen(color);
    for (int i = 0; i <= count; ++i) {
        const double v = min + i * step;
        // Lines run from the far edge back: for count 2 on a 330-high canvas, i = 0, 1, 2 give y =
        // 330, 165 and 0.
        const int at = static_cast<int>(extent - (v - min) * extent / d);
        if (horizontal)
            image.line(0, at, image.width(), at);
        else
            image.line(at, 0, at, image.height());
    }
}

}  // namespace

const std::array<PaletteShape, kShapeCount>& paletteShapes()
{
    // Built on first call; for example, index 4 is DSP2a, size 'M', colour '2', height 60, placed
    // at (40, 130).
    static const std::array<PaletteShape, kShapeCount> shapes = [] {
        std::array<PaletteShape, kShapeCount> out{};
        for (int k = 0; k < 7; ++k)
            for (int copy = 0; copy < 3; ++copy)
                out[3 * k + copy] = {kNames[3 * k + copy], kKinds[k].size, kKinds[k].colour, kKinds[k].height,
                                     QPoint(kPaletteLefts[copy], kKinds[k].rowTop)};
        return out;
    }();
    return shapes;
}

int shapeIndex(const QString& name)
{
    for (int i = 0; i < kShapeCount; ++i)
        if (name == QLatin1String(kNames[i])) return i;
    return -1;
}

const std::array<int, kShapeCount>& carryOrder()
{
    // Rising kinds first, then falling, one copy suffix at a time, with the open-equals-close
    // shapes last.
    static const char* const names[kShapeCount] = {"USP1",  "USP2",  "USP3",  "DSP1",  "DSP2",  "DSP3",  "USP1a",
                                                   "USP2a", "USP3a", "DSP1a", "DSP2a", "DSP3a", "USP1b", "USP2b",
                                                   "USP3b", "DSP1b", "DSP2b", "DSP3b", "ESP1",  "ESP1a", "ESP1b"};
    static const std::array<int, kShapeCount> order = indicesOf(names);
    return order;
}

const std::array<int, kShapeCount>& collectOrder()
{
    // Falling shapes before rising ones, so a rising shape measured later in the same day column
    // replaces a falling one.
    static const char* const names[kShapeCount] = {"DSP1",  "DSP2",  "DSP3",  "DSP1a", "DSP1b", "DSP2a", "DSP2b",
                                                   "DSP3a", "DSP3b", "USP1",  "USP2",  "USP3",  "USP1a", "USP1b",
                                                   "USP2a", "USP2b", "USP3a", "USP3b", "ESP1",  "ESP1a", "ESP1b"};
    static const std::array<int, kShapeCount> order = indicesOf(names);
    return order;
}

// For example, top 100 gives 56 + 44 / 15 × 15 = 86, and top 50 gives 56, because -6 / 15
// truncates to 0.
int snappedTop(int top) { return kCanvas.top() + (top - kCanvas.top()) / kGridStep * kGridStep; }

// With width 120 the threshold is an offset above 90: a left edge at 211 returns to the palette,
// one at 210 stays.
bool fallsBackToPalette(int left) { return left - kCanvas.left() > kCanvas.width() * 3 / 4; }

std::optional<int> dayOfLeft(int left)
{
    const int dx = left - kCanvas.left();
    if (dx < 0) return std::nullopt;
    // With width 120 the offsets 0 to 29 are day 1 and 30 to 59 are day 2; any offset from 60
    // rightwards is day 3.
    if (dx < kCanvas.width() / 4) return 1;
    if (dx < kCanvas.width() / 2) return 2;
    return 3;
}

void PatternSketch::MeasureBar(const PaletteShape& shape, QPoint topLeft)
{
    const std::optional<int> day = dayOfLeft(topLeft.x());
    if (!day) return;
    const int d = *day - 1;
    // Heights above the base; USP1 at y = 200 gives top 186 and bottom 96, so its close is 186 and
    // its open 96.
    const double top = kBase - topLeft.y();
    const double bottom = kBase - (topLeft.y() + shape.height);
    // A rising body closes at its top, a falling one at its bottom.
    BarHeights[d] = shape.colour == '2' ? bottom : top;
    BarHeights[d + 3] = shape.colour == '1' ? bottom : top;
    // A bar code such as "2L1": the day digit, then the shape's size letter and colour digit. A
    // second shape in the same day overwrites all four entries.
    DayBarCodes[d] = QString::number(*day) + shape.ShapeCode();
    BarTops[d] = topLeft.y();
    measured[d] = true;
}

QString PatternSketch::BuildKTypeId() const
{
    // A single space rather than an empty string while any day is still unmeasured.
    if (!measured[0] || !measured[1] || !measured[2]) return QStringLiteral(" ");
    return KTypeId(DayBarCodes, BarHeights);
}

namespace {

int heightOfKind(char size)
{
    // The first kind with that size letter gives the height; 'E' gives 5, and an unknown letter
    // gives 0.
    for (const Kind& k : kKinds)
        if (k.size == size) return k.height;
    return 0;
}

// The top of a shape of that height placed from a stored top, and whether it had
// to go to an edge. Tested before any cast, so that no number is cast that an
// int cannot hold.
std::pair<int, bool> placedTop(double top, int height)
{
    if (top >= kCanvas.top() && top < kBase) return {static_cast<int>(top), false};
    if (top >= kBase) return {kBase - height, true};
    // A NaN top fails both comparisons above and lands here.
    return {kCanvas.top(), true};  // above the canvas, or no number at all
}

}  // namespace

std::array<std::optional<ShapePlacement>, 3> placementsOfKey(const QString& key, const std::array<double, 3>& tops)
{
    std::array<std::optional<ShapePlacement>, 3> out;
    for (int d = 0; d < 3; ++d) {
        // Each day takes three characters, the size letter at 3d+1 and the colour digit at 3d+2; a
        // key that stops short leaves the later days empty.
        if (key.size() < 3 * d + 3) break;
        const char size = key.at(3 * d + 1).toLatin1();
        const char colour = key.at(3 * d + 2).toLatin1();
        const bool sized = size == 'L' || size == 'M' || size == 'S';
        // A day with an unknown combination is skipped and stays empty, while the following days
        // are still read.
        if (!(colour == '0' || (sized && (colour == '1' || colour == '2')))) continue;
        const char kind = colour == '0' ? 'E' : size;
        const auto [top, movedToEdge] = placedTop(tops[d], heightOfKind(kind));
        // Days are placed 5 pixels into their quarter column: x = 125, 155 and 185.
        out[d] = ShapePlacement{kind, colour, QPoint(kCanvas.left() + d * (kCanvas.width() / 4) + 5, top), movedToEdge};
    }
    return out;
}

bool servesPlacement(const PaletteShape& shape, const ShapePlacement& placement)
{
    return shape.colour == placement.colour && (placement.colour == '0' || shape.size == placement.size);
}

void DrawHorizontalGrid(Canvas& image, int count, double max, double min, std::uint32_t color)
{
    gridLines(image, count, max, min, color, true);
}

void DrawVerticalGrid(Canvas& image, int count, double max, double min, std::uint32_t color)
{
    gridLines(image, count, max, min, color, false);
}

}  // namespace sketch
