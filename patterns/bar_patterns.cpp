/*
 * Recognises two- and three-day candle patterns in daily bars and gives each match its code, name,
 * condition and advice text. Each day is measured once into whole cents, with a colour from close
 * against open and a limit from candle::dayLimitOfRounded. The colours of the consecutive days
 * pick a short list of rules from a table built on first use, and those rules are tested in table
 * order until one holds. A rule's index is also the index of its text and of its pattern in
 * twoBarPatterns or threeBarPatterns, so each rule table and its text table must keep the same
 * order and length. The single-window functions answer for one selected bar, while the matchEvery
 * functions fill one result per bar in a single pass, carrying the previous days forward.
 */
#include "patterns/bar_patterns.h"

#include "patterns/candle_grading.h"

#include <algorithm>
#include <array>
#include <tuple>

using candle::Cents;
using candle::cents;

namespace {

// The values -1, 0 and 1 are what colourKey shifts to 0, 1 and 2; a day whose close equals its
// open is Flat.
enum Colour { Black = -1, Flat = 0, Red = 1 };

// One day of a pattern: its rounded prices, limit and body, in whole cents, so
// that every test compares exactly and a price stands against the middle of a
// body as twice the price against the sum of the body's ends.
struct Day {
    // Cents after rounding, so equal prices compare equal with no floating-point tolerance.
    Cents O, C, H, L;
    // The day's limit, taken from the rounded close; the tests judge bodies and shadows as halves
    // or thirds of it.
    Cents Lim;
    // The absolute difference of open and close, never negative.
    Cents Body;
    Colour colour;
    // A "medium-long" body: more than half the day's limit, strictly.
    bool longBody() const { return 2 * Body > Lim; }
};

// A day of rounded prices, measured.
Day measured(double o, double c, double h, double l)
{
    // Body and colour start as 0 and Flat and are set below from the same cents every test reads.
    Day d{cents(o), cents(c), cents(h), cents(l), cents(candle::dayLimitOfRounded(c)), 0, Flat};
    d.Body = d.C > d.O ? d.C - d.O : d.O - d.C;
    // Example: open 10.00 and close 10.50 give Body 50 and Red; an open equal to the close gives
    // Body 0 and Flat.
    d.colour = d.C > d.O ? Red : d.C < d.O ? Black : Flat;
    return d;
}

// A bar of an analysis window, its prices rounded first.
Day dayOf(const StkData::tStkData& bar)
{
    using candle::round2;
    // Rounding before measuring lets a bar of an analysis window compare the same way as a
    // chartable day with the same prices.
    return measured(round2(bar.Open), round2(bar.Close), round2(bar.High), round2(bar.Low));
}

// A chartable day, whose prices are rounded already.
Day dayOf(const StockDay& day) { return measured(day.Open, day.Close, day.High, day.Low); }

// Strictly between, in either order of the bounds' names.
bool between(Cents low, Cents v, Cents high) { return low < v && v < high; }

// The four texts of one pattern as UTF-8 literals; patternOf turns them into a BarPattern.
struct PatternText {
    const char* code;
    const char* name;
    const char* condition;
    const char* advice;
};

// Entry i is the text of kTwoBarRules[i], and the order here is the test order, so moving an entry
// means moving its rule too.
const PatternText kTwoBarTexts[] = {
    {"2001", "烏雲罩頂", "第一天中長紅,第二天中長黑,第二天的中長黑收盤價跌到前日中長紅實體的一半",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"2002", "覆蓋線", "第一天中長紅,第二天中長黑,第二天的中長黑收盤價在前日中長紅線收盤價之下",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"2003", "空頭相遇線", "第一天中長紅,第二天中長黑,第二天的中長黑收盤價等於前日中長紅線收盤價",
     "若此時股價於高檔區,則為一強度賣出訊號,但強度小於烏雲罩頂"},
    {"2004", "空頭反撲", "第一天紅線,第二天中長黑,第二天的中長黑開盤價小於前日紅線開盤價",
     "若此時股價於高檔區,則為一賣出訊號"},
    {"2005", "陰線吞噬", "第一天收紅,第二天收中長黑,第二天的中長黑實體完全吃掉第一天陽線的實體",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"2006", "空頭陰孕育線", "第一天收中長紅,第二天收黑,第二天的黑實體完全在第一天陽線的實體範圍裡面",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"2201", "空頭隔離線", "第一天收紅,第二天收黑,二天的開盤價相同", "若處於跌勢中,為一連續訊號,後市續跌"},
    {"2101", "貫穿線", "第一天出現一根中長黑線,第二天出現一根中長紅線,第二天的中長紅收盤價貫穿第一天中長黑實體的一半",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"2102", "多頭相遇線",
     "第一天出現一根中長黑線,第二天出現一根中長紅線,第二天的中長紅收盤價等於第一天中長黑實體的收盤價",
     "若此時股價於低檔區,則為一買進訊號,但強度小於貫穿線"},
    {"2103", "多頭反撲", "第一天黑線,第二天中長紅,第二天的中長紅開盤價高於前日紅線開盤價",
     "若此時股價於低檔區,則為一買進訊號"},
    {"2104", "陽線吞噬", "昨日收黑,今日收中長紅,今日的中長紅實體完全吃掉第昨日陰線的實體",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"2105", "多頭陽孕育線", "第一天收中長黑,第二天收紅,第二天的紅實體完全在第一天黑線的實體範圍裡面",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"2301", "多頭隔離線", "第一天收黑,第二天收紅,二天的開盤價相同",
     "二根K線的合成為十字線.若處於漲勢中,為一連續訊號,後市續漲"},
    {"2202", "頸上線", "第一天收黑,第二天收紅,第二天的收盤價低於第一天黑線的收盤價,但高於前一天的最低價",
     "項上線通常出現在跌勢.第一根長黑線強化空頭劫氣勢.第二天開盤向下跳空,但並未維持跌勢.價格回升,止於前一天的最低價."
     "收盤價並未高於前一日最低價,下降趨勢會立刻恢復."},
    {"2203", "頸內線", "第一天收黑,第二天收紅,第二天的收盤價在第一天黑線的收盤價附近",
     "項內線通常出現在跌勢.第一根長黑線強化空頭劫氣勢.第二天開盤向下跳空,但並未維持跌勢.價格回升,止於前一天的收盤價,"
     "下降趨勢會立刻恢復,但因收盤價比頸上線稍高,下降趨勢比較緩和."},
    {"2204", "戮入線",
     "第一天出現一根中長黑線,第二天出現一根中長紅線,第二天的中長紅收盤價貫穿第一天中長黑實體,"
     "貫穿程度未及第一天中長黑實體的一半",
     "戮入線代表下跌市場中,止跌回升失敗,使得多頭氣餒,買盤縮手,下降趨劫將持續發展."},
    {"2107", "低價配",
     "第一天出現一根中長黑線,第二天出現一黑線,第二天的黑線完全被第一天的中長黑線覆蓋,而且收盤價與前日相同.",
     "市場處於下降趨勢,出現中長黑線更強化此下跌趨勢.第二天,價格開高走低,二天收盤價同.這代表新低價受到測試,底部己形成,"
     "為一底部反轉訊號."},
    {"2007", "空頭星形十字", "昨日收中長紅,今日出現十字線,而且十字線的橫線需在前日的收盤價之上,有跳空現象",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"2108", "多頭星形十字", "昨日收中長黑,今日出現十字線,而且十字線的橫線需在前日的收盤價之下,有跳空現象",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"2008", "空頭陽孕育線(空頭陽包陽)", "第一天收中長紅,第二天收紅,第二天的紅實體完全在第一天陽線的實體範圍裡面",
     "若此時股價於高檔區,則為一強度賣出訊號."},
    {"2109", "多頭陰孕育線(多頭陰包陰)", "第一天收中長黑,第二天收黑,第二天的黑實體完全在第一天黑線的實體範圍裡面",
     "市場處於下降趨勢,出現中長黑線更強化此下跌趨勢.第二天,價格開高,成交價完全在第一天實體內,為一底部反轉訊號."},
};
// Paired the same way with kThreeBarRules; the names 夜星 and 上漲三白 each appear twice under different
// codes, and each row still has its own rule.
const PatternText kThreeBarTexts[] = {
    {"3001", "翻空最後包容線",
     "第一天中長紅,第二天中長黑,第二天的中長黑收盤價跌到前日中長紅實體的一半,第三天是一根中長紅線,"
     "而且紅線實體的範圍含蓋了第二天黑線實體的部份",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"3002", "夜星",
     "第一天中長紅,第二天跳空開一實體較短的紅線,此紅線的開盤價需大於第一天中長紅的收盤價,第三天往下跳空開一黑線,"
     "且黑線收盤價需低於第二天的收盤價",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"3301", "上肩帶缺口",
     "第一天中長紅;第二天跳空開一紅線,此紅線的開盤價需大於第一天中長紅的收盤價;第三天開一黑線,開盤價在第二天紅色實體內,"
     "且黑線收盤價位於跳空缺口內",
     "隨著第二天跳空的趨勢,第三天雖收黑但並未填補該缺口,所以先前的趨勢會時續發展."},
    {"3003", "夜星",
     "第一天中長紅,第二天跳空開一實體較短的黑線,此黑線的開盤價需大於第一天中長紅的收盤價,第三天往下跳空開一黑線,"
     "且此黑線收盤價需低於第二天的收盤價",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"3004", "雙鴉躍空",
     "第一天中長紅,第二天跳空開一實體較短的黑線,此黑線的開盤價需大於第一天中長紅的收盤價,第三天為一根較長黑線,"
     "而此黑線吞噬了第二天的黑線,第三天與第二天黑線的收盤價都大於第一天中長紅線的開盤價",
     "連續二天的開高走低,多頭氣勢逐漸轉弱,為高檔反轉訊號"},
    {"3005", "雙鴉",
     "第一天中長紅,第二天跳空開一實體較短的黑線,此黑線的開盤價需大於第一天中長紅的收盤價,第三天為黑線,"
     "而此黑線的開盤價位於第二天的實體內,收盤價則位於第一天的實體內",
     "為一高檔賣出訊號.市場的上升走勢中,第二天K線雖然跳空開高,形成一空頭星形的形態,第三天開高走低,"
     "但最高價並未高於第二天的最高價,賣壓湧現.第二天雖有跳空缺口,但很快的就被第三天的黑線填補,"
     "代表多頭氣勢很快就消散了."},
    {"3006", "內困三日翻黑",
     "第一天中長紅,第二天黑線,而黑線實體被第一天紅線實體覆蓋,形成一毋子,第三天收盤走低,收盤價小於第一天紅線的開盤價",
     "若股價在高檔時,為一高檔賣出訊號,亦可看成是空頭毋子的確認型態."},
    {"3007", "外側三日下跌",
     "第一天紅線,第二天中長黑線,而黑線實體覆蓋第一天紅線實體,形成一吞噬型態,第三天收盤走低,"
     "收盤價低於第二天黑線的收盤價",
     "若此時股價於高檔區,則為一強度賣出訊號,可看成是陰線吞噬的確認型態"},
    {"3101", "陽線晨星",
     "第一天中長黑,第二天往下跳空開一實體較短的紅線,此紅線的收盤價需小於第一天中長黑的收盤價,第三天往上跳空收一紅線,"
     "且此紅線開盤價需高於第二天的紅線收盤價",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"3102", "內困三日翻紅",
     "第一天中長黑,第二天紅線,而紅線實體被第一天黑線實體覆蓋,形成一毋子,第三天收盤走高,收盤價大於第一天黑線的開盤價",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"3103", "外側三日上升",
     "第一天黑線,第二天中長紅線,而紅線實體覆蓋第一天黑線實體,形成一吞噬型態,第三天收盤走高,"
     "收盤價大於第二天紅線的收盤價",
     "若此時股價於低檔區,則為一強度買進訊號,可看成是陽線吞噬的確認型態"},
    {"3201", "空頭併肩白線",
     "第一天為中長黑;第二天為紅線,開盤時向下跳空開低,中場拉回但收盤價低於第一天的收盤價;第三天又為紅線,"
     "開盤價與第二天相同,中場拉回但收盤價亦低於第一天的收盤價",
     "在一根中長黑線後出現向下缺口,有連續二根長度類似而且開盤價相同的紅線出現.這表示跌勢只是暫時停頓,後勢會續跌,"
     "為一連續型態."},
    {"3104", "陰線晨星",
     "第一天中長黑,第二天往下跳空開一實體較短的黑線,此黑線的開盤價需小於第一天中長黑的收盤價,第三天往上跳空收一紅線,"
     "且此紅線開盤價需高於第二天黑線的開盤價",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"3202", "下肩帶缺口",
     "第一天中長黑;第二天往下跳空開一黑線,此黑線的開盤價低於第一天中長黑線的收盤價;第三天開一紅線,"
     "開盤價在第二天黑色實體內,且紅線收盤價位於跳空缺口內",
     "隨著第二天向下跳空的趨勢,第三天雖收紅但並未填補該缺口,所以先前的趨勢會時續發展."},
    {"3008", "夜星十字",
     "第一天中長紅,第二天跳空開十字線,此十字線的橫線需大於第一天中長紅的收盤價,第三天往下跳空開一黑線,"
     "且此黑線收盤價需低於第二天十字線的橫線",
     "若此時股價於高檔區,則為一強度賣出訊號"},
    {"3105", "晨星十字",
     "第一天中長黑,第二天往下跳空開十字線,此十字線的橫線需低於第一天中長黑的收盤價,第三天往上跳空開一紅線,"
     "且此紅線開盤價需高於第二天十字線的橫線",
     "若此時股價於低檔區,則為一強度買進訊號"},
    {"3106", "上漲三白", "連續三天出現中長紅線,每天收盤價均較前一天為高,每天的開盤價均位於前一天的實體內",
     "每天開盤稍低,收盤卻創短期高價,若此時股價於低檔區,代表市場的強勁反轉"},
    {"3109", "下跌三白",
     "連續三天出現紅線,每天收盤價均較前一天為高,每天的開盤價均位於前一天的實體內,第二天與第三天出現長上影線,"
     "顯示上升力道惡化了",
     "每天開盤稍低,收盤卻創短期高價,若此時股價於低檔區,代表市場的強勁反轉"},
    {"3107", "上漲三白", "前二天為中長紅線,第三天實體較小,與第二天有跳空現象",
     "每天開盤稍低,收盤卻創短期高價,若此時股價於低檔區,代表市場的強勁反轉"},
    {"3302", "多頭併肩白線", "第一天為中長紅;第二天為紅線,開盤時向上跳空;第三天又為紅線,開盤價與第二天相同",
     "在一根中長紅線後出現向上缺口,有連續二根長度類似而且開盤價相同的紅線出現.這表示漲勢只是暫時停頓,後勢會續漲,"
     "為一連續型態."},
    {"3009", "下跌三黑", "連續三天出現中長黑線,每天收盤價均較前一天為低,每天的開盤價均位於前一天的實體內",
     "每天開盤價均較前一日的收盤價稍高,當天的收盤價創新低.市場在接近頭部時,或已在高價區盤旋一段時間時,"
     "為一趨勢反轉的明顯訊號"},
    {"3010", "三星", "所有三天的實體部份都為一橫線,第二天與前後兩天都有跳空", "在低檔或高檔時,為一強烈反轉訊號"},
    {"3108", "三明治",
     "一根黑線之後出現一根白線,收盤價高於前一天黑線的開盤價,而開盤價在前一天黑線實體內;"
     "第三根黑線的收盤價與第一天黑線收盤價相同,而開盤價大於第二天紅線的收盤價.",
     "型態中出現支撐,價格反轉機會相當高,若在價格下降趨勢中,為一空頭換多頭的訊號"},
};

// The days of a two-bar test and twice the midpoint of day 1's body (C1 + O1):
// a close is at the midpoint when twice the close equals it.
struct Two {
    // Copies of the two measured days, oldest first.
    Day d1, d2;
    // Example: day 1 open 10.00 and close 11.00 give 2100; a day 2 close of 10.50 gives 2 * 1050 =
    // 2100, exactly the midpoint.
    Cents TwoMid1;
};
// A rule is tried only when both days have exactly these colours; the captureless lambdas below
// convert to the plain function pointer.
struct TwoRule {
    Colour c1, c2;
    bool (*test)(const Two&);
};

// In test order, one rule per text above.
const TwoRule kTwoBarRules[] = {
    {Red, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Day 2 closes at or below the midpoint of day 1's body but above its open, after opening
         // above day 1's close. Example: day 1 from 100.00 to 110.00 gives m 21000, and a close of
         // 105.00 passes since 21000 <= 21000.
         return a.longBody() && b.longBody() && a.O < b.C && 2 * b.C <= m && b.O > a.C;
     }},
    {Red, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // The close lies strictly inside day 1's body; a close at or under the midpoint has
         // already matched the rule above, so this rule gets only the closes above the midpoint.
         return a.longBody() && b.longBody() && between(a.O, b.C, a.C) && b.O > a.C;
     }},
    {Red, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Closes equal to the cent; a close one cent off does not match.
         return a.longBody() && b.longBody() && b.C == a.C && b.O > a.C;
     }},
    {Red, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Only day 2's body must be long here, so a short red day 1 still qualifies.
         return b.longBody() && b.O < a.O;
     }},
    {Red, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Day 2's body covers day 1's from both ends, with the bounds included.
         return b.longBody() && b.O >= a.C && b.C <= a.O;
     }},
    {Red, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Day 2's body lies within day 1's, bounds included, and day 2 may be short.
         return a.longBody() && b.O <= a.C && b.C >= a.O;
     }},
    {Red, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Opens equal to the cent.
         return a.longBody() && b.longBody() && b.O == a.O;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // The mirror of the first rule: the close is at or above the midpoint of day 1's body but
         // below its open, and day 2 opens under day 1's close.
         return a.longBody() && b.longBody() && m <= 2 * b.C && b.C < a.O && b.O < a.C;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         return a.longBody() && b.longBody() && b.C == a.C && b.O < a.C;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         return b.longBody() && b.O > a.O;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         return b.longBody() && b.O <= a.C && b.C >= a.O;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         return a.longBody() && b.O >= a.C && b.C <= a.O;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         return a.longBody() && b.longBody() && b.O == a.O;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Day 2's close is strictly between day 1's low and close; day 2 needs neither a gap nor
         // a long body.
         return a.longBody() && between(a.L, b.C, a.C);
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Equal closes after a long black day; a red day 2 of any size qualifies.
         return a.longBody() && b.C == a.C;
     }},
    {Black, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // The close is above day 1's close but strictly under its midpoint, 2 * b.C < m.
         return a.longBody() && b.longBody() && a.C < b.C && 2 * b.C < m && b.O < a.C;
     }},
    {Black, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Both days close at their lows, and the two closes are equal.
         return a.longBody() && b.C == a.C && a.L == a.C && b.L == b.C;
     }},
    {Red, Flat,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // For a flat day the open equals the close, so this asks for the whole cross to stand
         // above the long red day's close.
         return a.longBody() && b.O > a.C;
     }},
    {Black, Flat,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // The mirror of the rule above: the flat day stands below the long black day's close.
         return a.longBody() && b.O < a.C;
     }},
    {Red, Red,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Day 2's red body lies within day 1's, with the bounds included.
         return a.longBody() && b.C <= a.C && b.O >= a.O;
     }},
    {Black, Black,
     [](const Two& t) {
         auto& [a, b, m] = t;
         // Day 2's black body lies within day 1's, with the bounds included.
         return a.longBody() && b.O <= a.O && b.C >= a.C;
     }},
};

// The days of a three-bar test with its derived measures.
struct Three {
    // Copies of the three measured days, oldest first; matchThree computes the fields after them
    // once, so every rule of a colour combination reads the same values.
    Day d1, d2, d3;
    Cents TwoMid1;  // as in Two
    bool Short2;    // day 2's body at most a third of its limit, the bound included
    Cents Shadow2;  // the upper shadows of red days 2 and 3
    Cents Shadow3;
    bool SimilarBodies;  // the smaller body of days 2 and 3 over the larger above 0.8
};
// As TwoRule, gating a test on the colours of all three days.
struct ThreeRule {
    Colour c1, c2, c3;
    bool (*test)(const Three&);
};

// Entry i is tested for the text kThreeBarTexts[i]; within one colour combination the earlier
// entry wins.
const ThreeRule kThreeBarRules[] = {
    {Red, Black, Red,
     [](const Three& t) {
         // std::tie gives references, so a, b and c name t's days without copying them.
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // 2 * b.C < t.TwoMid1 puts day 2's close strictly below the midpoint of day 1's body.
         return a.longBody() && b.longBody() && c.longBody() && 2 * b.C < t.TwoMid1 && b.O > a.C && c.C >= b.O &&
                c.O <= b.C;
     }},
    {Red, Red, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // Short2 holds for the small second body; day 3 only has to open under day 2's open.
         return a.longBody() && t.Short2 && b.O > a.C && c.O < b.O;
     }},
    {Red, Red, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // Day 3 opens strictly inside day 2's body and closes strictly between day 1's close and
         // day 2's open.
         return a.longBody() && b.O > a.C && between(b.O, c.O, b.C) && between(a.C, c.C, b.O);
     }},
    {Red, Black, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && t.Short2 && b.C > a.C && c.O < b.C;
     }},
    {Red, Black, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // Of the Red, Black, Black rules, this is the only one that asks for no long body on any
         // day.
         return b.C > a.C && c.O > b.O && between(a.C, c.C, b.C);
     }},
    {Red, Black, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.C > a.C && between(b.C, c.O, b.O) && between(a.O, c.C, a.C);
     }},
    {Red, Black, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.C > a.O && b.O < a.C && between(b.C, c.O, b.O) && c.C < a.O;
     }},
    {Red, Black, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return b.longBody() && b.O > a.C && b.C < a.O && between(b.C, c.O, b.O) && c.C < b.C;
     }},
    {Black, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && t.Short2 && b.C < a.C && c.O > b.C;
     }},
    {Black, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.C < a.O && b.O > a.C && between(b.O, c.O, b.C) && c.C > a.O;
     }},
    {Black, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return b.longBody() && b.C > a.O && b.O < a.C && between(b.O, c.O, b.C) && c.C > b.C;
     }},
    {Black, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // Day 3 opens at exactly day 2's open, and SimilarBodies compares the two red bodies.
         return a.longBody() && b.C < a.C && c.O == b.O && t.SimilarBodies;
     }},
    {Black, Black, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && t.Short2 && b.O < a.C && c.O > b.O;
     }},
    {Black, Black, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.O < a.C && between(b.C, c.O, b.O) && between(b.O, c.C, a.C);
     }},
    {Red, Flat, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.C > a.C && c.O < b.C;
     }},
    {Black, Flat, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.C < a.C && c.O > b.C;
     }},
    {Red, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.longBody() && c.longBody() && b.C > a.C && between(a.O, b.O, a.C) && c.C > b.C &&
                between(b.O, c.O, b.C);
     }},
    {Red, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // 2 * Shadow > Lim makes each upper shadow more than half its day's limit.
         return a.longBody() && 2 * t.Shadow2 > b.Lim && 2 * t.Shadow3 > c.Lim && b.C > a.C && between(a.O, b.O, a.C) &&
                c.C > b.C && between(b.O, c.O, b.C);
     }},
    {Red, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // 2 * c.Body < c.Lim puts day 3's body strictly under half its limit, the opposite of a
         // long body.
         return a.longBody() && b.longBody() && 2 * c.Body < c.Lim && b.C > a.C && between(a.O, b.O, a.C) &&
                c.C > b.C && c.O > b.C;
     }},
    {Red, Red, Red,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.O > a.C && c.O == b.O;
     }},
    {Black, Black, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         return a.longBody() && b.longBody() && c.longBody() && b.C < a.C && between(a.C, b.O, a.O) && c.C < b.C &&
                between(b.C, c.O, b.O);
     }},
    {Flat, Flat, Flat,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // Three flat days where day 2's close is strictly below both neighbours' closes.
         return b.C < a.C && b.C < c.C;
     }},
    {Black, Red, Black,
     [](const Three& t) {
         auto [a, b, c] = std::tie(t.d1, t.d2, t.d3);
         // c.C == a.C ties day 3's close to day 1's to the cent.
         return a.longBody() && b.longBody() && b.C > a.O && between(a.C, b.O, a.O) && c.O > b.C && c.C == a.C;
     }},
};

// Each rule index is also used as a text index, so the counts must agree; adding a row to only one
// table stops the build.
static_assert(std::size(kTwoBarRules) == std::size(kTwoBarTexts));
static_assert(std::size(kThreeBarRules) == std::size(kThreeBarTexts));

// Converts each of the four texts from UTF-8.
BarPattern patternOf(const PatternText& t)
{
    return {QString::fromUtf8(t.code), QString::fromUtf8(t.name), QString::fromUtf8(t.condition),
            QString::fromUtf8(t.advice)};
}

// N is deduced from the array, so a text table can be passed whole.
template <std::size_t N>
std::vector<BarPattern> allOf(const PatternText (&texts)[N])
{
    std::vector<BarPattern> all;
    for (const PatternText& t : texts) all.push_back(patternOf(t));
    return all;
}

}  // namespace

namespace {

// The rules of each combination of day colours, in test order: the colours of a
// bar's days leave only a few rules to test, often none.
int colourKey(Colour c) { return static_cast<int>(c) + 1; }
// A base-3 key: Red, Black gives 2 * 3 + 0 = 6, and the two-colour keys fill 0 to 8.
int colourKey(Colour c1, Colour c2) { return colourKey(c1) * 3 + colourKey(c2); }
// A third digit extends the key to 0 to 26; Black, Red, Red gives (0 * 3 + 2) * 3 + 2 = 8.
int colourKey(Colour c1, Colour c2, Colour c3) { return colourKey(c1, c2) * 3 + colourKey(c3); }

const std::array<std::vector<int>, 9>& twoBarRulesByColour()
{
    // Built on the first call and kept; the indices are pushed in ascending order, so each list
    // keeps the rules' test order.
    static const auto table = [] {
        std::array<std::vector<int>, 9> t;
        for (std::size_t i = 0; i < std::size(kTwoBarRules); ++i)
            t[colourKey(kTwoBarRules[i].c1, kTwoBarRules[i].c2)].push_back(static_cast<int>(i));
        return t;
    }();
    return table;
}

const std::array<std::vector<int>, 27>& threeBarRulesByColour()
{
    // Built the same way for three colours, once, on the first call.
    static const auto table = [] {
        std::array<std::vector<int>, 27> t;
        for (std::size_t i = 0; i < std::size(kThreeBarRules); ++i) {
            const ThreeRule& r = kThreeBarRules[i];
            t[colourKey(r.c1, r.c2, r.c3)].push_back(static_cast<int>(i));
        }
        return t;
    }();
    return table;
}

int matchTwo(const Day& d1, const Day& d2)
{
    // Colour combinations with no rule, such as two flat days, return at once.
    const std::vector<int>& rules = twoBarRulesByColour()[colourKey(d1.colour, d2.colour)];
    if (rules.empty()) return -1;
    // TwoMid1 is day 1's close plus its open, twice the body's midpoint, so no division is needed.
    const Two t{d1, d2, d1.C + d1.O};
    for (const int i : rules)
        if (kTwoBarRules[i].test(t)) return i;
    // -1 means the window had room but no rule held.
    return -1;
}

int matchThree(const Day& d1, const Day& d2, const Day& d3)
{
    const std::vector<int>& rules = threeBarRulesByColour()[colourKey(d1.colour, d2.colour, d3.colour)];
    if (rules.empty()) return -1;
    const Cents smaller = std::min(d2.Body, d3.Body);
    const Cents larger = std::max(d2.Body, d3.Body);
    // The shadows are high minus close, which is the upper shadow only for a red day.
    // SimilarBodies is the 0.8 ratio in integers: bodies 41 and 50 give 205 > 200 and pass, 40 and
    // 50 give 200 and fail, and equal bodies, zero included, always pass.
    const Three t{d1,
                  d2,
                  d3,
                  d1.C + d1.O,
                  candle::atMostThird(d2.Body, d2.Lim),
                  d2.H - d2.C,
                  d3.H - d3.C,
                  smaller == larger || 5 * smaller > 4 * larger};
    for (const int i : rules)
        if (kThreeBarRules[i].test(t)) return i;
    return -1;
}

}  // namespace

std::optional<int> matchTwoBarIndex(const StkDataList& bars, int selected)
{
    // Day 1 is the bar before the selected one, so index 0 or a selection past the end has no
    // window and yields nullopt rather than -1.
    if (selected < 1 || selected >= static_cast<int>(bars.size())) return std::nullopt;
    return matchTwo(dayOf(bars[selected - 1]), dayOf(bars[selected]));
}

std::optional<int> matchThreeBarIndex(const StkDataList& bars, int selected)
{
    if (selected < 2 || selected >= static_cast<int>(bars.size())) return std::nullopt;
    // The days are passed oldest first.
    return matchThree(dayOf(bars[selected - 2]), dayOf(bars[selected - 1]), dayOf(bars[selected]));
}

void matchEveryTwoBar(const std::vector<StockDay>& days, std::vector<int>& found)
{
    // An entry with no room for a window keeps kNoRoom; here that is index 0 alone.
    found.assign(days.size(), kNoRoom);
    // Holds the previous day's measures so that each day is measured once; its initial value is
    // overwritten before it is read.
    Day before{};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day day = dayOf(days[i]);
        if (i >= 1) found[i] = matchTwo(before, day);
        before = day;
    }
}

void matchEveryThreeBar(const std::vector<StockDay>& days, std::vector<int>& found)
{
    // Indices 0 and 1 keep kNoRoom, since they have no two days before them.
    found.assign(days.size(), kNoRoom);
    // The two days before the current one, shifted at the end of each step.
    Day first{}, second{};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day day = dayOf(days[i]);
        if (i >= 2) found[i] = matchThree(first, second, day);
        first = second;
        second = day;
    }
}

namespace {

// Both recognisers over every bar, each bar measured once by `measure`.
template <class Measure>
void matchEvery(const StkDataList& bars, std::vector<int>& two, std::vector<int>& three, Measure&& measure)
{
    // Both outputs are sized to the bars, with kNoRoom wherever a pattern has no room.
    two.assign(bars.size(), kNoRoom);
    three.assign(bars.size(), kNoRoom);
    Day first{}, second{};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Day day = measure(bars[i]);
        // second is the previous day, so the two-bar test reads the last two days while the
        // three-bar test reads all three.
        if (i >= 1) two[i] = matchTwo(second, day);
        if (i >= 2) three[i] = matchThree(first, second, day);
        first = second;
        second = day;
    }
}

}  // namespace

void matchEveryRoundedBar(const StkDataList& bars, std::vector<int>& two, std::vector<int>& three)
{
    // The prices are measured as they stand, with no round2, so the bars must hold rounded prices
    // already; dayOf rounds, this does not.
    matchEvery(bars, two, three,
               [](const StkData::tStkData& bar) { return measured(bar.Open, bar.Close, bar.High, bar.Low); });
}

namespace {

// Passes nullopt through when there is no window, gives an empty BarPattern for a window with no
// match, and otherwise gives the pattern at the rule's index.
std::optional<BarPattern> patternAt(std::optional<int> index, const std::vector<BarPattern>& all)
{
    if (!index) return std::nullopt;
    return *index < 0 ? BarPattern{} : all[static_cast<std::size_t>(*index)];
}

}  // namespace

std::optional<BarPattern> matchTwoBar(const StkDataList& bars, int selected)
{
    return patternAt(matchTwoBarIndex(bars, selected), twoBarPatterns());
}

std::optional<BarPattern> matchThreeBar(const StkDataList& bars, int selected)
{
    return patternAt(matchThreeBarIndex(bars, selected), threeBarPatterns());
}

const std::vector<BarPattern>& twoBarPatterns()
{
    // Converted once, on the first call, and kept; callers get a reference, not a copy.
    static const std::vector<BarPattern> all = allOf(kTwoBarTexts);
    return all;
}

const std::vector<BarPattern>& threeBarPatterns()
{
    static const std::vector<BarPattern> all = allOf(kThreeBarTexts);
    return all;
}
