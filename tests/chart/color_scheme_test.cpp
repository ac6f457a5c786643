/*
 * Checks that chartColorsForScheme turns the scheme texts "1" to "4" into seven chart colours,
 * building some of them from the face and tip colours passed in. Every other text gives no value.
 * The second test also checks that applyChartScheme writes a matching scheme into the colours it
 * is given and reports success. When the text does not match, it returns false and keeps the
 * colours from the last scheme that did.
 */
#include "chart/color_scheme.h"

#include <gtest/gtest.h>

namespace {

// Two caller-supplied colours: scheme 1 puts kFace in SplitBack, PaneBack and FlatColor, and
// scheme 4 puts kTip in the same three places.
constexpr tChartColors::Color kFace = 0xF0F0F0, kTip = 0xFFFFE1;

// One parameter row: the scheme text passed in and the seven colours it must produce, in the field
// order of tChartColors.
struct SchemeCase {
    const char* showType;
    tChartColors expected;
};

class Scheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(Scheme, GivesItsSevenColours)
{
    const auto c = chartColorsForScheme(QString::fromLatin1(GetParam().showType), kFace, kTip);
    ASSERT_TRUE(c.has_value());
    const auto& e = GetParam().expected;
    EXPECT_EQ(c->FramePen, e.FramePen);
    EXPECT_EQ(c->SplitBack, e.SplitBack);
    EXPECT_EQ(c->PaneBack, e.PaneBack);
    EXPECT_EQ(c->SplitPen, e.SplitPen);
    EXPECT_EQ(c->RiseColor, e.RiseColor);
    EXPECT_EQ(c->FallColor, e.FallColor);
    EXPECT_EQ(c->FlatColor, e.FlatColor);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, Scheme,
    ::testing::Values(SchemeCase{"1", {0x000000, kFace, kFace, 0x000000, 0xFFFFFF, 0x000000, kFace}},
                      SchemeCase{"2", {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFF0000, 0x000000, 0xFFFFFF}},
                      SchemeCase{"3", {0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF, 0xFF0000, 0xFFFFFF, 0x000000}},
                      SchemeCase{"4", {0x000000, kTip, kTip, 0x000000, 0xFF0000, 0x000000, kTip}}));

TEST(Scheme, OtherTextsMatchNoSchemeAndLeaveTheSharedColours)
{
    // Only an exact text matches, so a digit with a leading or trailing space, an unknown number,
    // zero and the empty text all give no value.
    for (const char* text : {" 3", "3 ", "5", "", "0"})
        EXPECT_FALSE(chartColorsForScheme(QString::fromLatin1(text), kFace, kTip)) << text;

    tChartColors colors;
    ASSERT_TRUE(applyChartScheme(colors, QStringLiteral("3")));
    EXPECT_EQ(colors.PaneBack, 0x000000u);
    EXPECT_EQ(colors.FallColor, 0xFFFFFFu);
    // The failed apply must not touch the struct: FallColor keeps scheme 3's white until a
    // matching "2" overwrites it.
    EXPECT_FALSE(applyChartScheme(colors, QStringLiteral(" 2")));
    EXPECT_EQ(colors.FallColor, 0xFFFFFFu);                      // still scheme 3
    ASSERT_TRUE(applyChartScheme(colors, QStringLiteral("2")));  // the last window created decides
    EXPECT_EQ(colors.PaneBack, 0xFFFFFFu);
}

}  // namespace
