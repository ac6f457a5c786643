#include "patterns/kline_pictures.h"
#include "state/tfmstk998.h"
#include "tests/patterns/bar_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct RecordingTarget : KLineReadingTarget {
    void setPatternCode(CandlePage page, const QString& code) override { codes[barsOf(page)] = code; }
    void setReading(KLineBox box, const QString& text) override { texts[box] = text; }
    std::map<int, QString> codes;
    std::map<KLineBox, QString> texts;
};

constexpr Canvas::Color kBack = 0x000000;
constexpr Canvas::Color kRise = 0xC00000;
constexpr Canvas::Color kFall = 0x008000;

class KPagePictures : public testing::Test {
protected:
    void SetUp() override
    {
        shared.ChartColors = {0x808080, kBack, kBack, 0x808080, kRise, kFall, kBack};
        shared.PaneScale.Margin = 5;
        shared.PaneScale.BarStep = 7;
        for (Canvas& c : canvases) c.resize(160, 100);
    }
    std::array<Canvas*, 4> images() { return {&canvases[0], &canvases[1], &canvases[2], &canvases[3]}; }
    int countColour(const Canvas& c, Canvas::Color colour, int x1, int x2) const
    {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            for (int y = 0; y < c.height(); ++y) n += c.pixel(x, y) == colour;
        return n;
    }
    Tfmstk998 shared;
    std::array<Canvas, 4> canvases;
    RecordingTarget target;
    // Five days rising to a falling fifth: 10 → 11 → 12 → 13, then 13.5 → 12.5.
    StkDataList bars = barsOf({{10, 11}, {11, 12}, {12, 13}, {13, 13.5}, {13.5, 12.5, 14, 12}});
};

TEST_F(KPagePictures, FourPicturesWithTheirVirtualCandlesAndClasses)
{
    DrawKPages(bars, kPageBarsOf(4), images(), shared.chartSlice(), target);
    // The virtual candle of the last two bars: open 13, close 12.5, high 14, low 12.
    EXPECT_EQ(target.codes[2], QStringLiteral("8B"));
    // Of all five: open 10, close 12.5, high 14, low 10: a long red body under a
    // shorter upper shadow (T 0.88).
    EXPECT_EQ(target.codes[5], QStringLiteral("2CA"));
    EXPECT_TRUE(target.texts[CandlePage::Virtual5].startsWith(QStringLiteral("五根k線合成之虛擬K線")));
    EXPECT_TRUE(target.texts[CandlePage::Virtual3].contains(QStringLiteral("最後一根K線收盤價: 12.50")));
    // The pictures leave the shared scale at bar step 10 and the last range.
    EXPECT_EQ(shared.PaneScale.BarStep, 10);
    EXPECT_EQ(shared.PaneScale.PriceTop, 14);
    EXPECT_EQ(shared.PaneScale.PriceBottom, 10);
    // The 4-bar picture: four candles left of the separator at x 100, the label at
    // 101, the virtual candle (red) right of it at 110 + margin.
    const Canvas& four = canvases[2];
    EXPECT_EQ(four.pixel(100, 2), 0x0000FFu);  // the dashed separator
    // It stops short of the label beside it, from the first character's row to the
    // last one's, and goes on below.
    for (int y = 8; y < 82; ++y) EXPECT_NE(four.pixel(100, y), 0x0000FFu) << y;
    int below = 0;
    for (int y = 82; y < 100; ++y) below += four.pixel(100, y) == 0x0000FFu;
    EXPECT_GT(below, 0);
    EXPECT_GT(countColour(four, kRise, 15, 100), 0);
    EXPECT_GT(countColour(four, kRise, 115, 126), 0);     // the virtual candle's body
    EXPECT_GT(countColour(four, 0xFF0000, 101, 114), 0);  // the red label
    EXPECT_EQ(countColour(four, kRise, 130, 160), 0);
}

TEST_F(KPagePictures, SecondBarDrawsOnlyThePairAndSaysNoneOnTheLaterPages)
{
    target.codes[3] = QStringLiteral("1A");
    canvases[1].setBrush(kRise);
    canvases[1].rectangle(0, 0, 160, 100);  // a picture of an earlier click
    DrawKPages(bars, kPageBarsOf(1), images(), shared.chartSlice(), target);
    EXPECT_FALSE(target.codes[2].isEmpty());
    for (int page = 3; page <= 5; ++page) EXPECT_TRUE(target.codes[page].isEmpty()) << page;
    EXPECT_EQ(target.texts[CandlePage::Virtual3], QStringLiteral("三根k線合成之虛擬K線\n無"));
    EXPECT_EQ(countColour(canvases[1], kRise, 0, 160), 0);
}

TEST_F(KPagePictures, FirstBarAndBarsOutsideTheListDrawNothingOfAnotherView)
{
    DrawKPages(bars, kPageBarsOf(0), images(), shared.chartSlice(), target);
    EXPECT_TRUE(target.codes[2].isEmpty());
    EXPECT_EQ(target.texts[CandlePage::Virtual2], QStringLiteral("二根k線合成之虛擬K線\n無"));

    RecordingTarget untouched;
    DrawKPages(bars, kPageBarsOf(9), images(), shared.chartSlice(), untouched);
    DrawKPages(StkDataList{}, kPageBarsOf(0), images(), shared.chartSlice(), untouched);
    EXPECT_TRUE(untouched.codes.empty());
    EXPECT_TRUE(untouched.texts.empty());
}

TEST_F(KPagePictures, FlatRangeDrawsBackgroundSeparatorAndLabelOnly)
{
    const StkDataList flat = barsOf({{10, 10}, {10, 10}});
    DrawKPages(flat, kPageBarsOf(1), images(), shared.chartSlice(), target);
    EXPECT_EQ(shared.PaneScale.PriceTop, shared.PaneScale.PriceBottom);
    EXPECT_EQ(countColour(canvases[0], kFall, 0, 160), 0);  // no candle
    EXPECT_EQ(canvases[0].pixel(60, 2), 0x0000FFu);         // the separator at 10 + 50
    EXPECT_GT(countColour(canvases[0], 0xFF0000, 61, 75), 0);
}

}  // namespace
