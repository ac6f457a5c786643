#pragma once

#include "chart/bar_data.h"
#include "store/stock_days.h"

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
std::optional<BarPattern> matchTwoBar(const StkDataList& bars, int selected);
// The same for the three-bar patterns (days 1 and 2 are the two bars before).
std::optional<BarPattern> matchThreeBar(const StkDataList& bars, int selected);
// The same answers as positions in twoBarPatterns() / threeBarPatterns(), -1 when
// none fits: what a scan over many bars compares, without copying texts.
std::optional<int> matchTwoBarIndex(const StkDataList& bars, int selected);
std::optional<int> matchThreeBarIndex(const StkDataList& bars, int selected);

// The answers for every day of a list of chartable days (rounded by makeChartable)
// at once, each day measured once: found[i]
// is the position of the pattern day i ends, -1 when none fits, and kNoRoom for
// the first days, which have too few days before them.
inline constexpr int kNoRoom = -2;
void matchEveryTwoBar(const std::vector<StockDay>& days, std::vector<int>& found);
void matchEveryThreeBar(const std::vector<StockDay>& days, std::vector<int>& found);
// Both for bars whose prices are rounded already, as the bars of chartable days
// are, each measured once without rounding again (a scan over a whole market):
// two[i] and three[i] are what matchTwoBarIndex and matchThreeBarIndex give for
// bar i (kNoRoom where they give no value).
void matchEveryRoundedBar(const StkDataList& bars, std::vector<int>& two, std::vector<int>& three);

// Every pattern the recognisers know, in test order, for lists and tests.
const std::vector<BarPattern>& twoBarPatterns();
const std::vector<BarPattern>& threeBarPatterns();
