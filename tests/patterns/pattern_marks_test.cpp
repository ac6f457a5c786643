/*
 * Tests markPatterns, which scans a bar list for two-bar, three-bar or user-stored candle patterns
 * and draws each pattern it finds in blue on a canvas. It returns the last bar scanned and how
 * many patterns it marked. A fixture paints a white canvas, spreads the bars kStep pixels apart
 * and reads back which bar columns hold blue ink. The tests check these marks against the
 * recognizers FindKType2 and FindKType3, run bar by bar. Two plain tests cover the mapping from a
 * choice index to AutoScan and the parsing of a mark font size.
 */
#include "patterns/pattern_marks.h"

#include "patterns/pattern_recognizers.h"
#include "patterns/user_patterns.h"
#include "state/tfmstk998.h"
#include "tests/patterns/bar_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Blue ink read back from the canvas is taken as a pattern's mark.
constexpr Canvas::Color kBlue = 0x0000FF;
constexpr int kStep = 30;  // wider than a name's character

// A scan that ended on bar `last` having marked `found` patterns.
std::optional<MarkedPatterns> marked(int last, int found) { return MarkedPatterns{last, found}; }

// Takes the list by value and returns the moved copy: bar i lands at x = 5 + 30·i, so bar 2 sits
// at 65 and owns columns 65 to 94.
StkDataList spread(StkDataList bars)
{
    for (std::size_t i = 0; i < bars.size(); ++i) bars[i].X = 5 + kStep * static_cast<double>(i);
    return bars;
}

// Bars kStep pixels apart from x 5.
class MarkPatternsOnACanvas : public testing::Test {
protected:
    // The whole canvas is painted white first, so any blue found later can only come from marking.
    void SetUp() override
    {
        image.setPen(0xFFFFFF);
        image.setBrush(0xFFFFFF);
        image.rectangle(0, 0, image.width(), image.height());
        image.setPen(0x00AA00);
        shared.PatternGrid.setMaxCols(6);
    }
    // The bars whose own column (x to x + kStep) holds blue ink.
    std::vector<int> markedBars(const StkDataList& bars) const
    {
        std::vector<int> marked;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const int left = static_cast<int>(bars[i].X);
            bool blue = false;
            // Each bar is judged by its own kStep-wide column and every row, and the search stops
            // at the first blue pixel.
            for (int x = left; x < left + kStep && !blue; ++x)
                for (int y = 0; y < image.height() && !blue; ++y) blue = image.pixel(x, y) == kBlue;
            if (blue) marked.push_back(static_cast<int>(i));
        }
        return marked;
    }
    Canvas image{300, 300};
    MarkSpace space;
    NameMarkPlace place{image, space, kStep, 9};
    Tfmstk998 shared;
};

// A dark cloud on bars 1-2, then quiet bars, then an evening star on bars 5-7.
const StkDataList kBars = spread(barsOf(
    {{90, 91}, {100, 105}, {106, 101}, {101, 101}, {101, 101}, {100, 106}, {106.5, 106.8}, {106.2, 102}, {102, 102}}));

// Guards the data the scan tests depend on: bar 2 ends the dark cloud, and bar 7 ends both the
// evening star and a two-bar pattern. Empty text or "無" counts as no pattern, so the scans below
// should mark {2, 7} and {7}.
TEST_F(MarkPatternsOnACanvas, FixtureHoldsExactlyTheKnownPatterns)
{
    std::vector<int> two, three;
    for (int i = 0; i < static_cast<int>(kBars.size()); ++i) {
        const QString t2 = FindKType2(kBars, i, RecognizerMode::ResultText);
        const QString t3 = FindKType3(kBars, i, RecognizerMode::ResultText);
        if (!t2.isEmpty() && t2 != QStringLiteral("無")) two.push_back(i);
        if (!t3.isEmpty() && t3 != QStringLiteral("無")) three.push_back(i);
    }
    EXPECT_EQ(FindKType2(kBars, 2, RecognizerMode::ResultText), QStringLiteral("2001烏雲罩頂"));
    EXPECT_EQ(FindKType3(kBars, 7, RecognizerMode::ResultText), QStringLiteral("3002夜星"));
    // The star's last two days are a two-bar pattern of their own.
    EXPECT_EQ(FindKType2(kBars, 7, RecognizerMode::ResultText), QStringLiteral("2004空頭反撲"));
    EXPECT_EQ(two, (std::vector<int>{2, 7}));
    EXPECT_EQ(three, (std::vector<int>{7}));
}

TEST_F(MarkPatternsOnACanvas, TwoBarScanMarksTheTwoBarPatternsOnly)
{
    // marked(8, 2) means the scan ran to bar 8, the last of the nine bars, and marked two
    // patterns.
    EXPECT_EQ(markPatterns(kBars, AutoScan::TwoBar, place, shared.userPatternSlice()), marked(8, 2));
    EXPECT_EQ(markedBars(kBars), (std::vector<int>{2, 7}));
}

TEST_F(MarkPatternsOnACanvas, ThreeBarScanMarksTheEveningStarOnly)
{
    EXPECT_EQ(markPatterns(kBars, AutoScan::ThreeBar, place, shared.userPatternSlice()), marked(8, 1));
    EXPECT_EQ(markedBars(kBars), (std::vector<int>{7}));
}

TEST_F(MarkPatternsOnACanvas, UserScanMarksTheStoredKeyOnly)
{
    // The key of the three bars ending at bar 7, under a name of the user's.
    matchUserPattern(kBars, 7, shared.userPatternSlice());
    // One grid row holds the stored key in column 1 and its name in column 2. The key was built
    // from bars 5 to 7, so only bar 7 matches.
    shared.PatternGrid.setMaxRows(1);
    shared.PatternGrid.setCell(1, 1, CandleCompareCode(shared.userPatternSlice()));
    shared.PatternGrid.setCell(2, 1, QStringLiteral("我的星"));
    EXPECT_EQ(markPatterns(kBars, AutoScan::User, place, shared.userPatternSlice()), marked(8, 1));
    EXPECT_EQ(markedBars(kBars), (std::vector<int>{7}));
}

TEST_F(MarkPatternsOnACanvas, NoScanOrNoBarsScansNothing)
{
    // No scan choice and an empty bar list both return nullopt and draw nothing. A scan that runs
    // but finds nothing returns marked(last, 0) instead.
    EXPECT_EQ(markPatterns(kBars, AutoScan::None, place, shared.userPatternSlice()), std::nullopt);
    EXPECT_EQ(markPatterns({}, AutoScan::TwoBar, place, shared.userPatternSlice()), std::nullopt);
    EXPECT_TRUE(markedBars(kBars).empty());
}

TEST_F(MarkPatternsOnACanvas, AQuietNeighbourGetsNoMark)
{
    // The dark cloud's second day closing above the first day's body: no pattern.
    const StkDataList near = spread(barsOf({{90, 91}, {100, 105}, {106, 105.5}, {105.5, 105.5}}));
    EXPECT_EQ(FindKType2(near, 2, RecognizerMode::ResultText), QStringLiteral("無"));
    // The scan still reaches the last bar, index 3, but marks nothing.
    EXPECT_EQ(markPatterns(near, AutoScan::TwoBar, place, shared.userPatternSlice()), marked(3, 0));
    EXPECT_TRUE(markedBars(near).empty());
}

TEST_F(MarkPatternsOnACanvas, PatternsCutOffByTheListsStartGetNoMark)
{
    // The dark cloud's second day and the star's last two days as the first bars.
    const StkDataList cloud = spread(barsOf({{106, 101}, {101, 101}}));
    // With each pattern's first day missing, its closing bars match nothing: the scan ends on the
    // last bar and marks 0.
    EXPECT_EQ(markPatterns(cloud, AutoScan::TwoBar, place, shared.userPatternSlice()), marked(1, 0));
    const StkDataList star = spread(barsOf({{106.5, 106.8}, {106.2, 102}, {102, 102}}));
    EXPECT_EQ(markPatterns(star, AutoScan::ThreeBar, place, shared.userPatternSlice()), marked(2, 0));
    EXPECT_TRUE(markedBars(cloud).empty());
    EXPECT_TRUE(markedBars(star).empty());
    // The same star with its first day: marked at its third bar.
    const StkDataList whole = spread(barsOf({{100, 106}, {106.5, 106.8}, {106.2, 102}}));
    markPatterns(whole, AutoScan::ThreeBar, place, shared.userPatternSlice());
    // Index 2 is the star's third bar, where its mark is drawn.
    EXPECT_EQ(markedBars(whole), (std::vector<int>{2}));
}

TEST(autoScanOfItem, FollowsTheOrderOfTheChoices)
{
    EXPECT_EQ(autoScanOfItem(0), AutoScan::None);
    EXPECT_EQ(autoScanOfItem(1), AutoScan::TwoBar);
    EXPECT_EQ(autoScanOfItem(2), AutoScan::ThreeBar);
    EXPECT_EQ(autoScanOfItem(3), AutoScan::User);
    // Indices outside 0 to 3 fall back to None.
    EXPECT_EQ(autoScanOfItem(-1), AutoScan::None);
    EXPECT_EQ(autoScanOfItem(4), AutoScan::None);
}

TEST(markFontSizeOf, TakesOnlyWholeNumbers)
{
    // Only whole numbers from 1 to 72 are accepted, and spaces around them are ignored. Decimals
    // (even "9.0"), letters, zero, negatives, 73 and a number too large for an int all give
    // nullopt.
    const struct {
        const char* text;
        std::optional<int> size;
    } cases[] = {{"9", 9},
                 {" 12 ", 12},
                 {"6", 6},
                 {"1", 1},
                 {"72", 72},
                 {"", std::nullopt},
                 {" ", std::nullopt},
                 {"1.5", std::nullopt},
                 {"9.0", std::nullopt},
                 {"abc", std::nullopt},
                 {"1a", std::nullopt},
                 {"0", std::nullopt},
                 {"-3", std::nullopt},
                 {"73", std::nullopt},
                 {"99999999999", std::nullopt}};
    // The case's text is printed with any failure, so the failing input can be seen.
    for (const auto& c : cases) EXPECT_EQ(markFontSizeOf(QString::fromUtf8(c.text)), c.size) << c.text;
}

}  // namespace
