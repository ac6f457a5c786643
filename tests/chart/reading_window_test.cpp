#include "chart/control_board.h"
#include "chart/pane_kinds.h"
#include "chart/tfmstk001.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "tests/chart/window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// A user's choice in a list: the item, then the list's click handler.
void choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// A click on an item of the indicator-reading choice; an item chosen already stays.
void chooseReading(Tfmstk001* w, ReadingKind kind) { w->Panel1->rdsIndicator->button(readingItemOf(kind))->click(); }

// The memo after the day line is put on bar `bar` and clicked.
QString readingOf(Tfmstk001* w, int bar)
{
    w->ShowBarReadout(static_cast<int>(w->View.Bars[static_cast<std::size_t>(bar)].X) + 1, 10);
    QTest::mouseClick(w->shpLine1, Qt::LeftButton);
    return w->Pl_Indr_Memo->toPlainText();
}

// The first, a middle and the last bar of the chart.
std::array<int, 3> daysOf(const Tfmstk001* w)
{
    const int last = static_cast<int>(w->View.Bars.size()) - 1;
    return {0, last / 2, last};
}

// How each reading begins its line of values.
QString valuesLineOf(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::None: break;
    case ReadingKind::KD: return QStringLiteral("K=");
    case ReadingKind::RSI: return QStringLiteral("短日RSI=");
    case ReadingKind::MTM: return QStringLiteral("MTM=");
    case ReadingKind::MACD: return QStringLiteral("DIF=");
    case ReadingKind::Williams: return QStringLiteral("日威廉WR=");
    case ReadingKind::Bias: return QStringLiteral("日乖離率=");
    }
    return {};
}

constexpr ReadingKind kReadings[] = {ReadingKind::KD,   ReadingKind::RSI,      ReadingKind::MTM,
                                     ReadingKind::MACD, ReadingKind::Williams, ReadingKind::Bias};

// What changes the chart between choosing the panes and clicking a day.
enum class Step { Query, OtherStock, Period, Scroll, Size };

class ReadingWindow : public ::testing::Test {
protected:
    void query(Tfmstk001* w, const char* stock, int period)
    {
        f.query(w, QStringLiteral("All"), QString::fromLatin1(stock), period, QStringLiteral("2002/01/02"),
                QStringLiteral("2002/12/31"));
    }
    // Takes a step; each step of a kind changes the chart from the one before.
    void take(Tfmstk001* w, Step step)
    {
        ControlBoard& b = *w->Panel1;
        switch (step) {
        case Step::Query: QTest::mouseClick(b.Button4, Qt::LeftButton); return;
        case Step::OtherStock:
            otherStock_ = !otherStock_;
            query(w, otherStock_ ? "1101" : "2330", b.rdsDataType->itemIndex());
            return;
        case Step::Period:
            b.rdsDataType->setItemIndex((b.rdsDataType->itemIndex() + 1) % 3);
            QTest::mouseClick(b.Button4, Qt::LeftButton);
            return;
        case Step::Scroll:
            w->sBar1->triggerAction(w->sBar1->value() == w->sBar1->maximum() ? QScrollBar::SliderSingleStepSub
                                                                             : QScrollBar::SliderSingleStepAdd);
            return;
        case Step::Size: choose(b.cmbSize, b.cmbSize->currentIndex() == 0 ? 1 : 0); return;
        }
    }

    WindowFixture f;
    bool otherStock_ = false;
};

// 指標分析's six readings read their own indicator of the clicked day, for the
// window's stock, period and periods, whatever the two panes show and whatever the
// chart was before: each reading is chosen, a kind put into one pane (the other
// showing the volume, which computes none of the readings' columns), the chart
// changed by a step, and three days clicked; each reads as it does with the upper
// pane showing the reading's own kind. A kind of the upper pane that has a reading
// of its own moves the reading to it, and is compared with that reading.
TEST_F(ReadingWindow, AReadingReadsItsOwnIndicatorWhateverThePanesShow)
{
    Tfmstk001* w = f.openAnalysisWindow();
    query(w, "2330", 0);
    ControlBoard& b = *w->Panel1;
    const struct {
        Step step;
        const char* name;
    } steps[] = {{Step::Query, "查詢 again"},
                 {Step::OtherStock, "another stock"},
                 {Step::Period, "日/週/月"},
                 {Step::Scroll, "a scroll"},
                 {Step::Size, "a size change"}};
    int rows = 0;
    for (const auto& step : steps)
        for (ReadingKind reading : kReadings)
            for (const bool upper : {true, false})
                for (int kindIndex = 0; kindIndex < kPaneKindCount; ++kindIndex) {
                    const PaneKind kind = *paneKindAt(kindIndex);
                    const std::string row = std::string(step.name) + ", " + readingChoice(reading).item + ", " +
                                            (upper ? "upper " : "lower ") + paneKindInfo(kind).upperListItem;
                    SCOPED_TRACE(row);
                    chooseReading(w, reading);
                    choose(upper ? b.cmbImg3 : b.cmbImg2, paneListIndex(PaneKind::Volume));
                    choose(upper ? b.cmbImg2 : b.cmbImg3, kindIndex);
                    take(w, step.step);
                    const std::optional<ReadingKind> moved = upper ? paneKindInfo(kind).reading : std::nullopt;
                    const ReadingKind read = moved.value_or(reading);
                    ASSERT_EQ(b.rdsIndicator->itemIndex(), readingItemOf(read));
                    ASSERT_EQ(w->PlTitle->text(), QString::fromUtf8(readingChoice(read).title));
                    std::vector<QString> memos;
                    for (int day : daysOf(w)) memos.push_back(readingOf(w, day));

                    // The same days with the upper pane showing the reading's own kind.
                    choose(b.cmbImg2, paneListIndex(*readingChoice(read).pane));
                    ASSERT_EQ(b.rdsIndicator->itemIndex(), readingItemOf(read));
                    for (std::size_t i = 0; i < memos.size(); ++i) {
                        const QString expected = readingOf(w, daysOf(w)[i]);
                        EXPECT_EQ(memos[i].toStdString(), expected.toStdString()) << "day " << daysOf(w)[i];
                    }
                    // The last day has every indicator: its values are read, in the reading's words.
                    EXPECT_TRUE(memos.back().section(QLatin1Char('\n'), 1, 1).contains(valuesLineOf(read)))
                        << memos.back().toStdString();
                    ++rows;
                }
    EXPECT_EQ(rows, 5 * 6 * 2 * kPaneKindCount);
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A day before the first value of a reading's indicator (a chart that starts on the
// stock's first stored day, 2000/01/03) reads so in words naming the date, with no
// number and no box; the first day with the values reads them.
TEST_F(ReadingWindow, ADayBeforeTheFirstValueSaysSoNamingTheDate)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, QStringLiteral("All"), QStringLiteral("2330"), 0, QStringLiteral("2000/01/03"),
            QStringLiteral("2000/03/24"));
    ASSERT_EQ(w->View.Bars.front().Date, QStringLiteral("2000/01/03"));
    const struct {
        ReadingKind kind;
        const char* missing;  // on the first day
        int firstBar;         // the first day with the values the reading shows
    } cases[] = {
        {ReadingKind::KD, "K與D", 8},
        {ReadingKind::RSI, "短日RSI與長日RSI", 12},
        {ReadingKind::MTM, "MTM與MTM均值", 20},
        {ReadingKind::MACD, "DIF與MACD", 33},
        {ReadingKind::Williams, "威廉指標", 11},
        {ReadingKind::Bias, "乖離率", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(readingChoice(c.kind).item);
        chooseReading(w, c.kind);
        EXPECT_EQ(readingOf(w, 0),
                  QStringLiteral("2000/01/03 還沒有%1的值:之前的資料不足以計算").arg(QString::fromUtf8(c.missing)));
        if (c.kind == ReadingKind::RSI) keepPicture(frm000, QStringLiteral("reading_before_first_value"));
        EXPECT_FALSE(readingOf(w, c.firstBar - 1).contains(QLatin1Char('='))) << c.firstBar;
        const QStringList read = readingOf(w, c.firstBar).split(QLatin1Char('\n'));
        EXPECT_EQ(read.value(0), w->View.Bars[static_cast<std::size_t>(c.firstBar)].Date);
        EXPECT_TRUE(read.value(1).contains(valuesLineOf(c.kind))) << read.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The panel's title and its memo name the same reading: choosing another reading,
// on the board or by the kind of the upper pane, leaves no reading of the one
// before under the new title; the next click reads the new one.
TEST_F(ReadingWindow, TheTitleAndTheMemoNameTheSameReading)
{
    Tfmstk001* w = f.openAnalysisWindow();
    f.query(w, QStringLiteral("All"), QStringLiteral("2330"), 0, QStringLiteral("2002/01/02"),
            QStringLiteral("2002/12/31"));
    const int day = daysOf(w)[1];
    chooseReading(w, ReadingKind::MACD);
    ASSERT_TRUE(readingOf(w, day).contains(QStringLiteral("DIF=")));
    chooseReading(w, ReadingKind::Bias);
    EXPECT_EQ(w->PlTitle->text(), QStringLiteral("乖離率分析"));
    EXPECT_EQ(w->Pl_Indr_Memo->toPlainText(), QString());
    EXPECT_TRUE(readingOf(w, day).contains(QStringLiteral("日乖離率=")));
    choose(w->Panel1->cmbImg2, paneListIndex(PaneKind::RSI));  // the reading follows the pane
    EXPECT_EQ(w->PlTitle->text(), QStringLiteral("RSI指標分析"));
    EXPECT_EQ(w->Pl_Indr_Memo->toPlainText(), QString());
    EXPECT_TRUE(readingOf(w, day).contains(QStringLiteral("短日RSI=")));
    // Hidden and shown again with the same reading, the panel keeps its memo.
    const QString rsi = w->Pl_Indr_Memo->toPlainText();
    chooseReading(w, ReadingKind::None);
    chooseReading(w, ReadingKind::RSI);
    EXPECT_EQ(w->PlTitle->text(), QStringLiteral("RSI指標分析"));
    EXPECT_EQ(w->Pl_Indr_Memo->toPlainText(), rsi);
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
