#pragma once

#include "chart/color_scheme.h"
#include "indicators/day_reading.h"
#include "indicators/indicator_compute.h"
#include "indicators/indicator_periods.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Canvas;
struct PaneSource;

// The nine kinds a sub-pane shows, in the order of the panes' lists; OBV stays
// last. Every kind has its row in pane_kinds.cpp, or the build fails there.
enum class PaneKind { Volume, KD, RSI, Bias, Williams, MTM, OSC, MACD, OBV };
inline constexpr int kPaneKindCount = static_cast<int>(PaneKind::OBV) + 1;

// The kind at a pane list's index; nullopt outside the nine (nothing chosen).
// Everything that names a kind goes by these two, so that the lists, the menu's
// commands and the readings follow the enum wherever a kind is put.
std::optional<PaneKind> paneKindAt(int listIndex);
int paneListIndex(PaneKind kind);

// A caption that may start with a period: "9日K值" is KD's period and "日K值".
struct PeriodText {
    int IndicatorPeriods::*period = nullptr;  // none: the text alone
    const char* text = "";
    QString of(const IndicatorPeriods& p) const;
};

using SeriesColor = SeriesColors::Color SeriesColors::*;

// One series of a pane: its quote-table column, its colour and the prefix of its
// value label over the upper and over the lower pane.
struct PaneSeries {
    int column = -1;  // -1: the kind has no such series
    SeriesColor color = nullptr;
    PeriodText upperPrefix;
    PeriodText lowerPrefix;
    bool exists() const { return column >= 0; }
};

// How a kind's series are drawn.
enum class PaneLines {
    VolumeBars,           // bars of the first series, the extra ones as lines on pens 1 to 3
    Lines,                // each series a line of its own on pens 4 and 5
    LinesFromFullHeight,  // the same, the first stroke seeded over the full image height
    KDPair,               // K and D together where K has a value
    MACDPair,             // DIF and MACD together where MACD has a value, with the bars
};
// What a pane draws around its series.
enum class PaneFrame {
    PriceGrid,        // the price grid after the lines
    SplitPriceGrid,   // a split background first, then the price grid
    LevelLines,       // level lines
    LevelLinesAt100,  // level lines around 100
    None,             // the MACD routine draws its own levels with every bar
    OBVGrid,          // the indicator grid in the upper pane, the price grid in the lower
};

// Everything the program knows of one kind: what it computes, how its pane
// scale is found and drawn, and the captions and values it shows.
struct PaneKindInfo {
    PaneKind kind;
    // The kind's item in the upper and in the lower pane's list.
    const char* upperListItem;
    const char* lowerListItem;
    // The kind's drawer (indicator_panes.h) with the source's periods.
    void (*draw)(const PaneSource& s, Canvas& image);
    Indicator compute;
    PaneLines lines;
    PaneFrame frame;
    PaneSeries first, second;
    std::array<PaneSeries, 3> extra;  // the volume's averages
    // The information page's two captions and the reading an upper pane selects;
    // nullopt leaves them as they are.
    std::optional<PeriodText> infoCaption1, infoCaption2;
    std::optional<ReadingKind> reading;
    // The readout's captions over the upper and the lower pane, and its decimals.
    PeriodText upperCaption1, upperCaption2, lowerCaption1, lowerCaption2;
    int decimals = 2;
};

const PaneKindInfo& paneKindInfo(PaneKind kind);

// The items of the upper or the lower pane's list, in list order.
QStringList paneListItems(bool upper);

// One item of the indicator-reading choice: its caption, the title of its panel
// and the kind it draws in the upper pane (none for "無").
struct ReadingChoice {
    ReadingKind kind;
    const char* item;
    const char* title;
    std::optional<PaneKind> pane;
};
const ReadingChoice& readingChoice(ReadingKind kind);
// The items of the choice, in the order of ReadingKind.
QStringList readingChoiceItems();
