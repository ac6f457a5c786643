/*
 * Exercises DrawWaveMark on a white 300 by 110 canvas whose price scale runs from 0 to 100 with a
 * margin of 5: the 100 rows between the margins map price p to row 5 + 100 - p, that is 105 - p.
 * Each test builds a MarkFixture and calls mark, which hands the fixture's chart slice, kind,
 * direction and WaveMarkState to DrawWaveMark together with one WaveLabels kept across calls.
 * Later marks read what earlier ones left in WaveMarkState, so the order of mark calls matters.
 * The checks count red pixels in rectangles and read WaveMarkState back.
 */
#include "waves/wave_mark.h"

#include "state/tfmstk998.h"
#include "waves/price_levels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The canvas is painted kWhite and every mark is inked kRed, so any red pixel found belongs to a
// mark.
constexpr Canvas::Color kRed = 0xFF0000;
constexpr Canvas::Color kWhite = 0xFFFFFF;

// A price scale from 0 to 100 on a picture 110 high with a margin of 5: the
// price p lies on row 105 - p.
using Kind = WaveAnalysisKind;
using Dir = WaveAnalysisDirection;
constexpr WaveMarkMode kPoint = WaveMarkMode::FirstPoint;
constexpr WaveMarkMode kLevel = WaveMarkMode::Level;

struct MarkFixture {
    Tfmstk998 shared;
    Kind kind;
    Dir direction;
    Canvas image{300, 110};
    // Built with no scale rectangles and kept for the fixture's life, so each label is placed
    // clear of the labels written before it.
    WaveLabels labels{{}};

    MarkFixture(Kind waveKind, Dir waveDirection) : kind(waveKind), direction(waveDirection)
    {
        // With 100 price units over 110 - 2 * 5 = 100 rows, price 50 lands on row 105 - 50 = 55.
        shared.PaneScale.PriceTop = 100;
        shared.PaneScale.PriceBottom = 0;
        shared.PaneScale.Margin = 5;
        image.setPen(kWhite);
        image.setBrush(kWhite);
        image.rectangle(0, 0, image.width(), image.height());
    }
    void mark(const QString& label, double price, double x, WaveMarkMode mode)
    {
        DrawWaveMark(image, {shared.chartSlice(), kind, direction, shared.WaveMarkState}, label, price, x, mode, kRed,
                     labels);
    }
    // Counts over the half-open box [x1, x2) by [y1, y2).
    int redIn(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y) n += image.pixel(x, y) == kRed;
        return n;
    }
    bool blank() const { return redIn(0, 0, image.width(), image.height()) == 0; }
};

TEST(WaveMark, IndexMarksAreDashedLinesJoinedAtTheLeftEdge)
{
    MarkFixture f(Kind::IndexHighLow, Dir::Resistance);
    // After this call FirstPrice holds 55, the row of price 50, not the price itself.
    f.mark("Begin", 50, 123, kPoint);
    // Dashed: eighteen on, six off.
    EXPECT_EQ(f.image.pixel(0, 55), kRed);
    EXPECT_EQ(f.image.pixel(17, 55), kRed);
    EXPECT_EQ(f.image.pixel(18, 55), kWhite);
    EXPECT_EQ(f.image.pixel(24, 55), kRed);
    EXPECT_GT(f.redIn(10, 56, 60, 70), 0);  // the price beside it
    EXPECT_DOUBLE_EQ(f.shared.WaveMarkState[FirstPrice], 55);

    // Price 30 gives row 75; the connector joins the previous row 55 to this one.
    f.mark("50.00*1.382=69.00", 30, 123, kLevel);
    EXPECT_EQ(f.image.pixel(0, 75), kRed);
    // The connector from row 55 to row 75 at x 5: nine on, three off, three on.
    EXPECT_EQ(f.image.pixel(5, 60), kRed);
    EXPECT_EQ(f.image.pixel(5, 65), kWhite);
    EXPECT_EQ(f.image.pixel(5, 68), kRed);
    EXPECT_GT(f.redIn(10, 76, 100, 90), 0);
    EXPECT_DOUBLE_EQ(f.shared.WaveMarkState[FirstPrice], 75);
    // Nothing at the x of the click: this kind writes beside the left edge.
    EXPECT_EQ(f.redIn(120, 56, 300, 75), 0);
}

TEST(WaveMark, AFirstPointIsItsLabelAtTheClick)
{
    MarkFixture f(Kind::Change, Dir::Rebound);
    f.mark("High", 60, 150, kPoint);
    // Price 60 is row 45, so the label starts at that row and at x 150; the next two checks find
    // no ink left of the click or above row 44.
    EXPECT_GT(f.redIn(150, 45, 190, 58), 0);
    EXPECT_EQ(f.redIn(0, 0, 149, 110), 0);
    EXPECT_EQ(f.redIn(0, 0, 300, 44), 0);
    EXPECT_DOUBLE_EQ(f.shared.WaveMarkState[FirstX], 150);
}

struct EndCase {
    Kind kind;
    Dir direction;
    const char* endLabel;
    bool titlesAtClickedBars;
};

class WaveEndMark : public ::testing::TestWithParam<EndCase> {};

// The end label draws both clicked prices as solid lines with their titles, at
// the clicked bars or at the left edge by direction.
TEST_P(WaveEndMark, DrawsBothPricesWithTheirTitles)
{
    const EndCase& c = GetParam();
    MarkFixture f(c.kind, c.direction);
    auto& state = f.shared.WaveMarkState;
    state[FirstPrice] = 80;   // row 25
    state[SecondPrice] = 20;  // row 85
    state[FirstX] = 150;
    state[SecondX] = 220;
    f.mark(QString::fromUtf8(c.endLabel), 20, 220, kLevel);
    // Columns 18 and 20 lie in the six-pixel gap of an 18-on, 6-off dash, so red there shows that
    // the line is solid.
    for (int x : {0, 18, 20, 299}) {
        EXPECT_EQ(f.image.pixel(x, 25), kRed) << x;  // solid, no gaps
        EXPECT_EQ(f.image.pixel(x, 85), kRed) << x;
    }
    // Each title box lies just under its line (rows 26 and 86), either at the left edge or
    // starting at the bar's x.
    const int left1 = f.redIn(10, 26, 100, 38), left2 = f.redIn(10, 86, 100, 98);
    const int atBar1 = f.redIn(150, 26, 220, 38), atBar2 = f.redIn(220, 86, 299, 98);
    if (c.titlesAtClickedBars) {
        EXPECT_GT(atBar1, 0);
        EXPECT_GT(atBar2, 0);
        EXPECT_EQ(left1 + left2, 0);
    } else {
        EXPECT_GT(left1, 0);
        EXPECT_GT(left2, 0);
        EXPECT_EQ(atBar1 + atBar2, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, WaveEndMark,
                         ::testing::Values(EndCase{Kind::Change, Dir::Rebound, "Low", true},
                                           EndCase{Kind::Change, Dir::Pullback, "回檔高點", false},
                                           EndCase{Kind::Change, Dir::Bull, "Low", true},
                                           EndCase{Kind::Change, Dir::Bear, "空頭高點", false},
                                           EndCase{Kind::Gann, Dir::Rebound, "Low", true},
                                           EndCase{Kind::Gann, Dir::Pullback, "回檔高點", false}));

TEST(WaveMark, ALevelOfATwoClickKindIsADashedLineWithItsLabel)
{
    MarkFixture f(Kind::Change, Dir::Pullback);
    f.mark("25.00-(25.00-20.00)*0.382=23.10", 40, 220, kLevel);
    EXPECT_EQ(f.image.pixel(0, 65), kRed);
    // Column 20 lies in a dash gap, so the level line is dashed; price 40 maps to row 65.
    EXPECT_EQ(f.image.pixel(20, 65), kWhite);
    EXPECT_GT(f.redIn(10, 66, 150, 78), 0);
    EXPECT_EQ(f.redIn(0, 0, 300, 64), 0);
}

TEST(WaveMark, TwoClickLabelsAreBoldAndTheCanvasIsLeftRegular)
{
    MarkFixture bold(Kind::Change, Dir::Rebound);
    bold.mark("High", 60, 150, kPoint);
    MarkFixture regular(Kind::Change, Dir::Rebound);
    regular.image.setFontColor(kRed);
    regular.image.textOut(150, 45, QStringLiteral("High"));
    // The same word written with a plain textOut at the same place gives the regular-weight ink
    // count to compare against.
    const int boldPixels = bold.redIn(140, 40, 220, 60);
    EXPECT_GT(boldPixels, regular.redIn(140, 40, 220, 60));
    // Text written after the mark is regular again.
    MarkFixture after(Kind::Change, Dir::Rebound);
    after.mark("High", 60, 150, kPoint);
    after.image.setFontColor(kRed);
    after.image.textOut(150, 80, QStringLiteral("High"));
    // Equal counts mean the canvas font weight is the regular one again after the mark.
    EXPECT_EQ(after.redIn(140, 75, 220, 95), regular.redIn(140, 40, 220, 60));
}

TEST(WaveMark, NothingIsDrawnWithoutAScaleANumberOrAKnownChoice)
{
    MarkFixture flat(Kind::Change, Dir::Rebound);
    // A scale whose top equals its bottom has no span, so neither a point nor a level may draw.
    flat.shared.PaneScale.PriceTop = flat.shared.PaneScale.PriceBottom = 20;
    flat.mark("High", 20, 100, kPoint);
    flat.mark("x=1", 20, 100, kLevel);
    EXPECT_TRUE(flat.blank());

    MarkFixture flatIndex(Kind::IndexHighLow, Dir::Resistance);
    flatIndex.shared.PaneScale.PriceTop = flatIndex.shared.PaneScale.PriceBottom = 20;
    flatIndex.mark("Begin", 20, 100, kPoint);
    EXPECT_TRUE(flatIndex.blank());

    MarkFixture nan(Kind::Change, Dir::Rebound);
    // A NaN price, then a NaN x, must each leave the canvas blank.
    nan.mark("High", std::nan(""), 100, kPoint);
    nan.mark("x=1", 50, std::nan(""), kLevel);
    EXPECT_TRUE(nan.blank());

    // Gann with Bull, and Kind::None, must each draw nothing for a level.
    MarkFixture unknownDirection(Kind::Gann, Dir::Bull);
    unknownDirection.mark("x=1", 50, 100, kLevel);
    MarkFixture noKind(Kind::None, Dir::Rebound);
    noKind.mark("x=1", 50, 100, kLevel);
    EXPECT_TRUE(unknownDirection.blank());
    EXPECT_TRUE(noKind.blank());
}

}  // namespace
