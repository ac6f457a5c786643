#pragma once

#include "bar_data.h"

#include <QString>
#include <optional>

// A two-bar or three-bar pattern: its four-digit code (first digit the number of
// bars; second 0 bearish reversal, 1 bullish reversal, 2 bearish continuation,
// 3 bullish continuation), its name, what it looks like and what it signals.
struct BarPattern {
    QString Code;
    QString Name = QStringLiteral("無");
    QString Condition = QStringLiteral("建議以虛擬K線判斷");
    QString Advice = QStringLiteral("不詳");

    bool found() const { return !Code.isEmpty(); }
    // The result the other subsystems read: the code followed by the name, or
    // "無" when nothing fits.
    QString resultText() const { return Code + Name; }
};

// The first pattern, in the fixed test order, that the bar `selected` of the list
// ends (day 2 is `selected`, day 1 the bar before). No value when there is no day
// 1; a default BarPattern (no code, "無") when none fits.
std::optional<BarPattern> MatchTwoBar(const StkDataList& bars, int selected);
// The same for the three-bar patterns (days 1 and 2 are the two bars before).
std::optional<BarPattern> MatchThreeBar(const StkDataList& bars, int selected);

// Every pattern the recognisers know, in test order, for lists and tests.
const std::vector<BarPattern>& TwoBarPatterns();
const std::vector<BarPattern>& ThreeBarPatterns();
