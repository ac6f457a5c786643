#include "calculators/tfrm201.h"
#include "tests/calculators/calculator_window_fixture.h"

#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

class NpvWindow : public ::testing::Test, public CalculatorWindowTest {
protected:
    void flows(int row, std::initializer_list<const char*> cells)
    {
        int column = 1;
        for (const char* text : cells) w.cases.setCell(column++, row, QString::fromLatin1(text));
    }
    // How many pixels of the image are near the colour.
    static int pixelsOf(const QImage& image, QColor color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
                    std::abs(c.blue() - color.blue()) < 40)
                    ++n;
            }
        return n;
    }
    Tfrm201 w;
};

TEST_F(NpvWindow, ProfilesOfTheCasesAndTheZeroLine)
{
    w.show();
    EXPECT_EQ(w.windowTitle(), "frm201");
    EXPECT_EQ(w.txtTitle->text(), "NPV分析");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(w.inLegend(i));
    flows(1, {"100", "100"});
    flows(2, {"-1000", "600", "600"});
    flows(3, {"1000/3", "", "500"});
    w.btnOk->click();
    EXPECT_TRUE(boxes.texts().isEmpty());

    QLineSeries* first = w.series[0];
    ASSERT_EQ(first->count(), 20);
    EXPECT_DOUBLE_EQ(first->at(0).y(), 200);
    EXPECT_NEAR(first->at(1).y(), 185.94, 0.005);
    EXPECT_NEAR(first->at(19).x(), 0.95, 1e-12);
    EXPECT_EQ(first->name(), "Case1");
    // The second case crosses zero between 0.10 and 0.15.
    EXPECT_GT(w.series[1]->at(2).y(), 0);
    EXPECT_LT(w.series[1]->at(3).y(), 0);
    // A case stops at its first empty cell.
    EXPECT_NEAR(w.series[2]->at(0).y(), 1000.0 / 3, 1e-9);
    EXPECT_EQ(w.series[2]->name(), "Case3");
    EXPECT_EQ(w.series[3]->count(), 0);
    EXPECT_EQ(w.series[5]->count(), 20);
    EXPECT_EQ(w.series[5]->name(), "NPV=0");
    EXPECT_TRUE(w.inLegend(0));
    EXPECT_TRUE(w.inLegend(2));
    EXPECT_FALSE(w.inLegend(3));
    EXPECT_TRUE(w.inLegend(5));

    // The next computation replaces every line.
    w.cases.setCell(1, 1, QString());
    w.btnOk->click();
    EXPECT_EQ(w.series[0]->count(), 0);
    EXPECT_FALSE(w.inLegend(0));
    EXPECT_EQ(w.series[5]->count(), 20);
}

TEST_F(NpvWindow, EmptyGridShowsOnlyTheZeroLine)
{
    w.show();
    w.btnOk->click();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(w.inLegend(i));
    EXPECT_TRUE(w.inLegend(5));
}

TEST_F(NpvWindow, UnreadableFlowsStopWithAMessage)
{
    w.show();
    flows(1, {"100"});
    flows(2, {"100", "50"});
    flows(3, {"100"});
    w.btnOk->click();
    ASSERT_TRUE(boxes.texts().isEmpty());
    ASSERT_TRUE(w.inLegend(2));
    flows(2, {"100", "abc"});
    w.btnOk->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Error);
    EXPECT_EQ(boxes.shown()[0].text, "「abc」不是有效的數值!");
    // No line stands of a computation that was refused, the cases before the
    // unreadable one included.
    for (int i = 0; i <= Tfrm201::kCases; ++i) {
        EXPECT_EQ(w.series[i]->count(), 0) << i;
        EXPECT_FALSE(w.inLegend(i)) << i;
    }
    flows(2, {"100", "1/0"});
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"第2列第2期的分母不得為0!"}));
    flows(2, {"100", "1e308/1e-308"});
    boxes.clear();
    w.btnOk->click();
    EXPECT_EQ(boxes.texts(), QStringList({"第2列第2期的分數超出可計算的範圍!"}));
}

TEST_F(NpvWindow, ChartRendersEveryCaseVisibly)
{
    w.show();
    flows(1, {"-1000", "600", "600"});
    flows(2, {"-900", "600", "600"});
    flows(3, {"-800", "600", "600"});
    flows(4, {"-700", "600", "600"});
    flows(5, {"-600", "600", "600"});
    w.btnOk->click();
    const QImage chart = grab(w.chartView, QStringLiteral("tfrm201_chart"));
    grab(&w, QStringLiteral("tfrm201"));
    EXPECT_TRUE(controlsInside(&w));
    // Every case and the zero line show in their colours on the white wall.
    const QColor colors[] = {Qt::red, Qt::green, Qt::yellow, Qt::blue, QColor(128, 0, 128), QColor(255, 128, 0)};
    for (int i = 0; i < 6; ++i) EXPECT_GT(pixelsOf(chart, colors[i]), 100) << i;
    EXPECT_GT(pixelsOf(chart, Qt::white), chart.width() * chart.height() / 4);
}

// The NPV axis is laid out like every other calculator chart: its ticks read the
// round numbers they stand for, and values no axis can hold draw no line and no
// axis of an earlier drawing, with words that say why.
TEST_F(NpvWindow, AxisReadsRoundNumbersOrTheChartIsRefusedInWords)
{
    w.resize(1280, 1024);
    w.show();
    flows(1, {"-1000", "600", "600"});
    w.btnOk->click();
    ASSERT_TRUE(boxes.texts().isEmpty());
    // From some -274 at 0.95 up to 200 at 0, on steps of 200.
    const QStringList drawn{"-400", "-200", "0", "200", "400"};
    EXPECT_EQ(axisLabels(w.chartView, w.Chart1, Qt::Vertical), drawn);
    struct Case {
        std::initializer_list<const char*> flows;
        const char* message;
    };
    const Case cases[] = {
        // Past every finite number at the rate 0; and finite, yet further from 0
        // than a finite axis' ticks reach.
        {{"1.5e308", "1.5e308"}, "淨現值超出可計算的範圍, 無法繪出圖形!"},
        {{"1.5e308"}, "淨現值超出可計算的範圍, 無法繪出圖形!"},
        {{"1e-320"}, "各淨現值的差距小於圖形可分辨的範圍, 無法繪出圖形!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        flows(1, {"-1000", "600", "600"});
        w.btnOk->click();
        ASSERT_EQ(axisLabels(w.chartView, w.Chart1, Qt::Vertical), drawn);
        boxes.clear();
        w.cases.setCell(2, 1, QString());
        w.cases.setCell(3, 1, QString());
        flows(1, c.flows);
        w.btnOk->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown()[0].kind, messages::Kind::Warning);
        for (int i = 0; i <= Tfrm201::kCases; ++i) {
            EXPECT_EQ(w.series[i]->count(), 0) << i;
            EXPECT_FALSE(w.inLegend(i)) << i;
        }
        EXPECT_EQ(axisLabels(w.chartView, w.Chart1, Qt::Vertical), (QStringList{"0", "0.25", "0.5", "0.75", "1"}));
    }
    grabWithBox(&w, boxes.shown().front(), QStringLiteral("tfrm201_refused"));
}

}  // namespace
