#pragma once

#include "chart/canvas.h"

#include <QString>
#include <cstdint>
#include <vector>

// The user's lines, rectangles and triangles on the price charts, kept for the run
// and keyed by the name of the analysis window that drew them, with the one shape
// of each kind that is being drawn or edited. Coordinates are pixels of the
// chart picture. A shape shows in yellow; a shape taken up for editing shows as a
// blue outline. Every drawing is an XOR, so drawing a shape again removes it.
class Tfmstk997 {
public:
    // The index that names no shape.
    static constexpr int kNoShape = 9999;

    struct recordInfo {  // a line, stored with x1 <= x2
        QString WindowName;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        // The picture generation the shape was last shown in yellow under.
        std::uint64_t ShownIn = 0;
    };
    struct recordRecInfo {  // a rectangle, stored with x1 <= x2
        QString WindowName;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        std::uint64_t ShownIn = 0;
    };
    struct recordTriInfo {  // a triangle, stored as drawn
        QString WindowName;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, x3 = 0, y3 = 0;
        std::uint64_t ShownIn = 0;
    };
    struct tLine {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    struct tTri {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    };

    // The shapes in work; only one of each kind at a time, for all windows.
    tLine CurrentLine;
    tLine CurrentRect;
    tTri CurrentTri;

    std::vector<recordInfo> LineList;
    std::vector<recordRecInfo> RectList;
    std::vector<recordTriInfo> TriList;

    // How a shape is drawn, always in XOR, so that the same pass again undoes it.
    enum class Pass {
        Shape,           // yellow: the shape as it stands on the chart
        Outline,         // blue: the outline of a shape taken up for editing
        ShapeToOutline,  // yellow, then blue: a shown shape becomes its outline
    };
    // Draws the current shape in the pass. The canvas's pen and brush are left as
    // they were.
    void DrawShapeLine(Canvas& image, Pass mode);
    void DrawShapeRect(Canvas& image, Pass mode);
    void DrawShapeTri(Canvas& image, Pass mode);

    // The index of the first shape of the window under (x, y), kNoShape for none.
    // A line is found within 5 pixels above or below the straight line through its
    // ends (beyond the ends too); a vertical line within 5 pixels left or right.
    // A rectangle or triangle is found inside its box, edges included.
    static int HitLine(const QString& windowName, double x, double y, const std::vector<recordInfo>& list);
    static int HitRect(const QString& windowName, double x, double y, const std::vector<recordRecInfo>& list);
    static int HitTri(const QString& windowName, double x, double y, const std::vector<recordTriInfo>& list);

    // Forgets every shape of the window, so that a later window of the same name
    // starts with none.
    void forgetWindow(const QString& windowName);
};

// The shape store as the drawing pages are handed it, by what it is.
using ShapeStore = Tfmstk997;

extern Tfmstk997* fmstk997;
