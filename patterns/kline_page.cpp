#include "patterns/kline_page.h"

#include "chart/candle_mark.h"
#include "chart/chart_host.h"
#include "chart/command_codes.h"
#include "chart/command_protocol.h"
#include "patterns/candle_classes.h"
#include "patterns/kline_panel.h"
#include "patterns/pattern_marks.h"
#include "patterns/pattern_recognizers.h"
#include "patterns/user_patterns.h"
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>

#include <vector>

namespace {

constexpr int kFontSizeWidth = 52;

// "未發現符合的K線型態。", wrapped on the narrow board only between its words.
QString noneFound()
{
    return keepWordsWhole({QStringLiteral("未發現"), QStringLiteral("符合的"), QStringLiteral("K線型態。")});
}

// What the bars of a chart are: the same text means the same list of bars.
QString viewOf(const StkDataList& bars)
{
    if (bars.empty()) return {};
    return bars.front().Code + u'|' + bars.front().Date + u'|' + bars.back().Date + u'|' + QString::number(bars.size());
}

}  // namespace

KLinePage::KLinePage(ChartHost& host, QWidget& panel) : host_(host), panel_(panel)
{
    chkKByHand = new QCheckBox(QStringLiteral("K線追蹤解析"), &panel);
    chkKByHand->setObjectName(QStringLiteral("chkKByHand"));
    chkKMark = new QCheckBox(QStringLiteral("K線標記"), &panel);
    chkKMark->setObjectName(QStringLiteral("chkKMark"));
    rdsList2 = new RadioGroup(QStringLiteral("自動掃描"),
                              {QStringLiteral("無"), QStringLiteral("二日K線掃瞄"), QStringLiteral("三日K線掃瞄"),
                               QStringLiteral("自訂K線掃瞄")},
                              &panel);
    rdsList2->setObjectName(QStringLiteral("rdsList2"));
    rdsList2->setItemIndex(0);
    // The font size of the marks, beside its label.
    auto* fontRow = new QWidget(&panel);
    auto* fontLayout = new QHBoxLayout(fontRow);
    fontLayout->setContentsMargins(0, 0, 0, 0);
    fontLayout->addWidget(new QLabel(QStringLiteral("字型"), fontRow));
    cmbFontSize = new QComboBox(fontRow);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setEditable(true);
    cmbFontSize->addItems({"6", "7", "8", "9", "10", "11", "12"});
    cmbFontSize->setCurrentIndex(cmbFontSize->findText(QString::number(host_.markFontSize())));
    cmbFontSize->setFixedWidth(kFontSizeWidth);
    fontLayout->addWidget(cmbFontSize);
    fontLayout->addStretch();
    lbScanResult = new QLabel(&panel);
    lbScanResult->setObjectName(QStringLiteral("lbScanResult"));
    lbScanResult->setWordWrap(true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkKByHand, chkKMark, rdsList2, fontRow, lbScanResult})
        panel.layout()->addWidget(w);

    // The panel floats over the charts, beside the control board.
    PlK = new KLinePanel;
    PlK->move(350, 40);
    // Its tab row and pictures show whole at its built size alone.
    host_.addFloatingPanel(*PlK, WhenCramped::StayWholeOverOlderBars);
    PlK->onPageShown = [this] { pageShown(); };

    onCheckClick(chkKByHand, [this] { chkKByHandClick(); });
    onCheckClick(chkKMark, [this] { chkKMarkClick(); });
    rdsList2->onClick = [this] { rdsList2Click(); };
    // Every edit of the text, each typed character included, and every choice.
    QObject::connect(cmbFontSize, &QComboBox::editTextChanged, cmbFontSize, [this] { cmbFontSizeChange(); });
}

bool KLinePage::takeMainCode(const QString& code)
{
    const command::MainAction a = command::mainAction(code);
    using K = command::MainAction::Kind;
    switch (a.kind) {
    case K::KByHand: chkKByHand->setChecked(a.on); return true;
    case K::KMark: chkKMark->setChecked(a.on); return true;
    case K::AutoScan:
        if (a.item != 0) {
            host_.showPanel(panel_);
            host_.showPage(panel_);
        }
        rdsList2->selectAndClick(a.item);
        return true;
    default: return false;
    }
}

void KLinePage::chkKMarkClick()
{
    // Clearing the marks lays the window out and redraws it through the mailbox.
    if (!chkKMark->isChecked()) host_.redrawThroughMailbox();
}

void KLinePage::chkKByHandClick()
{
    if (!chkKByHand->isChecked()) return PlK->hide();
    LoadPatternGrid(host_.database(), host_.userPatternSlice().PatternGrid);
    PlK->show();
    PlK->raise();
    static constexpr int kPageOfScan[] = {-1, 1, 2, 5};
    const int scan = rdsList2->itemIndex();
    if (scan >= 1 && scan <= 3) PlK->PageControl1->setCurrentIndex(kPageOfScan[scan]);
}

int KLinePage::markFontSize() const { return host_.markFontSize(); }

void KLinePage::queryStarted() { kPageBars_.reset(); }

std::optional<KPageBars> KLinePage::kPageBars() const
{
    // Until the window's first day-line click every index is 0: each page shows the
    // first bar of the chart.
    if (barsView_.isEmpty()) return KPageBars{};
    if (barsView_ != viewOf(host_.view().Bars)) return std::nullopt;
    return kPageBars_;
}

void KLinePage::pageShown()
{
    const std::optional<KPageBars> bars = kPageBars();
    if (!bars) return;
    const StkDataList& list = host_.view().Bars;
    if (barsView_.isEmpty() && !list.empty()) {
        const StkData::tStkData& first = list.front();
        ClassifyKLine(*PlK, first, first.Code, first.Date, first.Open, first.Close, first.High, first.Low,
                      CandlePage::Single);
    }
    PlK->DrawKPages(list, *bars, host_.chartSlice());
}

void KLinePage::analyse(const StkData::tStkData& bar)
{
    const StkDataList& bars = host_.view().Bars;
    const int selected = host_.selectedBar();
    host_.setChartCursor(Qt::PointingHandCursor);
    ClassifyKLine(*PlK, bar, bar.Code, bar.Date, bar.Open, bar.Close, bar.High, bar.Low, CandlePage::Single);
    const RecognizerOutputs out{PlK, nullptr};
    FindKType2(bars, selected, RecognizerMode::Reading, out);
    FindKType3(bars, selected, RecognizerMode::Reading, out);
    FindMyKType(bars, selected, RecognizerMode::Reading, host_.userPatternSlice(), out);
    kPageBars_ = kPageBarsOf(selected);
    barsView_ = viewOf(bars);
    PlK->DrawKPages(bars, *kPageBars_, host_.chartSlice());
}

void KLinePage::RunAutoScan()
{
    markBars();
    if (chkKByHand->isChecked()) {
        const QPoint press = host_.lastChartPress();
        host_.showReadout(press.x(), press.y());
    }
}

void KLinePage::markBars()
{
    const AutoScan scan = autoScanOfItem(rdsList2->itemIndex());
    if (scan == AutoScan::None) return lbScanResult->clear();
    if (scan == AutoScan::User) LoadPatternGrid(host_.database(), host_.userPatternSlice().PatternGrid);
    // The view's own bar step: the shared one may since have been set by a picture
    // of the K-line panel or another window's drawing.
    const NameMarkPlace place{host_.priceChart(), host_.marks(), host_.view().BarWidth, host_.markFontSize()};
    const std::optional<MarkedPatterns> marked = markPatterns(host_.view().Bars, scan, place, host_.userPatternSlice());
    // "None" is told from a scan that did not run.
    lbScanResult->setText(marked && marked->Found == 0 ? noneFound() : QString());
    if (marked) host_.selectBar(marked->LastBar);
    host_.refreshChart();
}

void KLinePage::rdsList2Click()
{
    // The redraw already marks the bars; marking them once more leaves the
    // selection on the last bar even when the redraw's readout moved it.
    host_.redraw();
    markBars();
}

void KLinePage::cmbFontSizeChange()
{
    // A size being typed ("", "1" of "10") or mistyped is not taken: the marks keep
    // the last size, and a scan that is drawing is never cut short.
    const std::optional<int> size = markFontSizeOf(cmbFontSize->currentText());
    if (!size) return;
    host_.setMarkFontSize(*size);
    rdsList2Click();
}

void KLinePage::dayLineClicked(const StkData::tStkData& bar, DayLineStage stage)
{
    // The candle mark comes first of the day-line analyses.
    if (stage != DayLineStage::BeforeReading || host_.viewMode() != ChartMode::View) return;
    if (chkKMark->isChecked()) {
        host_.setChartCursor(Qt::PointingHandCursor);
        DrawKMark(host_.priceChart(), host_.marks(), bar, host_.dayLineX());
        host_.refreshChart();
    }
    if (chkKByHand->isChecked() && PlK->isVisible()) analyse(bar);
}

void attachKLinePage()
{
    BoardPageRegistration page;
    page.order = 10;
    page.pageName = QStringLiteral("tb11A");
    page.panelName = QStringLiteral("Pl11A");
    page.caption = QStringLiteral("K線");
    page.dropCaption = QStringLiteral("價格");
    page.panelCode = QString::fromLatin1(command::code::PanelKLine);
    page.create = makeBoardPage<KLinePage>;
    registerBoardPage(std::move(page));

    ChartLayerRegistration marks;
    marks.order = 10;
    // The automatic pattern marks, painted after every redraw of the chart.
    marks.create = [](ChartHost& host) {
        return std::make_unique<StepLayer>([&host] {
            if (KLinePage* page = host.boardPage<KLinePage>()) page->RunAutoScan();
        });
    };
    registerChartLayer(std::move(marks));
}
