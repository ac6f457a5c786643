#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class Canvas;

// The geometry of the pattern editor's canvas, free of widgets: where the 21
// candle shapes of the palette live, how a dropped shape snaps, which day a shape
// stands for and the key its heights give. Places are client pixels of the editor.
namespace sketch {

// The canvas: 120 × 330, gridded every 15 pixels down and every 30 across.
inline constexpr QRect kCanvas{120, 56, 120, 330};
inline constexpr int kGridStep = 15;
inline constexpr int kShapeWidth = 25;
// Heights are measured upwards from the canvas bottom.
inline constexpr int kBase = 56 + 330;

// One palette shape: its name, its size letter and colour digit as in a bar code,
// its height and its place on the palette.
struct PaletteShape {
    const char* name;
    char size;    // 'L', 'M', 'S' or 'E'
    char colour;  // '1' rising, '2' falling, '0' open equals close
    int height;
    QPoint palettePlace;
    QString ShapeCode() const { return QString(QLatin1Char(size)) + QLatin1Char(colour); }
};
inline constexpr int kShapeCount = 21;
// The palette's shapes, kind by kind, each kind's copies without suffix, "a", "b".
const std::array<PaletteShape, kShapeCount>& paletteShapes();
int shapeIndex(const QString& name);  // -1 for an unknown name
// The order in which mouse moves look for the carried shape: only the first moves.
const std::array<int, kShapeCount>& carryOrder();
// The order in which the shapes are measured: a later shape in one day column wins.
const std::array<int, kShapeCount>& collectOrder();

// A dropped shape's top on the grid: the offset from the canvas top truncated to
// whole grid steps (toward zero, also above the canvas).
int snappedTop(int top);
// A shape dropped this far right lies in the canvas's rightmost quarter and goes
// back to the palette.
bool fallsBackToPalette(int left);
// The day (1 to 3) of a shape by its left edge; none off the canvas. The columns
// meet at a quarter and a half of the width: a left edge on a line belongs to the
// column right of it, so that every place on the canvas is exactly one day.
std::optional<int> dayOfLeft(int left);

// What the shapes on the canvas say of the three days: for each day the heights
// that stand for its close and open, its bar code and its shape's top.
struct PatternSketch {
    std::array<double, 6> BarHeights{};  // C1, C2, C3, O1, O2, O3
    std::array<QString, 3> DayBarCodes;
    std::array<double, 3> BarTops{};
    std::array<bool, 3> measured{};

    // Records a shape standing at `topLeft` as the day its left edge lies in;
    // a shape off the canvas records nothing.
    void MeasureBar(const PaletteShape& shape, QPoint topLeft);
    // The 21-character key, or " " while a day has no shape. A day counts by its
    // shape, not by its heights: a falling shape on the canvas bottom has a close
    // height of 0 and is still a day.
    QString BuildKTypeId() const;
};

// Where a stored key puts its shapes back: for each day the size letter and
// colour digit of the shape and its top-left corner; none for a day the key does
// not describe with a palette kind. A stored top puts the shape's top on the
// canvas, as the editor itself does; any other (one no int can hold included)
// puts the shape whole at the nearer edge of the canvas, and says so.
struct ShapePlacement {
    char size;
    char colour;
    QPoint topLeft;
    bool movedToEdge = false;
};
std::array<std::optional<ShapePlacement>, 3> placementsOfKey(const QString& key, const std::array<double, 3>& tops);
// Whether a palette shape is of the placement's kind: the open-equals-close
// shapes serve colour "0" whatever the size letter.
bool servesPlacement(const PaletteShape& shape, const ShapePlacement& placement);

// `count` + 1 evenly spaced full-width lines (horizontal) or full-height lines
// (vertical) in a solid pen of `color`, from the far edge back; nothing when
// `max` is not above `min`. The lines fall at H - i × H / count, truncated.
void DrawHorizontalGrid(Canvas& image, int count, double max, double min, std::uint32_t color);
void DrawVerticalGrid(Canvas& image, int count, double max, double min, std::uint32_t color);

}  // namespace sketch
