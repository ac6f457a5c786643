/*
 * Recognises the two-bar, three-bar and user patterns that end at a bar, and sends the result to
 * one of three outputs chosen by the mode. `ResultText` returns a result string. `Reading` writes
 * labelled day lines into the reading target and returns an empty string. `ChartMark` draws a
 * found name on the chart and returns it. `findBarPattern` serves both `FindKType2` and
 * `FindKType3`; `FindMyKType` does the same for the user patterns.
 */
#include "patterns/pattern_recognizers.h"

#include "patterns/bar_patterns.h"
#include "patterns/user_patterns.h"
#include "platform/number_text.h"

#include <QStringList>

#include <array>
#include <vector>

namespace {

QString f2(double v) { return numtext::formatFixed(v, 2); }

struct DayLabels {
    const char* date;
    const char* open;
    const char* close;
    const char* high;
    const char* low;
};
const DayLabels kYesterday{"前日收盤日: ", "前日開盤: ", "前日收盤: ", "前日最高: ", "前日最低: "};
const DayLabels kToday{"今天收盤日: ", "今日開盤: ", "今日收盤: ", "今日最高: ", "今日最低: "};
// Indexed by a day's offset from the pattern's first bar.
const DayLabels kDays[3] = {
    {"第一天收盤日: ", "第一天開盤: ", "第一天收盤: ", "第一天最高: ", "第一天最低: "},
    {"第二天收盤日: ", "第二天開盤: ", "第二天收盤: ", "第二天最高: ", "第二天最低: "},
    {"第三天收盤日: ", "第三天開盤: ", "第三天收盤: ", "第三天最高: ", "第三天最低: "},
};

void addDay(QStringList& lines, const DayLabels& l, const StkData::tStkData& bar)
{
    // Each day adds five lines: its date, open, close, high and low, with prices to two decimals.
    lines << QString::fromUtf8(l.date) + bar.Date << QString::fromUtf8(l.open) + f2(bar.Open)
          << QString::fromUtf8(l.close) + f2(bar.Close) << QString::fromUtf8(l.high) + f2(bar.High)
          << QString::fromUtf8(l.low) + f2(bar.Low);
}

bool inList(const StkDataList& bars, int selected) { return selected >= 0 && selected < static_cast<int>(bars.size()); }

// The reading of a pattern ending at `selected` over `days` bars; the days the list
// lacks are left out and the pattern reads "無".
QStringList patternLines(const StkDataList& bars, int selected, int days, const BarPattern& p, const DayLabels* labels)
{
    // `first` is negative near the list's start: with `selected` 1 and 3 days, `first` is -1, the
    // code comes from bar 0, and only bars 0 and 1 are added, labelled as the second and third
    // days.
    const int first = selected - days + 1;
    QStringList lines{QStringLiteral("股票代號: ") + bars[std::max(first, 0)].Code,
                      QStringLiteral("明顯型態: ") + p.Name, QStringLiteral("說明: ") + p.Condition,
                      QStringLiteral("強烈度: ") + p.Advice};
    for (int d = 0; d < days; ++d)
        if (first + d >= 0) addDay(lines, labels[d], bars[first + d]);
    return lines;
}

// The result text of a two-bar or three-bar pattern's position (-1 for none), each
// pattern's text made once.
QString resultText(int found, bool threeBar)
{
    // The statics are built on the first call and reused; the empty pattern's text stands for
    // index -1.
    static const QString none = BarPattern{}.resultText();
    static const auto texts = [] {
        std::array<std::vector<QString>, 2> made;
        for (const BarPattern& p : twoBarPatterns()) made[0].push_back(p.resultText());
        for (const BarPattern& p : threeBarPatterns()) made[1].push_back(p.resultText());
        return made;
    }();
    // `threeBar` picks the two-bar texts (0) or the three-bar texts (1).
    return found < 0 ? none : texts[threeBar][static_cast<std::size_t>(found)];
}

QString findBarPattern(const StkDataList& bars, int selected, RecognizerMode mode, const RecognizerOutputs& out,
                       int days)
{
    if (!inList(bars, selected)) return {};
    if (mode == RecognizerMode::ResultText) {
        const std::optional<int> found =
            days == 2 ? matchTwoBarIndex(bars, selected) : matchThreeBarIndex(bars, selected);
        // When there is no index, `kNoRoom` is passed on: `twoBarResult` then gives an empty
        // string, and `threeBarResult` gives the empty pattern's text only at bar 1.
        return days == 2 ? twoBarResult(found.value_or(kNoRoom)) : threeBarResult(found.value_or(kNoRoom), selected);
    }
    const std::optional<BarPattern> found = days == 2 ? matchTwoBar(bars, selected) : matchThreeBar(bars, selected);
    // A reading is written even without a match, from an empty `BarPattern`.
    if (mode == RecognizerMode::Reading && out.readings) {
        static const DayLabels kTwo[2] = {kYesterday, kToday};
        const QStringList lines =
            patternLines(bars, selected, days, found.value_or(BarPattern{}), days == 2 ? kTwo : kDays);
        out.readings->setReading(days == 2 ? PatternBox::TwoBar : PatternBox::ThreeBar, lines.join(QLatin1Char('\n')));
    } else if (mode == RecognizerMode::ChartMark && out.chart && found && found->found()) {
        drawPatternName(*out.chart, {bars[selected + 1 - days].X, bars[selected].X}, found->Name);
        // Only a chart mark of a found pattern returns a name, so callers can count what was
        // drawn.
        return found->Name;
    }
    return {};
}

}  // namespace

QString twoBarResult(int found) { return found == kNoRoom ? QString() : resultText(found, false); }

QString threeBarResult(int found, int selected)
{
    // A second bar has no three-bar pattern: the buy and sell analysis reads "無".
    if (found == kNoRoom) return selected == 1 ? resultText(-1, true) : QString();
    return resultText(found, true);
}

QString FindKType2(const StkDataList& bars, int selected, RecognizerMode mode, const RecognizerOutputs& out)
{
    return findBarPattern(bars, selected, mode, out, 2);
}

QString FindKType3(const StkDataList& bars, int selected, RecognizerMode mode, const RecognizerOutputs& out)
{
    return findBarPattern(bars, selected, mode, out, 3);
}

QString FindMyKType(const StkDataList& bars, int selected, RecognizerMode mode, const UserPatternSlice& slice,
                    const RecognizerOutputs& out)
{
    if (!inList(bars, selected)) return {};
    const std::optional<QString> found = matchUserPattern(bars, selected, slice);
    // "無" marks no match, so a user pattern with that name reads as none too.
    QString name = found.value_or(QStringLiteral("無"));
    const bool none = name == QStringLiteral("無");
    if (mode == RecognizerMode::Reading && out.readings) {
        const int first = selected - 2;
        // The first line is the headline: the found name, or the message that no user pattern
        // matched.
        QStringList lines{none ? QStringLiteral("未在自訂型態中發現警訊!") : name,
                          QStringLiteral("股票代號: ") + bars[std::max(first, 0)].Code,
                          QStringLiteral("明顯型態: ") + name, QStringLiteral("說明: 建議以虛擬K線判斷"),
                          QStringLiteral("強烈度: 不詳")};
        for (int d = 0; d < 3; ++d)
            if (first + d >= 0) addDay(lines, kDays[d], bars[first + d]);
        out.readings->setReading(PatternBox::User, lines.join(QLatin1Char('\n')));
    } else if (mode == RecognizerMode::ChartMark && out.chart && !none) {
        drawPatternName(*out.chart, {bars[selected - 2].X, bars[selected].X}, name);
        return name;
    }
    return {};
}
