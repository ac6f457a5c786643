#include "chart/chart_drawing.h"
#include "tests/chart/pane_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr Canvas::Color kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x008000,
                        kMaroon = 0x800000;

std::vector<double> rising(int n, double from = 20, double step = 1)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i * step);
    return v;
}

// The maroon grid rows of a 2-step price grid on a 100-pixel pane: min, middle, max.
void expectPriceGridRows(const Canvas& image)
{
    for (int row : {95, 50, 5}) EXPECT_EQ(image.pixel(190, row), kMaroon) << "grid row " << row;
}

TEST(RsiPane, FixedScaleWithSplitBackgroundAndGrid)
{
    PaneBench b;
    b.loadCloses(rising(40));
    drawSubPane(SubPane::Upper, PaneKind::RSI, b.source(21, 8), b.image);
    ChartDrawing draw(b.shared.chartSlice());
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, 100);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMin, 0);
    // The worked rows of the 0-to-100 scale.
    const std::pair<double, int> rows[] = {{100, 5}, {80, 23}, {50, 50}, {20, 77}, {0, 95}};
    for (auto [value, row] : rows) EXPECT_EQ(pixelOf(draw.paneY(b.image, value)), row) << value;
    expectPriceGridRows(b.image);
    // The split background frames its lower half in the split pen from row 50 on.
    EXPECT_EQ(b.image.pixel(0, 70), kBlack);
    // Only rises: both RSI lines lie on the 100 row (RSI 2, blue, drawn over RSI 1),
    // left of the grid line that covers them from column 30 on.
    EXPECT_EQ(*b.table.value(14, 30), 100.0);
    EXPECT_GT(countInRow(b.image, 5, kBlue), 0);
    EXPECT_EQ(countInColumn(b.image, 60, kRed) + countInColumn(b.image, 60, kBlue), 0);
}

TEST(RsiPane, FallingClosesLieOnTheZeroRow)
{
    PaneBench b;
    b.loadCloses(rising(40, 80, -1));
    drawSubPane(SubPane::Lower, PaneKind::RSI, b.source(21, 8), b.image);
    ASSERT_EQ(*b.table.value(15, 30), 0.0);
    EXPECT_GT(countInRow(b.image, 95, kBlue), 0);
    EXPECT_EQ(countInColumn(b.image, 60, kRed) + countInColumn(b.image, 60, kBlue), 0);
}

TEST(VolumePane, BarsFromTheSmallestVisibleVolumeAndTheGridRows)
{
    PaneBench b;
    b.setColumn(5, {"5000", "800", "1200", "1500"});
    drawSubPane(SubPane::Upper, PaneKind::Volume, b.source(2, 20), b.image);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, 1500);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMin, 800);
    // A bar stands on the bottom edge, h = 100 - 5: 1200 reaches row 5 + 95 - 95 * 400 / 700.
    // Slot 1 spans x 25 .. 44 (margin added); the grid labels cover its left part.
    const int top1200 = 45;
    EXPECT_EQ(b.image.pixel(40, top1200 + 2), kBlue);
    EXPECT_NE(b.image.pixel(40, top1200 - 2), kBlue);
    EXPECT_EQ(b.image.pixel(25, 70), kBlack);         // outlined in black when 3 or more wide
    EXPECT_EQ(countInColumn(b.image, 15, kBlue), 0);  // the smallest volume has no height
    EXPECT_EQ(b.image.pixel(55, 8), kBlue);           // the largest reaches the top margin
    expectPriceGridRows(b.image);
}

TEST(VolumePane, AveragesAreComputedInEitherPane)
{
    for (SubPane pane : {SubPane::Upper, SubPane::Lower}) {
        PaneBench b;
        std::vector<double> closes = rising(30);
        b.loadCloses(closes);
        for (int r = 1; r <= 30; ++r) b.table.grid().setCell(5, r, QString::number(1000 + 10 * r));
        b.table.grid().setCell(40, 30, QStringLiteral("left over"));
        drawSubPane(pane, PaneKind::Volume, b.source(11, 8), b.image);
        // V1 = 5: the average of rows 26 to 30.
        EXPECT_EQ(b.table.value(40, 30), 1280.0);
        int green = 0;
        for (int x = 0; x < b.image.width(); ++x) green += countInColumn(b.image, x, kGreen);
        EXPECT_GT(green, 20);
    }
}

TEST(KDPane, LinesStartWithAHalfSlotStepAtTheFirstBar)
{
    PaneBench b;
    std::vector<double> closes = rising(15, 40, 2);
    for (double& c : closes) c += (static_cast<int>(c) % 4 == 0 ? 3 : 0);
    b.loadCloses(closes);
    drawSubPane(SubPane::Upper, PaneKind::KD, b.source(10, 80), b.image);
    ChartDrawing draw(b.shared.chartSlice());
    ASSERT_TRUE(draw.hasPaneRange());
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, b.table.KDMax);
    // The first visible row 10 has its slot from x 0 (plus the margin): both lines
    // begin flat at x 5 and reach the slot centre at x 45, right of the grid labels.
    const double k = *b.table.value(12, 10);
    const double d = *b.table.value(13, 10);
    const int ky = pixelOf(draw.paneY(b.image, k));
    const int dy = pixelOf(draw.paneY(b.image, d));
    ASSERT_GT(std::abs(ky - dy), 2);
    for (int x : {38, 41, 44}) {
        EXPECT_EQ(b.image.pixel(x, ky), kGreen) << x;
        EXPECT_EQ(b.image.pixel(x, dy), kBlue) << x;
    }
    // The white stroke joining K and D at a slot centre, seen on scheme 3's black ground.
    b.shared.ChartColors = *chartColorsForScheme(QStringLiteral("3"), 0, 0);
    drawSubPane(SubPane::Upper, PaneKind::KD, b.source(10, 10), b.image);
    const int k14 = pixelOf(draw.paneY(b.image, *b.table.value(12, 14)));
    const int d14 = pixelOf(draw.paneY(b.image, *b.table.value(13, 14)));
    for (int y = std::min(k14, d14) + 1; y < std::max(k14, d14); ++y)
        if (y != 50) {
            EXPECT_EQ(b.image.pixel(50, y), kWhite) << y;
        }
    EXPECT_EQ(countInColumn(b.image, 4, kGreen), 0);  // nothing left of the first slot
}

TEST(WilliamsPane, LineStartsFromTheFullHeightRow)
{
    PaneBench b;
    // Closes at each bar's low on a falling series: Williams %R is 100 (the top).
    b.loadCloses(rising(20, 60, -1), true);
    drawSubPane(SubPane::Upper, PaneKind::Williams, b.source(12, 80), b.image);
    ASSERT_EQ(*b.table.value(20, 12), 100.0);
    // The first value's point is (5 + 40, row 5), right of the grid labels; its seed
    // lies on row 0 of the full height, so a short vertical stroke covers rows 1 to 4 above it.
    // It ends on row 5, which the grid line of 100 then covers.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(b.image.pixel(45, row), kBlue) << row;
    EXPECT_EQ(b.image.pixel(45, 5), kMaroon);
    EXPECT_NE(b.image.pixel(45, 6), kBlue);
}

TEST(RsiPane, LineStartsOnItsOwnFirstPoint)
{
    PaneBench b;
    b.loadCloses(rising(20, 60, -1), true);
    drawSubPane(SubPane::Upper, PaneKind::RSI, b.source(12, 10), b.image);
    EXPECT_EQ(countInColumn(b.image, 9, kBlue), 0);
}

TEST(BiasPane, SmallValuesLeaveTheBackgroundOnly)
{
    PaneBench b;
    b.loadCloses(std::vector<double>(30, 50));  // flat: every BIAS is 0
    drawSubPane(SubPane::Upper, PaneKind::Bias, b.source(15, 6), b.image);
    EXPECT_DOUBLE_EQ(b.shared.PaneScale.PaneMax, 0);
    EXPECT_EQ(countInColumn(b.image, 100, kMaroon), 0);
    EXPECT_EQ(countInColumn(b.image, 100, kWhite), 98);  // background inside the frame
}

TEST(MTMPane, EqualValuesLeaveTheBackgroundOnly)
{
    PaneBench b;
    b.loadCloses(rising(40, 20, 1));  // a steady rise: every MTM and its average are equal
    drawSubPane(SubPane::Upper, PaneKind::MTM, b.source(30, 6), b.image);
    EXPECT_EQ(b.shared.PaneScale.PaneMax, b.shared.PaneScale.PaneMin);
    EXPECT_EQ(countInColumn(b.image, 100, kWhite), 98);
}

TEST(MTMPane, LevelLinesAtMaxMinAndZero)
{
    PaneBench b;
    std::vector<double> closes = rising(40, 50, 0);
    for (int i = 0; i < 40; ++i) closes[i] += (i % 7) * 1.5 - (i % 3) * 2;
    b.loadCloses(closes);
    drawSubPane(SubPane::Upper, PaneKind::MTM, b.source(25, 6), b.image);
    const auto& s = b.shared.PaneScale;
    ASSERT_GT(s.PaneMax, 0);
    ASSERT_LT(s.PaneMin, 0);
    ChartDrawing draw(b.shared.chartSlice());
    for (double level : {s.PaneMax, s.PaneMin, 0.0})
        EXPECT_EQ(b.image.pixel(199, pixelOf(draw.paneY(b.image, level))), kMaroon) << level;
}

TEST(MACDPane, RangeAndLevelLines)
{
    PaneBench b;
    std::vector<double> closes;
    for (int i = 0; i < 80; ++i) closes.push_back(50 + 10 * std::sin(i / 6.0));
    b.loadCloses(closes);
    drawSubPane(SubPane::Lower, PaneKind::MACD, b.source(50, 5), b.image);
    const auto& s = b.shared.PaneScale;
    ASSERT_GT(s.PaneMax, 0);
    ASSERT_LT(s.PaneMin, 0);
    ChartDrawing draw(b.shared.chartSlice());
    EXPECT_EQ(b.image.pixel(199, pixelOf(draw.paneY(b.image, 0))), kMaroon);
    EXPECT_EQ(b.image.pixel(199, pixelOf(draw.paneY(b.image, s.PaneMax))), kMaroon);
    int histogram = 0;
    for (int x = 0; x < 200; ++x) histogram += countInColumn(b.image, x, ChartDrawing::kYellow);
    EXPECT_GT(histogram, 0);
}

TEST(OBVPane, UpperPaneUsesTheIndicatorGridLowerThePriceGrid)
{
    PaneBench b;
    std::vector<double> closes;
    for (int i = 0; i < 30; ++i) closes.push_back(50 + (i % 2 ? 2 : -1) * (i % 5));
    b.loadCloses(closes);
    drawSubPane(SubPane::Upper, PaneKind::OBV, b.source(1, 6), b.image);
    const auto& s = b.shared.PaneScale;
    ASSERT_GT(s.PaneMax - s.PaneMin, 0);
    // Over the full height the middle line falls on row 5 + 100 - 50 = 55, over the
    // height less the margins on row 50.
    EXPECT_EQ(b.image.pixel(199, 55), kMaroon);
    EXPECT_NE(b.image.pixel(199, 50), kMaroon);
    drawSubPane(SubPane::Lower, PaneKind::OBV, b.source(1, 6), b.image);
    EXPECT_EQ(b.image.pixel(199, 50), kMaroon);
    EXPECT_NE(b.image.pixel(199, 55), kMaroon);
}

TEST(Panes, IndicatorWithoutHistoryDrawsItsFixedGridOnly)
{
    PaneBench b;
    b.loadCloses(rising(5));  // fewer rows than any period
    drawSubPane(SubPane::Upper, PaneKind::Williams, b.source(1, 10), b.image);
    expectPriceGridRows(b.image);
    EXPECT_EQ(countInColumn(b.image, 60, kBlue), 0);
    drawSubPane(SubPane::Upper, PaneKind::OSC, b.source(1, 10), b.image);
    EXPECT_EQ(countInColumn(b.image, 190, kMaroon), 0);
}

struct CaptionCase {
    PaneKind kind;
    const char* d1;
    const char* d2;
    std::optional<ReadingKind> reading;  // nullopt: unchanged
};

TEST(UpperPaneCaptions, PerKind)
{
    const CaptionCase cases[] = {
        {PaneKind::Volume, nullptr, nullptr, std::nullopt},
        {PaneKind::KD, "9日K值", "9日D值", ReadingKind::KD},
        {PaneKind::RSI, "6日RSI", "12日RSI", ReadingKind::RSI},
        {PaneKind::Bias, "12日乖離", "", ReadingKind::Bias},
        {PaneKind::Williams, "12日威廉", "", ReadingKind::Williams},
        {PaneKind::MTM, "12日MTM", "10日平均MTM", ReadingKind::MTM},
        {PaneKind::OSC, "12日OSC", "10日OSC", ReadingKind::MTM},
        {PaneKind::MACD, nullptr, nullptr, ReadingKind::MACD},
        {PaneKind::OBV, nullptr, nullptr, std::nullopt},
    };
    const IndicatorPeriods p;
    for (const CaptionCase& c : cases) {
        const UpperPaneCaptions u = upperPaneCaptions(c.kind, p);
        EXPECT_EQ(u.lbD1.has_value(), c.d1 != nullptr) << paneListIndex(c.kind);
        if (c.d1) {
            EXPECT_EQ(*u.lbD1, QString::fromUtf8(c.d1));
        }
        if (c.d2) {
            EXPECT_EQ(*u.lbD2, QString::fromUtf8(c.d2));
        }
        EXPECT_EQ(u.reading, c.reading) << paneListIndex(c.kind);
    }
}

}  // namespace
