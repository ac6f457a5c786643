/*
 * Sorts one candle into a class code, a name and a strength text from its open, close, high and
 * low, and builds the lines of a K-line page's box. classifyCandle rounds the prices, derives the
 * day limit from the close, and sends rising and falling candles to classifyBody with the kRising
 * or kFalling tables, and equal open and close to classifyDoji. Both grade the body and shadows,
 * then index the tables by those grades. readCandle turns the class into page lines, and
 * ClassifyKLine writes them and the code to a target. VirtualKLine merges several bars into one
 * candle.
 */
#include "patterns/candle_classes.h"

#include "patterns/candle_grading.h"
#include "platform/number_text.h"

#include <algorithm>
#include <optional>

using candle::BodyGrade;
using candle::round2;

namespace {

// The tables keep UTF-8 literals; each picked row becomes a CandleClass in the order code, name,
// strength.
CandleClass cls(const char* code, const char* name, const char* strength)
{
    return {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(strength)};
}

// A single shadow of a candle with a body: long from twice the body, medium from
// the body itself.
enum class ShadowGrade { Long, Medium, Short };
ShadowGrade gradeAgainstBody(double shadow, double body)
{
    // With a body of 0.50, a shadow of 1.00 is long, 0.60 medium and 0.40 short.
    if (shadow >= round2(2 * body)) return ShadowGrade::Long;
    if (shadow >= body) return ShadowGrade::Medium;
    return ShadowGrade::Short;
}

// A doji's shadow against the limit: on a cross 2T/3 is still medium; on a T line
// or a tombstone it is already long.
ShadowGrade gradeCrossShadow(double shadow, double limit)
{
    // With a limit of 0.21, a shadow of 0.14 is exactly 2T/3. Here 3 × 14 = 42 is not above 2 × 21
    // = 42, so it is medium. gradeSingleShadow's "at least" makes it long.
    if (candle::aboveTwoThirds(shadow, limit)) return ShadowGrade::Long;
    if (candle::aboveThird(shadow, limit)) return ShadowGrade::Medium;
    return ShadowGrade::Short;
}
ShadowGrade gradeSingleShadow(double shadow, double limit)
{
    if (candle::atLeastTwoThirds(shadow, limit)) return ShadowGrade::Long;
    if (candle::aboveThird(shadow, limit)) return ShadowGrade::Medium;
    return ShadowGrade::Short;
}

// The tables below hold a row for each grade, by the grade's number.
static_assert(static_cast<int>(BodyGrade::Long) == 0 && static_cast<int>(BodyGrade::Short) == 2,
              "the tables hold three body grades, long first");
static_assert(static_cast<int>(ShadowGrade::Long) == 0 && static_cast<int>(ShadowGrade::Short) == 2,
              "the tables hold three shadow grades, long first");

struct Kind {
    // Codes by body grade, long first, and the rows of the shadow cases.
    const char* plain[3][3];       // no shadows
    const char* upper[2][3];       // upper shadow only: long, medium
    const char* upperShort[3][3];  // upper shadow shorter than the body, by body grade
    const char* lower[2][3];
    const char* lowerShort[3][3];
    const char* spindle[3];          // either shadow longer than the body
    const char* spindleShort[3][3];  // both shadows at most the body, by body grade
};

const Kind kRising{
    {{"1A", "長紅線", "強"}, {"1B", "中紅線", "中"}, {"1C", "小紅線", "弱"}},
    {{"2A", "長上影陽線", "強"}, {"2B", "中上影陽線", "中"}},
    {{"2CA", "長紅短上影線", "影線弱實體強"}, {"2CB", "中紅短上影線", "影線弱實體中"}, {"2C", "短上影陽線", "弱"}},
    {{"3A", "長下影陽線", "強"}, {"3B", "中下影陽線", "中"}},
    {{"3CA", "長紅短下影線", "影線弱實體強"}, {"3CB", "中紅短下影線", "影線弱實體中"}, {"3C", "短下影陽線", "弱"}},
    {"4B", "陽紡錘", "影線愈長就愈強"},
    {{"4AA", "長紅紡錘線", "影線弱實體強"}, {"4AB", "中紅紡錘線", "影線弱實體中"}, {"4A", "上下均短陽紡錘", "弱"}},
};
const Kind kFalling{
    {{"5A", "長黑線", "強"}, {"5B", "中黑線", "中"}, {"5C", "小黑線", "弱"}},
    {{"6A", "長上影陰線", "強"}, {"6B", "中上影陰線", "中"}},
    {{"6CA", "長黑短上影線", "實體強影線弱"}, {"6CB", "中黑短上影線", "實體中影線弱"}, {"6C", "短上影陰線", "弱"}},
    {{"7A", "長下影陰線", "強"}, {"7B", "中下影陰線", "中"}},
    {{"7CA", "長黑短下影線", "實體強影線弱"}, {"7CB", "中黑短下影線", "實體中影線弱"}, {"7C", "短下影陰線", "弱"}},
    {"8B", "陰紡錘", "影線愈長就愈強"},
    {{"8AA", "長黑紡錘線", "實體強影線弱"}, {"8AB", "中黑紡錘線", "實體中影線弱"}, {"8A", "上下均短陰紡錘", "弱"}},
};

CandleClass pick(const char* const (&row)[3]) { return cls(row[0], row[1], row[2]); }

// top is the larger of open and close, bottom the smaller. Example: open 100, close 101, high 103,
// low 100 gives limit 7.07, body 1.00, upper 2.00 and no lower shadow. The body is short (300 is
// not above 707), and 2.00 ≥ 2 × 1.00 makes the shadow long, so the result is upper[0], "2A".
CandleClass classifyBody(const Kind& kind, double top, double bottom, double high, double low, double limit)
{
    const double body = round2(top - bottom);
    const double upper = round2(high - top);
    const double lower = round2(bottom - low);
    const int grade = static_cast<int>(candle::gradeBody(body, limit));
    const bool hasUpper = high > top;
    const bool hasLower = low < bottom;
    // A high under the body's top or a low over its bottom fits no table, so all three texts stay
    // empty.
    if (high < top || low > bottom) return {};
    if (!hasUpper && !hasLower) return pick(kind.plain[grade]);
    if (hasUpper && !hasLower) {
        const ShadowGrade g = gradeAgainstBody(upper, body);
        // upper holds rows only for Long and Medium, so here the cast is 0 or 1. A short shadow
        // picks its row by body grade instead.
        return g == ShadowGrade::Short ? pick(kind.upperShort[grade]) : pick(kind.upper[static_cast<int>(g)]);
    }
    if (!hasUpper) {
        const ShadowGrade g = gradeAgainstBody(lower, body);
        return g == ShadowGrade::Short ? pick(kind.lowerShort[grade]) : pick(kind.lower[static_cast<int>(g)]);
    }
    // With both shadows, either one longer than the body gives the single spindle row, whatever
    // the body grade.
    if (upper > body || lower > body) return pick(kind.spindle);
    return pick(kind.spindleShort[grade]);
}

// The nine crosses by upper and lower shadow grade (long, medium, short).
const char* const kCrosses[3][3][3] = {
    {{"9C", "上下均長十字線", "強"}, {"9I", "上長下中十字線", "強"}, {"9H", "上長下短十字線", "強"}},
    {{"9G", "上中下長十字線", "中"}, {"9B", "上下均中十字線", "中"}, {"9F", "上中下短十字線", "中"}},
    {{"9E", "上短下長十字線", "中"}, {"9D", "上短下中十字線", "中"}, {"9A", "上下均短十字線", "弱"}},
};
const char* const kTLines[3][3] = {{"10C", "長T字線", "強"}, {"10B", "中T字線", "中"}, {"10A", "短T字線", "弱"}};
const char* const kTombstones[3][3] = {
    {"11C", "長墓碑十字線", "強"}, {"11B", "中墓碑十字線", "中"}, {"11A", "短墓碑十字線", "弱"}};

// Example: close 3.00, limit 0.21. With high 3.00 and low 2.86, the lower shadow of 0.14 (42 ≥ 42)
// makes a long T line, "10C". With high 3.14 too, both shadows of 0.14 are medium on a cross,
// "9B".
CandleClass classifyDoji(double price, double high, double low, double limit)
{
    const double upper = round2(high - price);
    const double lower = round2(price - low);
    if (high > price && low < price) {
        const int u = static_cast<int>(gradeCrossShadow(upper, limit));
        const int d = static_cast<int>(gradeCrossShadow(lower, limit));
        return pick(kCrosses[u][d]);
    }
    if (high == price && low < price) return pick(kTLines[static_cast<int>(gradeSingleShadow(lower, limit))]);
    if (low == price && high > price) return pick(kTombstones[static_cast<int>(gradeSingleShadow(upper, limit))]);
    if (high == price && low == price) return cls("12A", "一字線", "強");
    // Reached only when the high is below the price or the low above it.
    return {};
}

QString f2(double v) { return numtext::formatFixed(v, 2); }

// The lines of a virtual candle's page; none for the single candle's page.
struct VirtualPage {
    const char* caption;
    const char* closeLabel;
    const char* highLabel;
    const char* lowLabel;
};
std::optional<VirtualPage> virtualPageOf(CandlePage page)
{
    switch (page) {
    case CandlePage::Single: return std::nullopt;
    case CandlePage::Virtual2:
        return VirtualPage{"二根k線合成之虛擬K線", "第二根K線收盤價: ", "二根K線中最高價: ", "二根K線中最低價: "};
    case CandlePage::Virtual3:
        return VirtualPage{"三根k線合成之虛擬K線", "最後一根K線收盤價: ", "三根K線中最高價: ", "三根K線中最低價: "};
    case CandlePage::Virtual4:
        return VirtualPage{"四根k線合成之虛擬K線", "最後一根K線收盤價: ", "四根K線中最高價: ", "四根K線中最低價: "};
    case CandlePage::Virtual5:
        return VirtualPage{"五根k線合成之虛擬K線", "最後一根K線收盤價: ", "五根K線中最高價: ", "五根K線中最低價: "};
    }
    // Reached only for a value outside the listed pages.
    return std::nullopt;
}

}  // namespace

// Example: open 100, close 104, high 104, low 100. The limit is round2(104 × 0.07) = 7.28. The
// body of 4.00 gives 1200, not above 1456 but above 728, so it is medium with no shadows: "1B".
CandleClass classifyCandle(double open, double close, double high, double low)
{
    const double o = round2(open);
    const double c = round2(close);
    const double h = round2(high);
    const double l = round2(low);
    const double limit = candle::DayLimit(c);
    if (c > o) return classifyBody(kRising, c, o, h, l, limit);
    if (c < o) return classifyBody(kFalling, o, c, h, l, limit);
    return classifyDoji(c, h, l, limit);
}

Candle VirtualKLine(const StkDataList& bars, int last, int n)
{
    // Example: last 10, n 3 gives first 8: the open of bar 8, the close of bar 10, and the high
    // and low over bars 8 to 10.
    const int first = last - n + 1;
    Candle v{bars[first].Open, bars[last].Close, bars[first].High, bars[first].Low};
    for (int i = first + 1; i <= last; ++i) {
        v.High = std::max(v.High, bars[i].High);
        v.Low = std::min(v.Low, bars[i].Low);
    }
    return v;
}

QString virtualPageCaption(CandlePage page)
{
    const std::optional<VirtualPage> p = virtualPageOf(page);
    return p ? QString::fromUtf8(p->caption) : QString();
}

CandleReading readCandle(const StkData::tStkData& selected, const QString& code, const QString& date, double open,
                         double close, double high, double low, CandlePage page)
{
    // The class comes from the arguments on every page; its strength forms the third line of
    // either box.
    CandleReading r{classifyCandle(open, close, high, low), {}};
    const QString strength = QStringLiteral("強烈度: ") + r.Class.Strength;
    const std::optional<VirtualPage> p = virtualPageOf(page);
    // The single page shows the stored prices of `selected`, unrounded and formatted to two
    // places, not the arguments the class was computed from.
    if (!p) {
        r.Lines = {QStringLiteral("日期: ") + date + QStringLiteral("  股票代號: ") + code,
                   r.Class.Name,
                   strength,
                   QStringLiteral("開盤: ") + f2(selected.Open),
                   QStringLiteral("收盤: ") + f2(selected.Close),
                   QStringLiteral("最高: ") + f2(selected.High),
                   QStringLiteral("最低: ") + f2(selected.Low)};
        return r;
    }
    // A virtual page shows the rounded arguments, the very values classified.
    r.Lines = {QString::fromUtf8(p->caption),
               r.Class.Name,
               strength,
               QStringLiteral("第一根K線開盤價: ") + f2(round2(open)),
               QString::fromUtf8(p->closeLabel) + f2(round2(close)),
               QString::fromUtf8(p->highLabel) + f2(round2(high)),
               QString::fromUtf8(p->lowLabel) + f2(round2(low))};
    return r;
}

void ClassifyKLine(KLineReadingTarget& target, const StkData::tStkData& selected, const QString& code,
                   const QString& date, double open, double close, double high, double low, CandlePage page)
{
    const CandleReading r = readCandle(selected, code, date, open, close, high, low, page);
    // The lines are joined by newlines into the one text of the page's box.
    target.setPatternCode(page, r.Class.Code);
    target.setReading(page, r.Lines.join(QLatin1Char('\n')));
}
