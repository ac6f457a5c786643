#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include "chart/canvas.h"
#include "chart/contrast.h"
#include "chart/control_board.h"
#include "chart/mark_space.h"
#include "chart/tfmstk001.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "waves/drawing_page.h"
#include "waves/wave_page.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// One kind and direction of the wave page, as the user picks it.
struct LevelCase {
    const char* name;
    const char* item;  // the menu item of the kind
    int direction;     // the rdsUD item
    bool fromHigh;     // the first click takes a high, the second a low
    bool twoClicks;
};

class WaveLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
        ASSERT_GT(w->View.Bars.size(), 40u);
    }
    void press(int x, int y) { sendMouse(w->PaintBox1, QEvent::MouseButtonPress, x, y); }
    int xOf(std::size_t i) const { return static_cast<int>(w->View.Bars[i].X) + 1; }
    // The bar of the highest high (or lowest low) among bars [from, to).
    std::size_t extreme(std::size_t from, std::size_t to, bool high) const
    {
        std::size_t best = from;
        for (std::size_t i = from; i < to; ++i) {
            const auto& b = w->View.Bars[i];
            const auto& e = w->View.Bars[best];
            if (high ? b.High > e.High : b.Low < e.Low) best = i;
        }
        return best;
    }
    // The rows whose pixels changed over more than a third of the width: the level lines.
    static int changedLines(const QImage& before, const QImage& after)
    {
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < after.height(); ++y) {
            int changed = 0;
            for (int x = 0; x < after.width(); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
            const bool line = changed > after.width() / 3;
            if (line && !inLine) ++lines;
            inLine = line;
        }
        return lines;
    }
    WindowFixture f{1280};
    Tfmstk001* w = nullptr;
};

class LevelLook : public WaveLook, public ::testing::WithParamInterface<LevelCase> {};

// Every kind in every direction drawn over the chart: the level lines show and
// the picture is kept for a look.
TEST_P(LevelLook, EveryKindAndDirectionDrawsItsLevelLines)
{
    const LevelCase& c = GetParam();
    f.trigger(c.item);
    WavePage& page = *w->boardPage<WavePage>();
    page.rdsUD->button(c.direction)->click();
    // One step of margin, so that levels beyond the span and the labels under the
    // lowest line have room.
    page.Button9->click();
    const std::size_t n = w->View.Bars.size();
    const std::size_t first = extreme(n / 8, n / 2, c.fromHigh);
    const std::size_t second = extreme(first + 1, n - n / 8, !c.fromHigh);
    press(xOf(first), 50);
    if (c.twoClicks) press(xOf(second), 50);
    const QImage marked = w->View.PaintBox1.image();
    keepPicture(marked, QStringLiteral("wave_%1").arg(QString::fromLatin1(c.name)));
    w->sBar2Change();
    const QImage plain = w->View.PaintBox1.image();
    // Both clicked prices and at least one level between or beyond them.
    EXPECT_GE(changedLines(plain, marked), c.twoClicks ? 3 : 2);
    EXPECT_EQ(w->clickCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelLook,
    ::testing::Values(LevelCase{"IndexResistance", "N35", 0, false, false},
                      LevelCase{"IndexSupport", "N35", 1, true, false}, LevelCase{"Rebound", "N36", 0, true, true},
                      LevelCase{"Pullback", "N36", 1, false, true}, LevelCase{"Bull", "N36", 2, true, true},
                      LevelCase{"Bear", "N36", 3, false, true}, LevelCase{"GannRebound", "N37", 0, true, true},
                      LevelCase{"GannPullback", "N37", 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class WaveLabels : public ::testing::TestWithParam<int> {
protected:
    // The analysis window in the parameter's colour scheme, showing 2330 over half a year.
    Tfmstk001* openChart()
    {
        fmFnDb->ADOConnection1.exec(QStringLiteral("update indtr set ShowType='%1'").arg(GetParam()));
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", "2330", 0, "2002/06/03", "2002/12/31");
        return w;
    }
    WindowFixture f{1280};
};

// In every colour scheme each label of a wave, one-click and two-click, reads on
// what lies under it: its cell holds its ink and the chart's ground alone, however
// the candles, averages and level lines run beneath, and the two stand apart.
TEST_P(WaveLabels, EveryLabelReadsOnWhatLiesUnderIt)
{
    const int scheme = GetParam();
    Tfmstk001* w = openChart();
    const std::size_t n = w->View.Bars.size();
    ASSERT_GT(n, 40u);
    const auto press = [&](std::size_t bar) {
        sendMouse(w->PaintBox1, QEvent::MouseButtonPress, static_cast<int>(w->View.Bars[bar].X) + 1, 50);
    };
    const Canvas& chart = w->View.PaintBox1;
    const QRect inside(1, 1, chart.width() - 2, chart.height() - 2);
    struct Wave {
        const char* item;  // the kind's menu item
        int direction;
        std::vector<std::size_t> clicks;
    };
    const Wave waves[] = {{"N35", 0, {n / 3}}, {"N36", 0, {n / 4, n / 2}}, {"N36", 1, {n / 4, n / 2}}};
    int wave = 0;
    for (const Wave& c : waves) {
        SCOPED_TRACE(wave);
        f.trigger(c.item);
        w->boardPage<WavePage>()->rdsUD->button(c.direction)->click();
        for (const std::size_t bar : c.clicks) press(bar);
        QApplication::processEvents();
        keepPicture(frm000, QStringLiteral("wave_labels_scheme%1_%2").arg(scheme).arg(wave++));
        const Canvas::Color ground = fmstk998->ChartColors.PaneBack;
        const std::vector<QRect> labels = w->View.Marks.marks(chart);
        // A label for each clicked point; a level beyond the picture has none.
        ASSERT_GE(labels.size(), c.clicks.size());
        for (const QRect& label : labels) {
            const QRect cell = label & inside;
            if (cell.isEmpty()) continue;
            std::set<Canvas::Color> colours;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) colours.insert(chart.pixel(x, y));
            ASSERT_EQ(colours.size(), 2u) << label.x() << "," << label.y();
            ASSERT_TRUE(colours.count(ground)) << label.x() << "," << label.y();
            EXPECT_GE(contrastRatio(*colours.begin(), *colours.rbegin()), 3.0) << label.x() << "," << label.y();
        }
    }
}

// Waves whose labels crowd on a wide price scale: 指數高低 from the bar whose low
// lies at a price-scale label's row, and 甘氐理論 and 漲跌幅 回檔 with both clicks
// on one short bar, so that their levels lie a few pixels apart. In every colour scheme each label stands
// whole inside the chart, covers no scale label and no other label of its wave,
// reads on its patch and lies beside a level line.
TEST_P(WaveLabels, EveryLabelStandsClearOfTheScaleAndTheOthers)
{
    const int scheme = GetParam();
    Tfmstk001* w = openChart();
    const std::size_t n = w->View.Bars.size();
    ASSERT_GT(n, 40u);
    // Three steps of margin: the price scale is wide, the bars are short.
    f.trigger("N35");
    for (int step = 0; step < 3; ++step) w->boardPage<WavePage>()->Button9->click();
    const Canvas& chart = w->View.PaintBox1;
    const std::vector<QRect> scale = w->View.Marks.scaleLabels(chart);
    ASSERT_GE(scale.size(), 3u);
    std::vector<QImage> scaleCells;
    for (const QRect& l : scale) scaleCells.push_back(chart.image().copy(l));
    const tPaneScale& s = fmstk998->PaneScale;
    const auto rowOf = [&](double price) {
        const double h = chart.height() - 2 * s.Margin;
        return static_cast<int>(s.Margin + h - h * (price - s.PriceBottom) / (s.PriceTop - s.PriceBottom));
    };
    // The bar whose low's label would start on a scale label's top row.
    std::size_t atScale = 0;
    int nearest = chart.height();
    for (std::size_t i = 0; i < n; ++i)
        for (const QRect& l : scale) {
            const int off = std::abs(rowOf(w->View.Bars[i].Low) + 1 - l.top());
            if (off < nearest) {
                nearest = off;
                atScale = i;
            }
        }
    ASSERT_LT(nearest, chart.lineHeight() / 2);
    // The shortest bar of some height: its five Gann levels lie closer than a label's height.
    std::size_t narrow = n;
    int narrowRows = chart.height();
    for (std::size_t i = 0; i < n; ++i) {
        const int rows = rowOf(w->View.Bars[i].Low) - rowOf(w->View.Bars[i].High);
        if (rows >= 6 && rows < narrowRows) {
            narrow = i;
            narrowRows = rows;
        }
    }
    ASSERT_LT(narrowRows, 3 * chart.lineHeight());
    struct Wave {
        const char* item;  // the kind's menu item
        int direction;
        std::vector<std::size_t> clicks;
    };
    const Wave waves[] = {{"N35", 0, {atScale}}, {"N37", 0, {narrow, narrow}}, {"N36", 1, {narrow, narrow}}};
    const Canvas::Color ground = fmstk998->ChartColors.PaneBack;
    const Canvas::Color line = w->colors().WaveLevelColor;
    const QRect inside = MarkSpace::chartOf(chart);
    int wave = 0;
    for (const Wave& c : waves) {
        SCOPED_TRACE(wave);
        f.trigger(c.item);
        w->boardPage<WavePage>()->rdsUD->button(c.direction)->click();
        for (const std::size_t bar : c.clicks)
            sendMouse(w->PaintBox1, QEvent::MouseButtonPress, static_cast<int>(w->View.Bars[bar].X) + 1, 50);
        QApplication::processEvents();
        keepPicture(frm000, QStringLiteral("wave_crowded_scheme%1_%2").arg(scheme).arg(wave++));
        // The level lines cross the scale, its labels stay whole over them.
        for (std::size_t i = 0; i < scale.size(); ++i)
            EXPECT_EQ(chart.image().copy(scale[i]), scaleCells[i]) << "scale label at " << scale[i].y();
        const std::vector<QRect> labels = w->View.Marks.marks(chart);
        ASSERT_GE(labels.size(), c.clicks.size() + 1);
        // A level line runs along the row: its colour over a third of the width.
        const auto isLine = [&](int y) {
            int dots = 0;
            for (int x = 0; x < chart.width() && y >= 0 && y < chart.height(); ++x) dots += chart.pixel(x, y) == line;
            return dots > chart.width() / 3;
        };
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QRect& label = labels[i];
            SCOPED_TRACE(::testing::Message() << "label at " << label.x() << "," << label.y());
            EXPECT_TRUE(inside.contains(label));
            for (const QRect& l : scale) EXPECT_FALSE(label.intersects(l)) << "scale label at " << l.y();
            for (std::size_t k = i + 1; k < labels.size(); ++k)
                EXPECT_FALSE(label.intersects(labels[k])) << "label at " << labels[k].x() << "," << labels[k].y();
            EXPECT_TRUE(isLine(label.top() - 1) || isLine(label.bottom() + 1));
            const QRect cell = label & inside;
            std::set<Canvas::Color> colours;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) colours.insert(chart.pixel(x, y));
            EXPECT_EQ(colours.size(), 2u);
            EXPECT_TRUE(colours.count(ground));
            if (colours.size() == 2u) {
                EXPECT_GE(contrastRatio(*colours.begin(), *colours.rbegin()), 3.0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, WaveLabels, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Scheme" + std::to_string(info.param); });

// Pixels of one colour in a picture.
int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
    return n;
}

// Each kind of shape drawn with the mouse, a triangle leftwards too, and one taken
// up for editing: the pictures are kept for a look.
TEST_F(WaveLook, EveryShapeShowsAndATakenUpShapeTurnsBlue)
{
    DrawingPage& page = *w->boardPage<DrawingPage>();
    const auto move = [&](int x, int y) { sendMouse(w->PaintBox1, QEvent::MouseMove, x, y); };
    struct Shape {
        QToolButton* button;
        int x1, y1, x2, y2;
    };
    const Shape shapes[] = {{page.sdLine, 60, 60, 240, 140},
                            {page.sdRec, 300, 50, 420, 150},
                            {page.sdTri, 480, 60, 600, 160},
                            {page.sdTri, 800, 200, 660, 300}};  // leftwards
    page.rdsDraw->button(1)->click();
    const QImage blank = w->View.PaintBox1.image();
    for (const Shape& s : shapes) {
        s.button->click();
        press(s.x1, s.y1);
        move((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
        move(s.x2, s.y2);
        press(s.x2, s.y2);
    }
    const QImage drawn = w->View.PaintBox1.image();
    keepPicture(drawn, QStringLiteral("shapes_drawn"));
    EXPECT_EQ(w->clickCount(), 0);
    // Yellow over the black chart ground: every shape added some.
    EXPECT_GT(pixelsOf(drawn, 0xFFFF00), pixelsOf(blank, 0xFFFF00) + 4 * 100);

    page.rdsDraw->button(2)->click();
    move(360, 50);  // on the rectangle's top edge
    press(360, 50);
    EXPECT_EQ(w->viewMode(), ChartMode::TakenUp);
    const QImage takenUp = w->View.PaintBox1.image();
    keepPicture(takenUp, QStringLiteral("shapes_rect_taken_up"));
    EXPECT_GT(pixelsOf(takenUp, 0x0000FF), pixelsOf(drawn, 0x0000FF) + 2 * 100);
}

}  // namespace
