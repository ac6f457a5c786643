#pragma once

#include "chart/bar_data.h"
#include "patterns/pattern_name_mark.h"
#include "state/pattern_records.h"

#include <QString>
#include <optional>

// The automatic scans of the chart, in the order of their choices: which
// recogniser writes the names of its patterns over the bars.
enum class AutoScan { None = 0, TwoBar = 1, ThreeBar = 2, User = 3 };

// The scan of a choice's index; None for an index outside the choices.
AutoScan autoScanOfItem(int item);

// What a scan over the bars did: the index of the last bar scanned and the number
// of patterns it marked.
struct MarkedPatterns {
    int LastBar = 0;
    int Found = 0;
    bool operator==(const MarkedPatterns&) const = default;
};

// Runs the scan's recogniser in its chart mode on every bar in turn, newest first,
// each bar against the bars before it, so that every pattern found gets its name
// over the bars that form it. The user patterns are those of the slice's `PatternGrid`.
// Nothing when no bar was scanned (no scan chosen, or no bars).
std::optional<MarkedPatterns> markPatterns(const StkDataList& bars, AutoScan scan, const NameMarkPlace& place,
                                           const UserPatternSlice& userPatterns);

// The point size of the names from the text the user typed: a whole number from 1
// to 72 once trimmed; nothing for any other text, so that a half-typed size never
// reaches the drawing.
std::optional<int> markFontSizeOf(const QString& text);
