/*
 * Stores extreme indicator periods in the indtr table and drives an analysis window and the stock
 * scan window over them. SetUp writes every period column and the case's extra columns, and adds
 * 1101 to the watch list before any window opens. Each case says whether the stored periods are
 * refused with one warning and replaced by the defaults, and which worksheet row first holds an
 * MTM average. takeBoxes drains the messages shown so far, so each check sees only the messages of
 * its own step.
 */
#include "tests/chart/window_fixture.h"

#include "chart/control_board.h"
#include "chart/pane_kinds.h"
#include "chart/tfmstk001.h"
#include "chart/tfmstk168.h"
#include "indicators/indicator_periods.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "platform/controls.h"
#include "shell/tfrm000.h"
#include "signals/buy_sell_page.h"
#include "signals/scan_page.h"
#include "store/fm_fn_db.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Stored periods at both ends of the usable range and beyond it, taken through an
// analysis window (every sub-pane, the overlays, the readout, the day-line click
// with every reading and the buy and sell explanation) and through the stock scan.
struct StoredPeriods {
    const char* name;
    const char* every;                                  // stored in every period column
    // Written after `every`, so each pair overrides it in its own column.
    std::vector<std::pair<const char*, QString>> also;  // then these columns
    bool refused;                                       // the window warns and takes the defaults
    int mtmAverageFirstRow;                             // the MTM average's first row in the worksheet; 0 for none
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const StoredPeriods& c) { return out << c.name; }

// The worksheet's first row with an MTM average; 0 when it has none.
int firstMTMAverageRow()
{
    // Worksheet rows start at 1.
    for (int row = 1; row <= quoteTable().lastRow(); ++row)
        if (!quoteTable().cell(quotecol::MTMAverage, row).isEmpty()) return row;
    return 0;
}

class ExtremePeriods : public ::testing::TestWithParam<StoredPeriods> {
protected:
    void SetUp() override
    {
        const StoredPeriods& c = GetParam();
        Query q(fmFnDb->ADOConnection1);
        // The column name is spliced into the SQL text, while the value is bound as a parameter.
        for (const IndicatorPeriodField& field : kIndicatorPeriodFields) {
            q.setSql(QStringLiteral("update indtr set %1=?").arg(QLatin1String(field.column)),
                     {QLatin1String(c.every)});
            q.execSql();
        }
        // The watch list holds the two stocks with days, the scan's category.
        q.setSql(QStringLiteral("insert into 自選 values ('1101', '台泥')"));
        q.execSql();
        for (const auto& [column, value] : c.also) {
            // Bound as a parameter, so even the million-digit text is stored whole as the column's
            // value.
            q.setSql(QStringLiteral("update indtr set %1=?").arg(QLatin1String(column)), {value});
            q.execSql();
        }
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction, so
    // the signal is emitted to run the window's handler.
    static void choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Whatever the window told the user since the last look, kept for the checks.
    QStringList takeBoxes()
    {
        const QStringList texts = f.boxes.texts();
        // Clearing makes the next call return only messages shown after this one.
        f.boxes.clear();
        return texts;
    }
    void expectTheWarningIfRefused(const QStringList& texts)
    {
        if (!GetParam().refused) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(QLatin1Char('\n')).toStdString();
            return;
        }
        // Exactly one warning, short enough that no huge stored text is echoed back in it.
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.front().startsWith(QStringLiteral("技術指標慣用日設定有誤:"))) << texts.front().toStdString();
        EXPECT_TRUE(texts.front().contains(QStringLiteral("不是1到9999的整數"))) << texts.front().toStdString();
        EXPECT_LT(texts.front().size(), 200);
    }

    WindowFixture f;
};

TEST_P(ExtremePeriods, TheAnalysisWindowDrawsReadsAndExplainsEveryBar)
{
    Tfmstk001* w = f.openAnalysisWindow();
    expectTheWarningIfRefused(takeBoxes());
    if (GetParam().refused) {
        IndicatorPeriods defaults;
        // ShowType is copied from the window, so the comparison covers only the stored periods.
        defaults.ShowType = w->periods().ShowType;
        EXPECT_EQ(w->periods(), defaults);
    }
    f.query(w, QStringLiteral("All"), QStringLiteral("2330"), 0, QStringLiteral("2002/06/03"),
            QStringLiteral("2002/12/31"));
    ControlBoard& board = *w->Panel1;
    // Every average overlay and SAR are turned on, so they are drawn with the stored periods.
    for (QCheckBox* box : board.chkAV) box->click();
    board.chkSAR->click();
    // The third pane takes the kinds in reverse order, so each kind is drawn in both lower panes.
    for (int kind = 0; kind < kPaneKindCount; ++kind) {
        choose(board.cmbImg2, kind);
        choose(board.cmbImg3, kPaneKindCount - 1 - kind);
    }
    // MTM goes into the second pane before the first MTM average row is read.
    choose(board.cmbImg2, paneListIndex(PaneKind::MTM));
    EXPECT_EQ(firstMTMAverageRow(), GetParam().mtmAverageFirstRow);

    BuySellPage& page = *w->boardPage<BuySellPage>();
    page.chkBSShow->setChecked(true);
    QTest::mouseClick(page.Button1, Qt::LeftButton);
    // At least eleven bars keep the first, middle and last bars apart.
    const int last = static_cast<int>(w->View.Bars.size()) - 1;
    ASSERT_GT(last, 10);
    // For each of the seven readings, the readout is moved just right of a bar's X and the day
    // line is clicked, which must select that same bar.
    for (int reading = 0; reading <= 6; ++reading) {
        board.rdsIndicator->setItemIndex(reading);
        for (int bar : {0, last / 2, last}) {
            w->ShowBarReadout(static_cast<int>(w->View.Bars[static_cast<std::size_t>(bar)].X) + 1, 10);
            QTest::mouseClick(w->shpLine1, Qt::LeftButton);
            EXPECT_EQ(w->selectedBar(), bar);
        }
    }
    // A reading says in its memo when a bar has no value: no box is shown.
    EXPECT_EQ(takeBoxes(), QStringList{});
}

TEST_P(ExtremePeriods, TheStockScanListsEveryStock)
{
    // "N68" must leave a Tfmstk168 as the active subwindow.
    f.trigger("N68");
    auto* w = qobject_cast<Tfmstk168*>(frm000->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    expectTheWarningIfRefused(takeBoxes());
    QComboBox* list = w->Panel1->cmbStkType;
    const int category = list->findText(QStringLiteral("SF"), Qt::MatchStartsWith);
    list->setCurrentIndex(category);
    emit list->activated(category);
    ScanPage& page = *w->boardPage<ScanPage>();
    // Spans 1 and 20 are the scroll bar's two ends on the scan page.
    for (int span : {1, 20}) {
        page.ScrollBar1->setValue(span);
        QTest::mouseClick(page.Button1, Qt::LeftButton);
        EXPECT_TRUE(takeBoxes().isEmpty());
        EXPECT_TRUE(w->StaticText1->text().startsWith(QStringLiteral("掃描完成!")))
            << w->StaticText1->text().toStdString();
        QStringList stocks;
        for (int r = 1; r <= w->ScanGrid.maxRows(); ++r)
            if (!w->ScanGrid.cell(1, r).isEmpty()) stocks << w->ScanGrid.cell(1, r);
        EXPECT_EQ(stocks, QStringList({"1101 台泥", "2330 台積電"}));
        // The scan leaves an MTM average in the worksheet exactly when the analysis window did.
        EXPECT_EQ(firstMTMAverageRow() > 0, GetParam().mtmAverageFirstRow > 0);
    }
}

const QString kHugeText = QString(1000000, QLatin1Char('9'));

// Each instance is named by its `name` field, so every name must be a valid gtest identifier; the
// three refused cases store values past 9999 in MTM, AVMTM or KD.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremePeriods,
    ::testing::Values(StoredPeriods{"EveryPeriodOne", "1", {{"EMA2", QStringLiteral("2")}}, false, 1},
                      StoredPeriods{"EveryPeriodLongest", "9999", {{"EMA1", QStringLiteral("9998")}}, false, 0},
                      StoredPeriods{"MomentumAtTheIntLimit",
                                    "12",
                                    {{"MTM", QStringLiteral("2147483647")}, {"EMA2", QStringLiteral("26")}},
                                    true,
                                    21},
                      StoredPeriods{"MomentumAndItsAverageAtHalfTheLimit",
                                    "12",
                                    {{"MTM", QStringLiteral("1073741825")},
                                     {"AVMTM", QStringLiteral("1073741825")},
                                     {"EMA2", QStringLiteral("26")}},
                                    true,
                                    21},
                      StoredPeriods{
                          "AMegabyteOfDigits", "12", {{"KD", kHugeText}, {"EMA2", QStringLiteral("26")}}, true, 21}),
    [](const ::testing::TestParamInfo<StoredPeriods>& info) { return std::string(info.param.name); });

}  // namespace
