#include "patterns/kline_readings.h"
#include "patterns/pattern_marks.h"
#include "patterns/pattern_recognizers.h"
#include "patterns/pattern_scan.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "tests/patterns/bar_fixture.h"
#include "tests/patterns/scan_fixture.h"
#include "tests/support/test_workdir.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct RecordingTarget : KLineReadingTarget {
    void setPatternCode(CandlePage, const QString&) override {}
    void setReading(KLineBox box, const QString& text) override
    {
        if (box == KLineBox(PatternBox::TwoBar)) twoBar = text;
    }
    QString twoBar;
};

// A second day closing exactly at the middle of the first day's body, and the
// pattern that fits it; `drifting` is what a midpoint of binary doubles gave.
struct MidpointCase {
    FixtureDay day1, day2;
    const char* code;
    const char* name;
    const char* drifting;
};
const MidpointCase kCases[] = {
    {{0.87, 0.81}, {0.80, 0.84}, "2101", "貫穿線", "戮入線"},
    {{0.88, 0.94}, {0.95, 0.91}, "2001", "烏雲罩頂", "覆蓋線"},
};

void PrintTo(const MidpointCase& c, std::ostream* os) { *os << c.code; }

class MidpointClose : public testing::TestWithParam<MidpointCase> {};

// Every road a pattern takes out of the recognisers reads the same comparison:
// the result the buy and sell reasons read, the click's text panel, the chart
// marks and the batch scan.
TEST_P(MidpointClose, ReadsTheSamePatternOnEveryRoad)
{
    const MidpointCase& c = GetParam();
    const QString name = QString::fromUtf8(c.name);
    StkDataList bars = barsOf({c.day1, c.day2});
    bars[1].X = 40;

    // The buy and sell analysis admits its reasons by this text's first digits.
    EXPECT_EQ(FindKType2(bars, 1, RecognizerMode::ResultText).toStdString(), std::string(c.code) + c.name);

    RecordingTarget panel;
    FindKType2(bars, 1, RecognizerMode::Reading, {&panel, nullptr});
    EXPECT_EQ(panel.twoBar.split(QLatin1Char('\n')).value(1).toStdString(), std::string("明顯型態: ") + c.name);

    // The marks draw exactly what the found name draws, not the drifting one.
    const auto drawn = [&](const std::function<void(const NameMarkPlace&)>& draw) {
        Canvas image(120, 200);
        image.setPen(0xFFFFFF);
        image.setBrush(0xFFFFFF);
        image.rectangle(0, 0, image.width(), image.height());
        image.setPen(0x00AA00);
        MarkSpace space;
        draw(NameMarkPlace{image, space, 10, 9});
        return image.image();
    };
    Tfmstk998 shared;
    const QImage marks =
        drawn([&](const NameMarkPlace& p) { markPatterns(bars, AutoScan::TwoBar, p, shared.userPatternSlice()); });
    EXPECT_TRUE(marks == drawn([&](const NameMarkPlace& p) { drawPatternName(p, {bars[0].X, bars[1].X}, name); }));
    EXPECT_FALSE(marks == drawn([&](const NameMarkPlace& p) {
                     drawPatternName(p, {bars[0].X, bars[1].X}, QString::fromUtf8(c.drifting));
                 }));

    // The batch scan, on stored days and on its own rows.
    TestWorkdir dir;
    Database db(dir.file(QStringLiteral("stock2002.db")));
    const QDate first(2024, 1, 2);
    storeSecurity(db, QStringLiteral("2330"), QStringLiteral("台積電"), first, {{c.day1}, {c.day2}});
    const PatternScanResult found = scanPatterns(
        db,
        {{name, QString::fromUtf8(c.drifting)}, ScanBars::Two, {QStringLiteral("2330")}, first, QDate(2024, 12, 31)});
    ASSERT_EQ(found.Hits.size(), 1u);
    EXPECT_EQ(found.Hits[0].Name.toStdString(), c.name);
    EXPECT_EQ(FindKType2Row(found.LastRows, 1, RecognizerMode::ResultText).toStdString(), c.name);
}

INSTANTIATE_TEST_SUITE_P(Table, MidpointClose, testing::ValuesIn(kCases));

}  // namespace
