// Where the automatic scans write the names of the patterns they find: over the
// pattern's own bars, at every display size, maximised and tiled.
#include "chart/control_board.h"
#include "chart/tfmstk001.h"
#include "patterns/kline_page.h"
#include "patterns/pattern_recognizers.h"
#include "patterns/user_patterns.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"
#include "tests/chart/window_fixture.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

const QString kCode = QStringLiteral("9903");
const QString kFirst = QStringLiteral("2026/08/04");
const QString kLast = QStringLiteral("2026/12/14");
const QString kUserName = QStringLiteral("自訂孕育");

// A stock that stands still at 100 from August to December 2026, swinging each day
// from 61 to 139, but for a harami (多頭陽孕育線) on 11/04-11/05 and a rise on 11/06
// that makes the three days a 內困三日翻紅, and for a last week at 65 that stands
// still: the only room beside the candles for a long name lies over the newest bars.
void writeHaramiStock(Database& db)
{
    const std::map<QDate, std::pair<double, double>> moves{
        {QDate(2026, 11, 4), {138, 62}}, {QDate(2026, 11, 5), {70, 130}}, {QDate(2026, 11, 6), {100, 140}}};
    writeStockDays(db, kCode, QStringLiteral("孕育股"), QDate(2026, 8, 3), QDate(2026, 12, 14), [&](const QDate& d) {
        if (d >= QDate(2026, 12, 8)) return StockDayRow{65, 65, 65, 65};
        const auto move = moves.find(d);
        if (move == moves.end()) return StockDayRow{100, 100, 139, 61};
        const auto [open, close] = move->second;
        return StockDayRow{open, close, std::max(open, close), std::min(open, close)};
    });
}

struct Scan {
    const char* name;
    int choice;  // its item in 自動掃描
    int days;    // the bars of each of its patterns
};
const Scan kScans[] = {{"two-bar", 1, 2}, {"three-bar", 2, 3}, {"user", 3, 3}};
struct Size {
    const char* item;  // the menu item that chooses it
    const char* text;  // as 顯示設定 shows it
};
const Size kSizes[] = {{"N57", "100%"}, {"N901", "90%"}, {"N801", "80%"}, {"N701", "70%"}, {"N501", "60%"},
                       {"N502", "50%"}, {"N63", "40%"},  {"N301", "30%"}, {"N201", "20%"}};

// The bars (by their last) at which the scan of `choice` finds a pattern.
std::vector<int> patternEnds(Tfmstk001& w, int choice)
{
    std::vector<int> ends;
    const StkDataList& bars = w.View.Bars;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        const QString text = choice == 1 ? FindKType2(bars, i, RecognizerMode::ResultText)
                             : choice == 2
                                 ? FindKType3(bars, i, RecognizerMode::ResultText)
                                 : matchUserPattern(bars, i, fmstk998->userPatternSlice()).value_or(QString());
        if (!text.isEmpty() && text != QStringLiteral("無")) ends.push_back(i);
    }
    return ends;
}

// Every name the scan drew stands over its own pattern's bars: its place overlaps
// the columns from the first bar's left edge to the last bar's right edge.
void expectNamesOverTheirBars(WindowFixture& f, Tfmstk001* w, const Scan& scan, const std::string& where)
{
    SCOPED_TRACE(where + " " + scan.name);
    f.activate(w);
    // Chosen on the window's own board: a menu command can be taken over by the
    // last size command when the windows' turns change.
    KLinePage* page = w->boardPage<KLinePage>();
    page->rdsList2->selectAndClick(scan.choice);
    ASSERT_EQ(page->rdsList2->itemIndex(), scan.choice);
    QApplication::processEvents();
    const std::vector<int> ends = patternEnds(*w, scan.choice);
    ASSERT_FALSE(ends.empty());
    // Names never meet, so from left to right they stand in the order of their bars.
    std::vector<QRect> names = w->marks().marks(w->View.PaintBox1);
    std::sort(names.begin(), names.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    ASSERT_EQ(names.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const StkData::tStkData& last = w->View.Bars[static_cast<std::size_t>(ends[i])];
        const StkData::tStkData& first = w->View.Bars[static_cast<std::size_t>(ends[i] + 1 - scan.days)];
        const int left = static_cast<int>(first.X);
        const int right = static_cast<int>(last.X + w->View.BarWidth) - 1;
        EXPECT_TRUE(names[i].left() <= std::max(left, right) && names[i].right() >= left)
            << first.Date.toStdString() << "-" << last.Date.toStdString() << ": columns " << left << "-" << right
            << ", the name at " << names[i].left() << "-" << names[i].right();
    }
}

void expectEveryScanAtEverySize(WindowFixture& f, const std::vector<Tfmstk001*>& windows, const std::string& where)
{
    for (const Size& size : kSizes) {
        f.trigger(size.item);  // to every window
        for (Tfmstk001* w : windows) {
            ASSERT_EQ(w->Panel1->cmbSize->currentText(), QString::fromLatin1(size.text));
            for (const Scan& scan : kScans) expectNamesOverTheirBars(f, w, scan, where + " " + size.text);
        }
    }
}

class PatternNamePlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeHaramiStock(fmFnDb->ADOConnection1);
        Tfmstk001* w = open();
        // The user's pattern: the three bars that end with the harami.
        const int harami = patternEnds(*w, 1).front();
        ASSERT_EQ(w->View.Bars[static_cast<std::size_t>(harami)].Date, QStringLiteral("2026/11/05"));
        FindMyKType(w->View.Bars, harami, RecognizerMode::ResultText, fmstk998->userPatternSlice());
        insertUserPattern(
            fmFnDb->ADOConnection1,
            {QStringLiteral("00001"), CandleCompareCode(fmstk998->userPatternSlice()), kUserName, {}, 1, 2, 3});
    }
    Tfmstk001* open()
    {
        Tfmstk001* w = f.openAnalysisWindow();
        f.query(w, "All", kCode, 0, kFirst, kLast);
        windows.push_back(w);
        return w;
    }
    WindowFixture f{1280};
    std::vector<Tfmstk001*> windows;
};

TEST_F(PatternNamePlaces, StandOverTheirOwnBarsMaximised)
{
    f.subWindowOf(windows.front())->showMaximized();
    QApplication::processEvents();
    expectEveryScanAtEverySize(f, windows, "maximised");
}

TEST_F(PatternNamePlaces, StandOverTheirOwnBarsTiledInTwoAndInFour)
{
    for (const int count : {2, 4}) {
        while (static_cast<int>(windows.size()) < count) open();
        f.trigger("N58");  // 並排
        QApplication::processEvents();
        expectEveryScanAtEverySize(f, windows, std::to_string(count) + " tiled");
        f.trigger("N501");  // 60 %
        for (Tfmstk001* w : windows) w->boardPage<KLinePage>()->rdsList2->selectAndClick(1);
        QApplication::processEvents();
        keepPicture(frm000, QStringLiteral("pattern_names_tiled_%1").arg(count));
    }
}

}  // namespace
