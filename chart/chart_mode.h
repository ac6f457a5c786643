#pragma once

// The interaction mode of an analysis window's price chart: what the mouse does
// over it.
enum class ChartMode {
    None,     // no query yet: the chart ignores the mouse
    View,     // the day line follows the mouse and the readout shows its bar
    Wave,     // a press takes a bar for the wave analysis
    Draw,     // presses draw new shapes
    Delete,   // the press under way deletes the taken-up shape
    Resize,   // the taken-up shape is resized from the press to the release
    Move,     // the taken-up shape is moved from the press to the release
    Edit,     // the mouse finds this window's shapes, a press takes one up
    TakenUp,  // a shape is taken up and waits for the press of an edit button
};

// What holds a chart's mode and the presses taken in it: the analysis window, as
// the pages and tools that drive its price chart's mouse see it. The mode is
// read, and changed by one request; the presses are counted in place.
class ChartModeOwner {
public:
    virtual ~ChartModeOwner() = default;
    virtual ChartMode viewMode() const = 0;
    virtual void setViewMode(ChartMode mode) = 0;
    virtual int& clickCount() = 0;
};
