#include "patterns/kline_page.h"

#include "patterns/kline_panel.h"
#include "platform/controls.h"
#include "tests/chart/fake_chart_host.h"
#include "tests/patterns/bar_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

constexpr Canvas::Color kBlue = 0x0000FF;
constexpr Canvas::Color kWhite = 0xFFFFFF;
constexpr int kStep = 30;

// A dark cloud ending on bar 2 and a bearish two-day pattern ending on bar 7,
// kStep pixels apart.
StkDataList twoDayPatterns()
{
    StkDataList bars = barsOf({{90, 91},
                               {100, 105},
                               {106, 101},
                               {101, 101},
                               {101, 101},
                               {100, 106},
                               {106.5, 106.8},
                               {106.2, 102},
                               {102, 102}});
    for (std::size_t i = 0; i < bars.size(); ++i) bars[i].X = 5 + kStep * static_cast<double>(i);
    return bars;
}

int inkOf(const Canvas& c, Canvas::Color color, int x1 = 0, int x2 = 1 << 20)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = std::max(x1, 0); x < std::min(x2, c.width()); ++x) n += c.pixel(x, y) == color;
    return n;
}

// The K-line page and its marks layer built against a host alone.
class KLinePageOnAHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        attachKLinePage();
        host.View.Bars = twoDayPatterns();
        host.View.BarWidth = kStep;
        host.buildRegistered(BoardWindow::Analysis);
        page = host.boardPage<KLinePage>();
        ASSERT_NE(page, nullptr);
        host.redraw();
        host.Requests.clear();
    }
    // The bars whose column holds blue ink: the marked ones.
    std::vector<int> markedBars() const
    {
        std::vector<int> marked;
        for (std::size_t i = 0; i < host.View.Bars.size(); ++i) {
            const int left = static_cast<int>(host.View.Bars[i].X);
            if (inkOf(host.View.PaintBox1, kBlue, left, left + kStep) > 0) marked.push_back(static_cast<int>(i));
        }
        return marked;
    }

    FakeChartHost host{300, 300};
    KLinePage* page = nullptr;
};

TEST_F(KLinePageOnAHost, AChosenScanRedrawsThroughTheHostAndMarksItsBars)
{
    EXPECT_TRUE(markedBars().empty());
    page->rdsList2->selectAndClick(1);  // 二日K線掃瞄
    EXPECT_EQ(markedBars(), (std::vector<int>{2, 7}));
    ASSERT_FALSE(host.Requests.isEmpty());
    EXPECT_EQ(host.Requests.first(), "redraw");
    // The scan leaves the selection on the last bar and shows the chart.
    EXPECT_EQ(host.SelectedBar, 8);
    EXPECT_TRUE(host.Requests.contains("selectBar 8"));
    EXPECT_EQ(host.Requests.last(), "refreshChart");
    // Without tracking by hand no readout moves.
    EXPECT_FALSE(host.Requests.join(',').contains("showReadout"));
}

TEST_F(KLinePageOnAHost, TheFontSizeIsTheHostsAndEveryRedrawUsesIt)
{
    EXPECT_EQ(page->cmbFontSize->currentText(), "9");
    page->rdsList2->selectAndClick(1);
    const int small = inkOf(host.View.PaintBox1, kBlue);
    ASSERT_GT(small, 0);

    page->cmbFontSize->setEditText(QStringLiteral("12"));
    EXPECT_EQ(host.MarkFontSize, 12);
    EXPECT_EQ(page->markFontSize(), 12);
    // The marks drawn again, larger.
    EXPECT_GT(inkOf(host.View.PaintBox1, kBlue), small);

    // A size being typed is not taken and redraws nothing.
    host.Requests.clear();
    page->cmbFontSize->setEditText(QStringLiteral("1x"));
    EXPECT_EQ(host.MarkFontSize, 12);
    EXPECT_TRUE(host.Requests.isEmpty());
}

TEST_F(KLinePageOnAHost, TrackingByHandReadsOutTheLastPressAfterTheMarks)
{
    page->chkKByHand->setChecked(true);
    host.Press = QPoint(40, 60);
    page->rdsList2->selectAndClick(1);
    // The layer's pass after the redraw reads out the press; the page's own second
    // pass leaves the selection on the last bar.
    const int readout = static_cast<int>(host.Requests.indexOf("showReadout 40 60"));
    ASSERT_GE(readout, 0);
    EXPECT_GT(readout, static_cast<int>(host.Requests.indexOf("redraw")));
    EXPECT_EQ(host.SelectedBar, 8);
}

TEST_F(KLinePageOnAHost, TheDayLineClickMarksTheCandleUnderTheDayLine)
{
    const StkData::tStkData& bar = host.View.Bars[3];
    const int x = static_cast<int>(bar.X) + kStep / 2;
    host.DayLineX = x;
    const Canvas& chart = host.View.PaintBox1;
    const int blank = inkOf(chart, kWhite);
    const int blankAtLine = inkOf(chart, kWhite, x, x + kStep);

    // Unticked, or in another mode, or after the reading: nothing is drawn.
    page->dayLineClicked(bar, BoardPage::DayLineStage::BeforeReading);
    page->chkKMark->setChecked(true);
    host.ViewMode = ChartMode::Wave;
    page->dayLineClicked(bar, BoardPage::DayLineStage::BeforeReading);
    host.ViewMode = ChartMode::View;
    page->dayLineClicked(bar, BoardPage::DayLineStage::AfterReading);
    EXPECT_EQ(inkOf(chart, kWhite), blank);
    EXPECT_TRUE(host.Requests.isEmpty());

    page->dayLineClicked(bar, BoardPage::DayLineStage::BeforeReading);
    EXPECT_EQ(host.ChartCursor, Qt::PointingHandCursor);
    EXPECT_EQ(host.Requests, QStringList{"refreshChart"});
    // The mark starts at the day line: ink right of it, none left of it.
    EXPECT_LT(inkOf(chart, kWhite, x, x + kStep), blankAtLine);
    EXPECT_EQ(inkOf(chart, kWhite, 0, x), x * chart.height());
}

TEST_F(KLinePageOnAHost, ThePanelIsHandedToTheHostToFloat)
{
    EXPECT_EQ(page->PlK->parentWidget(), host.Sheet);
    EXPECT_EQ(host.FloatingPanels, std::vector<QWidget*>{page->PlK});
}

}  // namespace
