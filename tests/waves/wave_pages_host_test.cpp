#include "waves/drawing_page.h"
#include "waves/wave_page.h"

#include "chart/chart_image.h"
#include "chart/command_codes.h"
#include "platform/controls.h"
#include "tests/chart/fake_chart_host.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr Canvas::Color kLevelColor = 0x00AA55;
constexpr int kStep = 10;

// Thirty bars rising from 100 to 129, kStep pixels apart from x 5.
StkDataList risingBars()
{
    StkDataList bars;
    for (int i = 0; i < 30; ++i) {
        StkData::tStkData bar;
        bar.Date = QDate(2024, 1, 2).addDays(i).toString(QStringLiteral("yyyy/MM/dd"));
        bar.X = 5 + kStep * i;
        bar.Open = 100 + i;
        bar.Close = 100.5 + i;
        bar.High = 101 + i;
        bar.Low = 99.5 + i;
        bars.push_back(bar);
    }
    return bars;
}

int inkOf(const Canvas& c, Canvas::Color color)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y) == color;
    return n;
}

// The wave and drawing pages built against a host alone.
class WavePagesOnAHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        attachWavePages([this]() -> ShapeStore& { return shapes; });
        host.View.Bars = risingBars();
        host.View.BarWidth = kStep;
        host.Colors.WaveLevelColor = kLevelColor;
        // The wave range a drawing of the bars leaves in the shared state.
        host.Shared.WaveRangeTop = 131;
        host.Shared.WaveRangeBottom = 99;
        host.buildRegistered(BoardWindow::Analysis);
        wave = host.boardPage<WavePage>();
        drawing = host.boardPage<DrawingPage>();
        ASSERT_NE(wave, nullptr);
        ASSERT_NE(drawing, nullptr);
        panel = host.panel(QStringLiteral("Pl17B"));
        ASSERT_NE(panel, nullptr);
        host.redraw();
        host.Requests.clear();
    }
    // A press on a picture, as the window hands it to its pages; true when a page used it.
    bool press(ChartImage& image, int x, int y)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), image.mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        for (const auto& page : host.boardPages())
            if (page->chartMouseEvent(image, event)) return true;
        return false;
    }

    ShapeStore shapes;
    FakeChartHost host{400, 300};
    WavePage* wave = nullptr;
    DrawingPage* drawing = nullptr;
    QWidget* panel = nullptr;
};

TEST_F(WavePagesOnAHost, WaveCodesShowThePageThroughTheHost)
{
    panel->hide();
    EXPECT_TRUE(wave->takeMainCode(QString::fromLatin1(command::code::WaveIndexHighLow)));
    // The panel first, then the kind (which stills the day line), then the page.
    EXPECT_EQ(host.Requests, (QStringList{"showPanel Pl17B", "showDayLine 0", "showPage Pl17B"}));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(wave->rdsType->itemIndex(), 1);

    // Turning the analysis off hides the panel and leaves the tab.
    host.Requests.clear();
    EXPECT_TRUE(wave->takeMainCode(QString::fromLatin1(command::code::WaveOff)));
    EXPECT_FALSE(host.Requests.contains("showPanel Pl17B"));
    EXPECT_TRUE(host.Requests.contains("showDayLine 1"));
    EXPECT_EQ(host.Requests.last(), "showPage Pl17B");
    EXPECT_TRUE(panel->isHidden());

    host.Requests.clear();
    wave->Button2->click();  // "關閉"
    EXPECT_EQ(host.Requests, QStringList{"hidePage Pl17B"});
    EXPECT_EQ(wave->rdsType->itemIndex(), 0);
}

TEST_F(WavePagesOnAHost, AKindTakesTheDayLineAndTheModeOfTheHost)
{
    wave->rdsType->selectAndClick(2);
    EXPECT_EQ(host.ViewMode, ChartMode::Wave);
    EXPECT_FALSE(host.DayLineShown);
    EXPECT_EQ(host.ChartCursor, Qt::PointingHandCursor);
    EXPECT_TRUE(host.Requests.contains("showDayLine 0"));

    wave->rdsType->selectAndClick(0);
    EXPECT_EQ(host.ViewMode, ChartMode::View);
    EXPECT_TRUE(host.DayLineShown);
    EXPECT_EQ(host.ChartCursor, Qt::ArrowCursor);
    // "無" brings the host's margin back to 0.
    EXPECT_DOUBLE_EQ(host.View.PriceScaleMargin, 0);
}

TEST_F(WavePagesOnAHost, PressesOnThePriceChartDrawTheLevelsInTheHostsColour)
{
    ChartImage chart(QStringLiteral("PaintBox1"), host.priceChart());
    Canvas otherCanvas(400, 100);
    ChartImage other(QStringLiteral("Image2"), otherCanvas);
    // Outside the wave mode the pages leave the press to the window.
    EXPECT_FALSE(press(chart, 50, 50));

    wave->rdsType->selectAndClick(2);
    host.Requests.clear();
    EXPECT_FALSE(press(other, 50, 50));
    EXPECT_TRUE(host.Requests.isEmpty());

    ASSERT_TRUE(press(chart, 5 + kStep * 10 + 1, 50));
    EXPECT_EQ(host.Requests.first(), QString("showReadout %1 50").arg(5 + kStep * 10 + 1));
    EXPECT_EQ(host.SelectedBar, 10);
    EXPECT_EQ(host.ClickCount, 1);
    EXPECT_TRUE(host.Requests.contains("redraw"));
    EXPECT_EQ(host.Requests.last(), "refreshChart");
    ASSERT_TRUE(press(chart, 5 + kStep * 20 + 1, 80));
    EXPECT_EQ(host.ClickCount, 0);
    // The clicked prices go into the host's records: 反彈 takes the second bar's low.
    EXPECT_DOUBLE_EQ(host.Shared.WaveMarkState[1], host.View.Bars[20].Low);
    // Two levels across the chart, in the host's colour.
    EXPECT_GT(inkOf(host.priceChart(), kLevelColor), host.priceChart().width());
}

TEST_F(WavePagesOnAHost, SmallAndLargeStepTheHostsMargin)
{
    wave->rdsType->selectAndClick(1);
    host.Requests.clear();
    wave->Button9->click();  // "小"
    EXPECT_DOUBLE_EQ(host.View.PriceScaleMargin, 0.2);
    // The chart drawn again, with the levels of the wave over it.
    EXPECT_TRUE(host.Requests.contains("redraw"));
    EXPECT_EQ(host.Requests.last(), "refreshChart");
    wave->Button9->click();
    wave->Button8->click();  // "大"
    EXPECT_DOUBLE_EQ(host.View.PriceScaleMargin, 0.2);
}

TEST_F(WavePagesOnAHost, TheDrawingPageDrivesTheHostsModeAndDrawsOnItsChart)
{
    drawing->rdsDraw->selectAndClick(1);  // "繪圖開始"
    EXPECT_NE(host.ViewMode, ChartMode::View);
    EXPECT_TRUE(host.Requests.contains("refreshChart"));
    drawing->sdLine->click();  // "直線"
    ChartImage chart(QStringLiteral("PaintBox1"), host.priceChart());
    const int before = inkOf(host.priceChart(), 0xFFFFFF);
    // A line is two clicks.
    ASSERT_TRUE(press(chart, 50, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 120), chart.mapToGlobal(QPointF(150, 120)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(drawing->chartMouseEvent(chart, move));
    ASSERT_TRUE(press(chart, 150, 120));
    EXPECT_LT(inkOf(host.priceChart(), 0xFFFFFF), before);
    // The shapes are kept under the host's window name.
    ASSERT_EQ(shapes.LineList.size(), 1u);
    EXPECT_EQ(shapes.LineList.front().WindowName, "fakeHost");
}

}  // namespace
