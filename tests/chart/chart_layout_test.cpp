#include "chart_layout.h"
#include "window_fixture.h"

#include "control_board.h"
#include "tfmstk001.h"
#include "tfrm000.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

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
    {1024, true, "100%", {854, 392}, 84, 28, 613},
    {1024, false, "100%", {992, 392}, 84, 28, 613},
    {900, true, "100%", {637, 237}, 84, 28, 459},
    {640, true, "100%", {475, 140}, 84, 28, 361},
    {1024, true, "50%", {427, 196}, 42, 14, 319},
    {1024, true, "90%", {768, 352}, 75, 25, 554},
    {1024, true, "70%", {597, 274}, 58, 19, 436},
    {1024, true, "10%", {85, 39}, 8, 2, 83},
};

Tfmstk998::tChartLayoutSizes sizesFor(int width)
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
        const ChartLayout l = layoutCharts(in);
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
        EXPECT_EQ(w->Image1->height(), c.strip);
        EXPECT_EQ(w->Panel1->height(), c.boardHeight);
        EXPECT_EQ(w->sBar2->height(), c.chart.height());
        EXPECT_EQ(w->sBar1->width(), c.chart.width());
        EXPECT_EQ(w->Panel1->isHidden(), !c.board);
        EXPECT_EQ(w->QueryDone, "N");
        EXPECT_EQ(f.boxes.texts().size(), c.screenWidth < 800 ? 1 : 0);
    }
}

}  // namespace
