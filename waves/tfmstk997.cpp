/*
 * Draws the store's current line, rectangle and triangle in XOR passes, and finds a window's
 * stored shape under a point. Each Draw method hands a figure to drawInXor, which runs it once per
 * colour of the pass. All three Hit methods go through firstHit, which differs only in the test it
 * applies. forgetWindow removes one window's records from all three lists.
 */
#include "waves/tfmstk997.h"

#include "chart/chart_drawing.h"

#include <algorithm>
#include <cmath>

Tfmstk997* fmstk997 = nullptr;

namespace {

constexpr Canvas::Color kYellow = 0xFFFF00;
constexpr Canvas::Color kBlue = 0x0000FF;
// How far from a line, in whole pixels, the mouse still finds it.
constexpr double kLineReach = 5;

// The colours of a pass, in the order they are drawn.
struct Passes {
    Canvas::Color colors[2];
    int count;
};

// Gives the pass's colours in drawing order with their count. A value outside the three cases gets
// zero colours, so drawInXor then draws nothing.
Passes passesOf(Tfmstk997::Pass mode)
{
    switch (mode) {
    case Tfmstk997::Pass::Shape: return {{kYellow, 0}, 1};
    case Tfmstk997::Pass::Outline: return {{kBlue, 0}, 1};
    case Tfmstk997::Pass::ShapeToOutline: return {{kYellow, kBlue}, 2};
    }
    return {{0, 0}, 0};
}

// Running the same pass twice gives back the old pixels, because XOR with the same colour cancels.
// ShapeToOutline draws yellow and then blue over the same pixels. The StateSaver restores pen,
// brush and mode on return.
template <class Figure>
void drawInXor(Canvas& image, Tfmstk997::Pass mode, Figure figure)
{
    const Canvas::StateSaver saver(image);
    image.setBrushStyle(Canvas::BrushStyle::Clear);
    image.setPenMode(Canvas::PenMode::Xor);
    const Passes passes = passesOf(mode);
    for (int i = 0; i < passes.count; ++i) {
        image.setPen(passes.colors[i]);
        figure();
    }
}

// The test is inclusive and takes its bounds in either order, so a shape stored corner to corner
// in any direction still matches.
bool between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Interpolates the line's y at the mouse's x from (x1, y1), then compares truncated pixels. For a
// line from (0,0) to (10,20), g is 12 at x = 6, so any y from 7 up to just under 18 hits.
bool nearLine(const Tfmstk997::recordInfo& r, double x, double y)
{
    // A vertical line has no height at a given x: it is found in a band beside it.
    if (r.x2 == r.x1) return std::fabs(std::trunc(x) - std::trunc(r.x1)) <= kLineReach;
    const double g = r.y1 + (x - r.x1) * (r.y2 - r.y1) / (r.x2 - r.x1);
    // A NaN or infinite g, from non-finite coordinates, never counts as a hit.
    return std::isfinite(g) && std::fabs(std::trunc(y) - std::trunc(g)) <= kLineReach;
}

// Scans in list order, so the earliest stored shape wins where shapes overlap. The index counts
// over the whole list, not only over the window's shapes.
template <class Record, class Test>
int firstHit(const QString& windowName, const std::vector<Record>& list, Test test)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].WindowName == windowName && test(list[i])) return static_cast<int>(i);
    return Tfmstk997::kNoShape;
}

}  // namespace

void Tfmstk997::DrawShapeLine(Canvas& image, Pass mode)
{
    const tLine& l = CurrentLine;
    drawInXor(image, mode, [&] { image.line(pixelOf(l.x1), pixelOf(l.y1), pixelOf(l.x2), pixelOf(l.y2)); });
}

void Tfmstk997::DrawShapeRect(Canvas& image, Pass mode)
{
    const tLine& r = CurrentRect;
    drawInXor(image, mode, [&] { image.rectangle(pixelOf(r.x1), pixelOf(r.y1), pixelOf(r.x2), pixelOf(r.y2)); });
}

void Tfmstk997::DrawShapeTri(Canvas& image, Pass mode)
{
    const tTri& t = CurrentTri;
    drawInXor(image, mode, [&] {
        const int x1 = pixelOf(t.x1), y1 = pixelOf(t.y1);
        const int x2 = pixelOf(t.x2), y2 = pixelOf(t.y2);
        const int x3 = pixelOf(t.x3), y3 = pixelOf(t.y3);
        image.line(x1, y1, x2, y2);
        image.line(x2, y2, x3, y3);
        image.line(x3, y3, x1, y1);
    });
}

int Tfmstk997::HitLine(const QString& windowName, double x, double y, const std::vector<recordInfo>& list)
{
    return firstHit(windowName, list, [&](const recordInfo& r) { return nearLine(r, x, y); });
}

int Tfmstk997::HitRect(const QString& windowName, double x, double y, const std::vector<recordRecInfo>& list)
{
    return firstHit(windowName, list,
                    [&](const recordRecInfo& r) { return between(x, r.x1, r.x2) && between(y, r.y1, r.y2); });
}

int Tfmstk997::HitTri(const QString& windowName, double x, double y, const std::vector<recordTriInfo>& list)
{
    // The box from the first to the third corner across and from the first to the
    // second corner down, whichever way the triangle was drawn.
    return firstHit(windowName, list,
                    [&](const recordTriInfo& r) { return between(x, r.x1, r.x3) && between(y, r.y1, r.y2); });
}

// erase_if keeps the remaining shapes in order but shifts them down, so an index returned earlier
// by a Hit method may then name another shape.
void Tfmstk997::forgetWindow(const QString& windowName)
{
    const auto ofWindow = [&](const auto& r) { return r.WindowName == windowName; };
    std::erase_if(LineList, ofWindow);
    std::erase_if(RectList, ofWindow);
    std::erase_if(TriList, ofWindow);
}
