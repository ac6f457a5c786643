#include "waves/wave_labels.h"

#include "chart/mark_space.h"
#include "state/tfmstk998.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr Canvas::Color kRed = 0xFF0000;
constexpr Canvas::Color kWhite = 0xFFFFFF;

// Labels of level lines on a white picture 300 wide, 110 high.
struct LabelFixture {
    Tfmstk998 shared;
    Canvas image{300, 110};

    LabelFixture()
    {
        shared.ChartColors.PaneBack = kWhite;
        shared.ChartColors.FramePen = 0;
        image.setPen(kWhite);
        image.setBrush(kWhite);
        image.rectangle(0, 0, image.width(), image.height());
    }
    int width(const QString& text) const { return image.textWidth(text); }
};

// Where a label's line lies and where the label must go: `slot` labels (with their
// gaps) right of where the case's labels start, under its line or over it.
struct Where {
    int row;
    int slot;
    bool under;
};
struct PlaceCase {
    const char* name;
    const char* text;
    bool withScale;  // a price-scale label at rows 34 on, columns 5 to 29
    int start;       // the left edge of slot 0
    std::vector<Where> labels;
};

class WaveLabelPlaces : public ::testing::TestWithParam<PlaceCase> {};

// Each label wanted at x 10 takes the place its case gives, whole inside the chart
// and clear of the scale's label and of the labels before it.
TEST_P(WaveLabelPlaces, EachLabelStandsBesideItsLineClearOfTheOthers)
{
    const PlaceCase& c = GetParam();
    LabelFixture f;
    const ChartDrawing draw(f.shared.chartSlice());
    const int lh = f.image.lineHeight();
    const QString text = QString::fromUtf8(c.text);
    const int w = f.width(text);
    std::vector<QRect> scale;
    if (c.withScale) scale.emplace_back(5, 34, 25, lh);
    WaveLabels labels(scale);
    std::vector<QRect> cells;
    for (const Where& where : c.labels) {
        SCOPED_TRACE(::testing::Message() << "row " << where.row << " slot " << where.slot);
        const QRect cell = labels.write(f.image, draw, 10, where.row, text, kRed);
        EXPECT_EQ(cell.left(), c.start + where.slot * (w + 4));
        EXPECT_EQ(cell.top(), where.under ? where.row + 1 : where.row - lh);
        EXPECT_EQ(cell.size(), QSize(w, lh));
        EXPECT_TRUE(MarkSpace::chartOf(f.image).contains(cell));
        for (const QRect& s : scale) EXPECT_FALSE(cell.intersects(s));
        for (const QRect& other : cells) EXPECT_FALSE(cell.intersects(other));
        cells.push_back(cell);
    }
    EXPECT_EQ(labels.cells(), cells);
}

const char* const kShort = "1.00*0.382=0.38";
const char* const kLong = "63.26+(67.86-63.26)*0.875=67.50";  // two do not fit side by side

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveLabelPlaces,
    ::testing::Values(PlaceCase{"WhereItIsWanted", kShort, false, 10, {{20, 0, true}}},
                      // Labels by the scale and away from it alike: one column right of it.
                      PlaceCase{"RightOfTheScaleColumn", kShort, true, 34, {{40, 0, true}, {80, 0, true}}},
                      PlaceCase{"CloseLinesSideBySide", kShort, true, 34, {{40, 0, true}, {43, 1, true}}},
                      PlaceCase{"NoRoomUnderTheBottomLine", kShort, false, 10, {{100, 0, false}}},
                      PlaceCase{"NoRoomAlongTheLineGoesOverIt", kLong, false, 10, {{50, 0, true}, {50, 0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveLabels, ALineOffThePictureHasNoLabel)
{
    LabelFixture f;
    WaveLabels labels({});
    const ChartDrawing draw(f.shared.chartSlice());
    for (const double row : {-1.0, 110.0, -500.0})
        EXPECT_TRUE(labels.write(f.image, draw, 10, row, QStringLiteral("x"), kRed).isEmpty()) << row;
    EXPECT_TRUE(labels.cells().empty());
    for (int y = 0; y < f.image.height(); ++y)
        for (int x = 0; x < f.image.width(); ++x) ASSERT_EQ(f.image.pixel(x, y), kWhite);
}

// A line drawn across a label after it blurs it; written again, the label holds its
// ink and its patch alone.
TEST(WaveLabels, WrittenAgainALabelStandsOverTheLinesDrawnSince)
{
    LabelFixture f;
    WaveLabels labels({});
    const ChartDrawing draw(f.shared.chartSlice());
    const QRect cell = labels.write(f.image, draw, 10, 40, QStringLiteral("65.00"), kRed);
    f.image.setPen(0x0000FF);
    f.image.line(0, cell.center().y(), f.image.width(), cell.center().y());
    const auto colours = [&] {
        std::set<Canvas::Color> in;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) in.insert(f.image.pixel(x, y));
        return in;
    };
    EXPECT_EQ(colours().size(), 3u);
    labels.writeAgain(f.image, draw);
    EXPECT_EQ(colours(), (std::set<Canvas::Color>{kRed, kWhite}));
}

}  // namespace
