#pragma once

#include "state/chart_records.h"

#include <QRect>
#include <QString>
#include <array>

// Where an analysis window's pictures go. The charts are sized from the screen
// class (ChartLayoutSizes), the display ratio and whether the control board is
// shown, never from the window's own size.
struct ChartLayoutInput {
    tChartLayoutSizes sizes;
    QString ratioText;  // the cmbSize text, "100%" … "10%"
    bool boardVisible = false;
    int boardWidth = 129;  // Panel1
    int sBar2Width = 16;
    int sBar1Height = 16;
    QRect panel3;           // the readout strip keeps its own top, left and height
    int stripMinWidth = 0;  // and is never narrower than this
    // The date strip is never lower than this: its dates show whole at every ratio.
    int dateStripMinHeight = 0;
    // What the board's pages and buttons need: the board is never made smaller.
    QSize boardNeeds;
    // The room the window shows; when the layout at the chosen ratio does not fit
    // it, the ratio is lowered until the charts, strips and board do. Empty: no
    // bound. `scrollBarExtent` is what a scroll bar takes when the board alone is
    // taller than the room.
    QSize room;
    int scrollBarExtent = 0;
};

struct ChartLayout {
    double ratio = 1;  // the ratio the charts were laid out at
    QRect panel3, image1, paintBox1, image2, image3, sBar1, sBar2, panel1;
    int dayLineTop = 0;
    int dayLineHeight = 0;
    // lbIndex1 … lbIndex8, top-left corners.
    std::array<QPoint, 8> labels{};
};

// The ratio of a cmbSize text: its first three characters when it has four or
// more, else its first two, read as a percentage ("100%" 1.0, "90%" 0.9).
// Throws std::invalid_argument when they are not a number.
double displayRatio(const QString& text);

// The rectangles of an input's charts, computed without placing anything (the
// window's `LayoutCharts` places its controls by them). Every size is computed in
// reals and truncated toward zero when it becomes pixels.
ChartLayout chartLayoutFor(const ChartLayoutInput& in);

// The size that holds a layout whole: its rectangles' union from the origin.
QSize layoutExtent(const ChartLayout& l, bool boardVisible);

// The height every page panel of the control board keeps unless its page asks for another.
inline constexpr int kPagePanelHeight = 250;
