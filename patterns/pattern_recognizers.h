#pragma once

#include "chart/bar_data.h"
#include "patterns/kline_readings.h"
#include "patterns/pattern_name_mark.h"
#include "state/pattern_records.h"

#include <QString>

// How the pattern recognisers report what they find on an analysis window's (or
// a scan's) bars, day 2 or day 3 being the bar `selected`.
enum class RecognizerMode {
    // The reading lines into the target's boxes (the day-line click).
    Reading,
    // The found name written over the bar on the chart (the automatic marks), and
    // given as the result; empty when nothing fits.
    ChartMark,
    // Only the result text: the code followed by the name, "無" when nothing fits
    // (the buy and sell analysis: "20"/"30" bearish, "21"/"31" bullish reversals,
    // the name from the fifth character).
    ResultText,
};

// Where the recognisers report; nothing reads outside the list.
struct RecognizerOutputs {
    KLineReadingTarget* readings = nullptr;  // RecognizerMode::Reading
    const NameMarkPlace* chart = nullptr;    // RecognizerMode::ChartMark
};

// Two-bar patterns. Without a bar before `selected` the result is empty, a reading
// reads "無" with the default texts, and nothing is drawn.
QString FindKType2(const StkDataList& bars, int selected, RecognizerMode mode, const RecognizerOutputs& out = {});
// Three-bar patterns. With too few bars the result text is "" at the first bar and
// "無" at the second, a reading reads "無", nothing is drawn.
QString FindKType3(const StkDataList& bars, int selected, RecognizerMode mode, const RecognizerOutputs& out = {});
// What FindKType2 and FindKType3 give as their result text for the bar `selected`, from the
// recogniser's answer `found` for it (matchEveryTwoBar / matchEveryThreeBar: a
// position in twoBarPatterns() / threeBarPatterns(), -1 for none, kNoRoom for too
// few bars), without measuring the bars again.
QString twoBarResult(int found);
QString threeBarResult(int found, int selected);
// The user's patterns of the slice's `PatternGrid`; every mode stores the bars'
// codes and prices in the slice. With too few bars nothing is stored or
// drawn and a reading reads no match. Only a chart mark gives a result: the name drawn.
QString FindMyKType(const StkDataList& bars, int selected, RecognizerMode mode, const UserPatternSlice& slice,
                    const RecognizerOutputs& out = {});
