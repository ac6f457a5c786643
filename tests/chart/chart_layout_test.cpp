#include "chart/chart_layout.h"
#include "tests/chart/window_fixture.h"

#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

struct LayoutCase {
    int screenWidth;
    bool board;
    const char* ratio;
    QSize chart;
    int pane;
    int strip;
    int boardHeight;
};

// The worked sizes: the board 129 wide, the span bar 16, the readout strip 25.
const LayoutCase kCases[] = {
    {1024, true, "100%", {854, 392}, 84, 28, 613}, {1024, false, "100%", {992, 392}, 84, 28, 613},
    {900, true, "100%", {637, 237}, 84, 28, 459},  {640, true, "100%", {475, 140}, 84, 28, 361},
    {1024, true, "50%", {427, 196}, 42, 14, 319},  {1024, true, "90%", {768, 352}, 75, 25, 554},
    {1024, true, "70%", {597, 274}, 58, 19, 436},  {1024, true, "10%", {85, 39}, 8, 2, 83},
};

tChartLayoutSizes sizesFor(int width)
{
    if (width >= 1024) return {790, 760, 280};
    if (width >= 800) return {635, 595, 170};
    return {520, 500, 100};
}

TEST(ChartLayout, SizesFollowScreenClassBoardAndRatio)
{
    for (const LayoutCase& c : kCases) {
        ChartLayoutInput in;
        in.sizes = sizesFor(c.screenWidth);
        in.ratioText = QString::fromLatin1(c.ratio);
        in.boardVisible = c.board;
        in.panel3 = QRect(0, 0, 100, 25);
        const ChartLayout l = chartLayoutFor(in);
        SCOPED_TRACE(std::to_string(c.screenWidth) + " " + c.ratio + (c.board ? " board" : ""));
        EXPECT_EQ(l.paintBox1.size(), c.chart);
        EXPECT_EQ(l.image2.height(), c.pane);
        EXPECT_EQ(l.image3.height(), c.pane);
        EXPECT_EQ(l.image1.height(), c.strip);
        EXPECT_EQ(l.panel1.height(), c.boardHeight);
        // Stacked top to bottom, the span bar and the board to the right of the chart.
        EXPECT_EQ(l.image1.top(), 25);
        EXPECT_EQ(l.paintBox1.top(), l.image1.bottom() + 1);
        EXPECT_EQ(l.image2.top(), l.paintBox1.bottom() + 1);
        EXPECT_EQ(l.image3.top(), l.image2.bottom() + 1);
        EXPECT_EQ(l.sBar1.top(), l.image3.bottom() + 1);
        EXPECT_EQ(l.sBar2.left(), l.paintBox1.right() + 1);
        EXPECT_EQ(l.panel1.left(), l.sBar2.right() + 1);
        EXPECT_EQ(l.dayLineHeight, c.chart.height() + 2 * c.pane + c.strip);
        EXPECT_EQ(l.labels[0], QPoint(25, l.image2.top() + 5));
        EXPECT_EQ(l.labels[7], QPoint(25, l.image3.top() + 65));
    }
}

// A window smaller than the layout at the chosen ratio: the ratio is lowered until
// the chart column and the board fit side by side, never raised above the choice.
TEST(ChartLayout, ARoomSmallerThanTheLayoutLowersTheRatioUntilItFits)
{
    struct Room {
        QSize room;
        const char* ratio;
        bool board;
        double expectedRatio;  // 0: lowered, checked by fitting
    };
    const Room rooms[] = {
        {{1200, 900}, "100%", true, 1.0},                                 // room to spare: the sizes stand
        {{1200, 900}, "50%", true, 0.5},                                  // a small choice is kept
        {{998, 900}, "100%", true, 0},                                    // one pixel too narrow
        {{640, 480}, "100%", true, 0},                                    // a tile of four
        {{640, 480}, "100%", false, 0},   {{1200, 400}, "90%", true, 0},  // too low
        {{40, 40}, "100%", true, 0.1},                                    // no room at all: the smallest ratio
    };
    for (const Room& r : rooms) {
        ChartLayoutInput in;
        in.sizes = sizesFor(1280);
        in.ratioText = QString::fromLatin1(r.ratio);
        in.boardVisible = r.board;
        in.panel3 = QRect(0, 0, 100, 25);
        in.boardNeeds = QSize(129, 300);
        in.room = r.room;
        const ChartLayout l = chartLayoutFor(in);
        SCOPED_TRACE(std::to_string(r.room.width()) + "x" + std::to_string(r.room.height()) + " " + r.ratio);
        if (r.expectedRatio > 0) {
            EXPECT_DOUBLE_EQ(l.ratio, r.expectedRatio);
            continue;
        }
        EXPECT_LT(l.ratio, displayRatio(QString::fromLatin1(r.ratio)));
        const QSize extent = layoutExtent(l, r.board);
        EXPECT_LE(extent.width(), r.room.width());
        EXPECT_LE(extent.height(), r.room.height());
        // As large as fits: one more pixel of chart width or height would not.
        const bool widthBound = extent.width() + 2 > r.room.width();
        const bool heightBound = extent.height() + 4 > r.room.height();
        EXPECT_TRUE(widthBound || heightBound) << extent.width() << "x" << extent.height();
    }
}

// The board is never smaller than its pages need: at a small ratio it reaches below
// the charts, and a wide page widens it (the chart narrows by as much).
TEST(ChartLayout, TheBoardHoldsWhatItsPagesNeed)
{
    ChartLayoutInput in;
    in.sizes = sizesFor(1280);
    in.ratioText = QStringLiteral("50%");
    in.boardVisible = true;
    in.panel3 = QRect(0, 0, 100, 25);
    in.boardNeeds = QSize(129, 420);
    EXPECT_EQ(chartLayoutFor(in).panel1.height(), 420);  // 319 by the ratio alone
    in.ratioText = QStringLiteral("100%");
    EXPECT_EQ(chartLayoutFor(in).panel1.height(), 613);  // the ratio's height holds the pages
    in.boardNeeds = QSize(149, 420);
    const ChartLayout wide = chartLayoutFor(in);
    EXPECT_EQ(wide.panel1.width(), 149);
    EXPECT_EQ(wide.paintBox1.width(), static_cast<int>((790 - 149 - 16 - 35) * 1.4));
    // A board that is taller than the room scrolls the window: its scroll bar's
    // width is left free.
    in.boardNeeds = QSize(129, 500);
    in.room = QSize(900, 400);
    in.scrollBarExtent = 15;
    EXPECT_LE(layoutExtent(chartLayoutFor(in), true).width(), 900 - 15);
}

// The date strip never goes lower than a line of its dates: at a small ratio it
// keeps that height and the charts below it move down by as much; a room that
// bounds the column leaves the strip its height and lowers the ratio further.
TEST(ChartLayout, TheDateStripKeepsALineOfDatesAtEveryRatio)
{
    constexpr int kLine = 13;
    for (const char* ratio : {"100%", "50%", "40%", "30%", "20%", "10%"}) {
        SCOPED_TRACE(ratio);
        ChartLayoutInput in;
        in.sizes = sizesFor(1280);
        in.ratioText = QString::fromLatin1(ratio);
        in.boardVisible = true;
        in.panel3 = QRect(0, 0, 100, 25);
        in.dateStripMinHeight = kLine;
        const ChartLayout l = chartLayoutFor(in);
        const double r = displayRatio(in.ratioText);
        const double strip = std::max(28 * r, static_cast<double>(kLine));
        EXPECT_EQ(l.image1.height(), static_cast<int>(strip));
        EXPECT_EQ(l.paintBox1.top(), l.image1.bottom() + 1);
        EXPECT_EQ(l.dayLineHeight, l.image1.height() + l.paintBox1.height() + 2 * l.image2.height());
        EXPECT_EQ(l.panel1.height(), static_cast<int>(strip + 280 * 1.4 * r + 60 * 1.4 * r + 60 * 1.4 * r + 25));
        // Bounded by a room just lower than the column: the whole column fits it
        // (the smallest ratio goes no lower).
        if (r < 0.15) continue;
        in.room = QSize(1280, l.sBar1.top() - 1 + in.sBar1Height);
        const ChartLayout fitted = chartLayoutFor(in);
        EXPECT_LE(layoutExtent(fitted, false).height(), in.room.height());
        EXPECT_GE(fitted.image1.height(), kLine);
    }
}

// The rows of the date strip that hold the ink of its dates (neither its ground
// nor its frame), first to last; empty when it shows none.
std::pair<int, int> dateInkRows(const Canvas& strip)
{
    const auto& colors = fmstk998->ChartColors;
    int first = strip.height();
    int last = -1;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 1; x + 1 < strip.width(); ++x) {
            const Canvas::Color c = strip.pixel(x, y);
            if (c == colors.PaneBack || c == colors.FramePen) continue;
            first = std::min(first, y);
            last = std::max(last, y);
        }
    return {first, last};
}

// At every size the menu offers, the date strip shows its dates whole: their ink
// is as tall as at full size.
TEST(ChartLayout, TheDatesShowWholeAtEverySize)
{
    WindowFixture f(1280);
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, "All", "2330", 0, "2002/01/02", "2002/12/31");
    const auto [top, bottom] = dateInkRows(w->View.Image1);
    ASSERT_LT(top, bottom);
    for (const char* item : {"N57", "N901", "N801", "N701", "N501", "N502", "N63", "N301", "N201"}) {
        f.activate(w);
        f.trigger(item);
        const QString size = w->Panel1->cmbSize->currentText();
        SCOPED_TRACE(size.toStdString());
        EXPECT_EQ(w->Image1->height(), w->View.Image1.height());
        const auto [first, last] = dateInkRows(w->View.Image1);
        EXPECT_EQ(last - first, bottom - top);
        EXPECT_LT(last, w->View.Image1.height() - 1);
        if (size == QLatin1String("20%")) keepPicture(frm000, QStringLiteral("date_strip_20"));
    }
}

TEST(ChartLayout, RatioIsReadFromTheLeadingDigits)
{
    EXPECT_DOUBLE_EQ(displayRatio("100%"), 1.0);
    EXPECT_DOUBLE_EQ(displayRatio("90%"), 0.9);
    EXPECT_DOUBLE_EQ(displayRatio(" 10% "), 0.1);
    EXPECT_DOUBLE_EQ(displayRatio("100"), 0.1);  // a typed 100 reads its first two digits
    EXPECT_THROW(displayRatio("x0%"), std::invalid_argument);
}

// The same sizes in a real window opened from the menu, the board shown by the
// menu's panel code and hidden with "控制板關閉".
TEST(ChartLayout, AnalysisWindowLaysItselfOutForItsScreen)
{
    for (const LayoutCase& c : kCases) {
        WindowFixture f(c.screenWidth);
        Tfmstk001* w = f.openAnalysisWindow();
        SCOPED_TRACE(std::to_string(c.screenWidth) + " " + c.ratio + (c.board ? " board" : ""));
        if (!c.board) QTest::mouseClick(w->Panel1->Button7, Qt::LeftButton);
        QComboBox* size = w->Panel1->cmbSize;
        size->setCurrentIndex(size->findText(QString::fromLatin1(c.ratio)));
        emit size->activated(size->currentIndex());  // no query yet: only the layout changes
        EXPECT_EQ(w->PaintBox1->size(), c.chart);
        EXPECT_EQ(w->View.PaintBox1.width(), c.chart.width());
        EXPECT_EQ(w->View.PaintBox1.height(), c.chart.height());
        EXPECT_EQ(w->Image2->height(), c.pane);
        // The date strip holds a line of its dates at the smallest ratio too.
        const int strip = std::max(c.strip, w->View.Image1.lineHeight());
        EXPECT_EQ(w->Image1->height(), strip);
        // The board reaches down as the strip above the charts (taller where its texts
        // wrap onto more rows) and grows to what its pages need where that is less.
        EXPECT_EQ(w->Panel1->height(), std::max(c.boardHeight - c.strip + strip - 25 + w->Panel3->height(),
                                                w->Panel1->neededSize().height()));
        EXPECT_GE(w->Panel3->height(), 25);
        EXPECT_EQ(w->sBar2->height(), c.chart.height());
        EXPECT_EQ(w->sBar1->width(), c.chart.width());
        EXPECT_EQ(w->Panel1->isHidden(), !c.board);
        EXPECT_FALSE(w->hasRunQuery());
        EXPECT_EQ(f.boxes.texts().size(), c.screenWidth < 800 ? 1 : 0);
    }
}

}  // namespace
