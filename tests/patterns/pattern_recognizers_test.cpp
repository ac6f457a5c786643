#include "patterns/bar_patterns.h"
#include "patterns/candle_grading.h"
#include "patterns/pattern_recognizers.h"
#include "state/tfmstk998.h"
#include "tests/patterns/bar_fixture.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

struct RecordingTarget : KLineReadingTarget {
    void setPatternCode(CandlePage page, const QString& code) override { codes[page] = code; }
    void setReading(KLineBox box, const QString& text) override { texts[box] = text; }
    std::map<CandlePage, QString> codes;
    std::map<KLineBox, QString> texts;
};

const StkDataList kDarkCloud = barsOf({{90, 91}, {100, 105}, {106, 101}});

TEST(FindKType, ResultTextGivesCodeAndName)
{
    EXPECT_EQ(FindKType2(kDarkCloud, 2, RecognizerMode::ResultText), QStringLiteral("2001烏雲罩頂"));
    EXPECT_EQ(FindKType2(kDarkCloud, 1, RecognizerMode::ResultText), QStringLiteral("無"));
    EXPECT_EQ(FindKType2(kDarkCloud, 0, RecognizerMode::ResultText), QString());
    const StkDataList star = barsOf({{50, 53}, {53.5, 53.8}, {53.2, 51}});
    EXPECT_EQ(FindKType3(star, 2, RecognizerMode::ResultText), QStringLiteral("3002夜星"));
    EXPECT_EQ(FindKType3(star, 1, RecognizerMode::ResultText), QStringLiteral("無"));
    EXPECT_EQ(FindKType3(star, 0, RecognizerMode::ResultText), QString());
    EXPECT_EQ(FindKType3(star, 3, RecognizerMode::ResultText), QString());  // outside the list
}

// Every bar answered at once gives what asking about each bar gives: the positions
// of matchTwoBarIndex / matchThreeBarIndex and the result texts, unrounded
// prices included; the bars rounded first give the same when measured as they
// are. A random walk of long and short candles finds patterns of many kinds.
TEST(FindKType, EveryBarAtOnceAsBarByBar)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> move(-0.09, 0.09), shadow(0.0, 0.015);
    std::uniform_int_distribution<int> pick(0, 9);
    StkDataList bars;
    double close = 50;
    for (int i = 0; i < 4000; ++i) {
        StkData::tStkData b;
        b.Open = close * (1 + move(rng)) + 0.004;  // rounds away: the bars are rounded first
        b.Close = pick(rng) == 0 ? b.Open : b.Open * (1 + (pick(rng) < 5 ? move(rng) / 8 : move(rng)));
        b.High = std::max(b.Open, b.Close) * (1 + (pick(rng) < 3 ? 0 : shadow(rng)));
        b.Low = std::min(b.Open, b.Close) * (1 - (pick(rng) < 3 ? 0 : shadow(rng)));
        close = b.Close;
        bars.push_back(b);
    }
    // The same bars rounded first, measured at once as they are, give what each
    // unrounded bar gives alone.
    StkDataList rounded = bars;
    for (StkData::tStkData& b : rounded)
        for (double* price : {&b.Open, &b.Close, &b.High, &b.Low}) *price = candle::round2(*price);
    std::vector<int> two, three;
    matchEveryRoundedBar(rounded, two, three);
    ASSERT_EQ(two.size(), bars.size());
    ASSERT_EQ(three.size(), bars.size());
    std::set<int> kinds;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        const auto b = static_cast<std::size_t>(i);
        ASSERT_EQ(two[b], matchTwoBarIndex(bars, i).value_or(kNoRoom)) << i;
        ASSERT_EQ(three[b], matchThreeBarIndex(bars, i).value_or(kNoRoom)) << i;
        ASSERT_EQ(twoBarResult(two[b]), FindKType2(bars, i, RecognizerMode::ResultText)) << i;
        ASSERT_EQ(threeBarResult(three[b], i), FindKType3(bars, i, RecognizerMode::ResultText)) << i;
        kinds.insert(two[b]);
        kinds.insert(100 + three[b]);
    }
    EXPECT_GT(kinds.size(), 15u) << kinds.size();
    EXPECT_EQ(twoBarResult(kNoRoom), QString());
    EXPECT_EQ(threeBarResult(kNoRoom, 1), QStringLiteral("無"));
    EXPECT_EQ(threeBarResult(-1, 5), QStringLiteral("無"));
    EXPECT_EQ(threeBarResult(kNoRoom, 0), QString());
}

TEST(FindKType, AReadingOrAMarkWithoutAChartReturnsNothing)
{
    RecordingTarget t;
    EXPECT_EQ(FindKType2(kDarkCloud, 2, RecognizerMode::Reading, {&t, nullptr}), QString());
    // A chart mark with no chart to write on reports nothing either.
    EXPECT_EQ(FindKType2(kDarkCloud, 2, RecognizerMode::ChartMark, {&t, nullptr}), QString());
    EXPECT_EQ(t.texts.size(), 1u);  // only the reading wrote
}

TEST(FindKType, ReadingWritesTheTwoBarReading)
{
    RecordingTarget t;
    FindKType2(kDarkCloud, 2, RecognizerMode::Reading, {&t, nullptr});
    const QStringList lines = t.texts[PatternBox::TwoBar].split('\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("股票代號: 2330"));
    EXPECT_EQ(lines[1], QStringLiteral("明顯型態: 烏雲罩頂"));
    EXPECT_EQ(lines[3], QStringLiteral("強烈度: 若此時股價於高檔區,則為一強度賣出訊號"));
    EXPECT_EQ(lines[4], QStringLiteral("前日收盤日: 2024/01/03"));
    EXPECT_EQ(lines[6], QStringLiteral("前日收盤: 105.00"));
    EXPECT_EQ(lines[9], QStringLiteral("今天收盤日: 2024/01/04"));
    EXPECT_EQ(lines[13], QStringLiteral("今日最低: 101.00"));
    EXPECT_TRUE(t.codes.empty());  // the pattern recognisers write no slot
}

TEST(FindKType, ReadingWithTooFewBarsReadsNone)
{
    RecordingTarget t;
    t.texts[PatternBox::ThreeBar] = QStringLiteral("previous bar's reading");
    FindKType3(kDarkCloud, 1, RecognizerMode::Reading, {&t, nullptr});
    const QStringList lines = t.texts[PatternBox::ThreeBar].split('\n');
    ASSERT_EQ(lines.size(), 4 + 10);
    EXPECT_EQ(lines[1], QStringLiteral("明顯型態: 無"));
    EXPECT_EQ(lines[2], QStringLiteral("說明: 建議以虛擬K線判斷"));
    EXPECT_EQ(lines[3], QStringLiteral("強烈度: 不詳"));
    EXPECT_EQ(lines[4], QStringLiteral("第二天收盤日: 2024/01/02"));  // no first day
    EXPECT_EQ(lines[9], QStringLiteral("第三天收盤日: 2024/01/03"));
}

TEST(FindKType, ThreeBarReadingHasNineteenLines)
{
    RecordingTarget t;
    FindKType3(barsOf({{50, 53}, {53.5, 53.8}, {53.2, 51}}), 2, RecognizerMode::Reading, {&t, nullptr});
    const QStringList lines = t.texts[PatternBox::ThreeBar].split('\n');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[1], QStringLiteral("明顯型態: 夜星"));
    EXPECT_EQ(lines[4], QStringLiteral("第一天收盤日: 2024/01/02"));
    EXPECT_EQ(lines[18], QStringLiteral("第三天最低: 51.00"));
}

TEST(FindMyKType, ReadingReadsTheNameOrNoWarning)
{
    Tfmstk998 shared;
    shared.PatternGrid.setMaxCols(6);
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    RecordingTarget t;
    FindMyKType(bars, 2, RecognizerMode::Reading, shared.userPatternSlice(), {&t, nullptr});
    QStringList lines = t.texts[PatternBox::User].split('\n');
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("未在自訂型態中發現警訊!"));
    EXPECT_EQ(lines[2], QStringLiteral("明顯型態: 無"));
    EXPECT_EQ(lines[19], QStringLiteral("第三天最低: 9.80"));

    shared.PatternGrid.setMaxRows(1);
    shared.PatternGrid.setCell(1, 1, QStringLiteral("1L12S23E0211113131111"));
    shared.PatternGrid.setCell(2, 1, QStringLiteral("我的型態"));
    FindMyKType(bars, 2, RecognizerMode::Reading, shared.userPatternSlice(), {&t, nullptr});
    lines = t.texts[PatternBox::User].split('\n');
    EXPECT_EQ(lines[0], QStringLiteral("我的型態"));
    EXPECT_EQ(lines[2], QStringLiteral("明顯型態: 我的型態"));

    FindMyKType(bars, 1, RecognizerMode::Reading, shared.userPatternSlice(), {&t, nullptr});
    EXPECT_EQ(t.texts[PatternBox::User].split('\n').at(0), QStringLiteral("未在自訂型態中發現警訊!"));
}

// A chart mark: the name downwards, the dashed line after it.
class NameMarks : public testing::Test {
protected:
    static constexpr Canvas::Color kBack = 0xFFFFFF;
    static constexpr Canvas::Color kPen = 0x00AA00;
    void SetUp() override
    {
        image.setPen(kBack);
        image.setBrush(kBack);
        image.rectangle(0, 0, image.width(), image.height());
        image.setPen(kPen);
        image.setBrush(0x123456, Canvas::BrushStyle::Solid);
        image.setFontColor(0x654321);
    }
    bool anyBlueIn(int x1, int y1, int x2, int y2) const
    {
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y)
                if (image.pixel(x, y) == 0x0000FF) return true;
        return false;
    }
    Canvas image{200, 400};
    MarkSpace space;
    NameMarkPlace place{image, space, 8, 9};
    // With no candle on the picture a name stands from row 2 down; its guide runs
    // from below it to the picture's bottom.
    static constexpr int kTop = 2;
    const int lineHeight = QFontMetrics(Canvas::boldMingFont(9)).height();
};

TEST_F(NameMarks, TwoBarNameDrawnDownwardsAndThePenStateRestored)
{
    const StkDataList bars = barsOf({{90, 91}, {100, 105}, {106, 101}});  // day 2 at x 25
    const Canvas::State before = image.state();
    EXPECT_EQ(FindKType2(bars, 2, RecognizerMode::ChartMark, {nullptr, &place}), QStringLiteral("烏雲罩頂"));
    // Four characters of two bytes, 20 pixels apart; the line from below the last.
    EXPECT_TRUE(anyBlueIn(25, kTop, 45, kTop + 20));
    EXPECT_TRUE(anyBlueIn(25, kTop + 60, 45, kTop + 75));
    EXPECT_FALSE(anyBlueIn(0, 0, 200, kTop));
    EXPECT_FALSE(anyBlueIn(0, 0, 24, 400));
    const int lineX = 25 + 4;
    const int lineTop = kTop + 60 + lineHeight;
    EXPECT_EQ(image.pixel(lineX, lineTop), kPen);
    EXPECT_EQ(image.pixel(lineX, lineTop + 17), kPen);
    EXPECT_EQ(image.pixel(lineX, lineTop + 18), kBack);  // the dash's gap
    EXPECT_EQ(image.pixel(lineX, lineTop + 24), kPen);
    const Canvas::State after = image.state();
    EXPECT_EQ(after.penStyle, before.penStyle);
    EXPECT_EQ(after.penColor, before.penColor);
    EXPECT_EQ(after.brushStyle, before.brushStyle);
    EXPECT_EQ(after.brushColor, before.brushColor);
    EXPECT_EQ(after.fontColor, before.fontColor);
    EXPECT_EQ(after.font, before.font);
}

TEST_F(NameMarks, NothingDrawnWithoutAPatternOrWithTooFewBars)
{
    const StkDataList bars = barsOf({{90, 91}, {100, 105}, {106, 101}});
    EXPECT_EQ(FindKType2(bars, 1, RecognizerMode::ChartMark, {nullptr, &place}), QString());  // "無"
    EXPECT_EQ(FindKType2(bars, 0, RecognizerMode::ChartMark, {nullptr, &place}), QString());
    EXPECT_EQ(FindKType3(bars, 1, RecognizerMode::ChartMark, {nullptr, &place}), QString());
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) ASSERT_EQ(image.pixel(x, y), kBack) << x << "," << y;
}

TEST_F(NameMarks, LongNameWithBracketsPlacesEveryCharacter)
{
    // "空頭陽孕育線(空頭陽包陽)": 24 bytes in the program's code page, 13 characters.
    image.setPen(kPen);
    drawPatternName(place, {12, 20}, QStringLiteral("空頭陽孕育線(空頭陽包陽)"));
    EXPECT_TRUE(anyBlueIn(20, kTop, 40, kTop + 15));         // first
    EXPECT_TRUE(anyBlueIn(20, kTop + 100, 40, kTop + 115));  // sixth 100 pixels lower
    EXPECT_TRUE(anyBlueIn(20, kTop + 110, 40, kTop + 125));  // "(" 10 below it
    EXPECT_TRUE(anyBlueIn(20, kTop + 210, 40, kTop + 227));  // the last characters down to ")"
    const int lineX = 20 + 4;
    EXPECT_EQ(image.pixel(lineX, kTop + 220 + lineHeight), kPen);  // the dashed line below ")"
    EXPECT_FALSE(anyBlueIn(0, kTop + 220 + lineHeight, 200, 400));
}

TEST_F(NameMarks, UserPatternNameAndAnAsciiEnding)
{
    Tfmstk998 shared;
    shared.PatternGrid.setMaxCols(6);
    shared.PatternGrid.setMaxRows(1);
    shared.PatternGrid.setCell(1, 1, QStringLiteral("1L12S23E0211113131111"));
    shared.PatternGrid.setCell(2, 1, QStringLiteral("型A"));
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    FindMyKType(bars, 2, RecognizerMode::ChartMark, shared.userPatternSlice(), {nullptr, &place});
    // "型", then "A" 10 pixels lower; the line from below the "A".
    EXPECT_TRUE(anyBlueIn(25, kTop, 45, kTop + 10));
    EXPECT_FALSE(anyBlueIn(0, kTop + 10 + lineHeight, 200, 400));
    EXPECT_EQ(image.pixel(25 + 4, kTop + 10 + lineHeight), kPen);
}

// Bars with no finite place get no name, and nothing is drawn at column 0 instead.
TEST_F(NameMarks, BarsWithNoFinitePlaceGetNoName)
{
    const QImage before = image.image().copy();
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        drawPatternName(place, {bad, 20}, QStringLiteral("烏雲罩頂"));
        drawPatternName(place, {12, bad}, QStringLiteral("烏雲罩頂"));
        drawPatternName(place, {bad, bad}, QStringLiteral("烏雲罩頂"));
    }
    EXPECT_TRUE(image.image() == before);
    EXPECT_TRUE(space.marks(image).empty());
}

// A stored name of any length: what fits is drawn, in the time a short name takes.
TEST_F(NameMarks, AHundredThousandCharacterUserNameDrawsWhatFitsFast)
{
    QString name;
    for (int i = 0; i < 50000; ++i) name += QStringLiteral("型A");
    Tfmstk998 shared;
    shared.PatternGrid.setMaxCols(6);
    shared.PatternGrid.setMaxRows(1);
    shared.PatternGrid.setCell(1, 1, QStringLiteral("1L12S23E0211113131111"));
    shared.PatternGrid.setCell(2, 1, name);
    const StkDataList bars = barsOf({{9.50, 10.00}, {10.20, 10.00}, {10.10, 10.10, 10.5, 9.8}});
    Canvas scratch(image.width(), image.height());
    MarkSpace scratchSpace;
    const NameMarkPlace scratchPlace{scratch, scratchSpace, 8, 9};
    QElapsedTimer timer;
    timer.start();
    for (int redraw = 0; redraw < 20; ++redraw)
        FindMyKType(bars, 2, RecognizerMode::ChartMark, shared.userPatternSlice(), {nullptr, &scratchPlace});
    EXPECT_LT(timer.elapsed(), 1000);
    image.setPen(kPen);
    FindMyKType(bars, 2, RecognizerMode::ChartMark, shared.userPatternSlice(), {nullptr, &place});

    // The same picture as the name's first 30 characters: what stands wholly
    // inside the chart's frame, down to near its bottom.
    Canvas short30(image.width(), image.height());
    short30.setPen(kBack);
    short30.setBrush(kBack);
    short30.rectangle(0, 0, short30.width(), short30.height());
    short30.setPen(kPen);
    MarkSpace shortSpace;
    NameMarkPlace shortPlace{short30, shortSpace, 8, 9};
    drawPatternName(shortPlace, {bars[0].X, bars[2].X}, name.left(30));
    EXPECT_TRUE(image.image() == short30.image());
    EXPECT_TRUE(anyBlueIn(25, 370, 45, 399));   // drawn down to near the bottom
    EXPECT_FALSE(anyBlueIn(0, 399, 200, 400));  // the frame's row stays clear
}

// On a chart too small to hold every long name of neighbouring bars, each name is
// cut to what has room clear of the others (or left out): no two names meet, and
// nothing of a name's blue lies outside its own place.
TEST(CrowdedNames, AreCutRatherThanWrittenOverEachOther)
{
    for (const QSize chartSize : {QSize(80, 90), QSize(170, 78), QSize(60, 300)}) {
        SCOPED_TRACE(chartSize.width());
        Canvas image(chartSize.width(), chartSize.height());
        image.setBrush(0xFFFFFF);
        image.rectangle(0, 0, image.width(), image.height());
        image.setPen(0x00AA00);
        MarkSpace space;
        const NameMarkPlace place{image, space, 4, 9};
        for (int bar = 0; bar < 16; ++bar)
            drawPatternName(place, {2 + 4 * (bar - 1.0), 2 + 4.0 * bar},
                            bar % 2 ? QStringLiteral("空頭陽孕育線(空頭陽包陽)") : QStringLiteral("陽線吞噬"));
        const std::vector<QRect> marks = space.marks(image);
        ASSERT_GE(marks.size(), 3u);
        for (std::size_t i = 0; i < marks.size(); ++i)
            for (std::size_t k = i + 1; k < marks.size(); ++k)
                EXPECT_FALSE(marks[i].intersects(marks[k])) << i << "," << k;
        int stray = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == 0x0000FF)
                    stray += std::none_of(marks.begin(), marks.end(), [&](const QRect& m) { return m.contains(x, y); });
        EXPECT_EQ(stray, 0);
    }
}

}  // namespace
