/*
 * Builds the control-board page that picks the indicators, marks buy and sell points on the price
 * chart and explains a clicked day in a floating memo. The constructor creates the widgets and the
 * hidden panel PlMsg, and hands that panel to the host. "確定", or a stock handed over, redraws the
 * chart; prepare() then rebuilds the indicator columns, zones and signal grid, source() and
 * patterns() feed the scan, and drawPoints turns its points into marks. A day-line click, once the
 * reading is shown and the panel is visible, follows the same prepare-then-explain path for the
 * selected bar. A chart layer registered with the page empties the memo when the chart changes
 * stock or period.
 */
#include "signals/buy_sell_page.h"

#include "chart/bar_readout.h"
#include "chart/chart_host.h"
#include "chart/command_protocol.h"
#include "indicators/quote_table.h"
#include "patterns/pattern_recognizers.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "signals/buy_sell_mark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The floating panel's design size, and the heights of its drag strip and its memo inside it.
constexpr int kMsgWidth = 200;
constexpr int kMsgHeight = 170;
constexpr int kMemoTop = 16;
constexpr int kMemoHeight = 145;

// A named check box that starts ticked or not; its Qt parent owns it and deletes it.
QCheckBox* tickedBox(const char* name, const QString& caption, bool ticked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(ticked);
    return box;
}

// Lets the panel be dragged over the window by its top strip.
class StripDrag : public QObject {
public:
    // The filter is a child of the strip, so it is deleted with the strip; the panel is only
    // pointed at, not owned.
    StripDrag(QWidget* strip, QWidget* panel) : QObject(strip), panel_(panel) { strip->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only mouse events are read as such: the strip sees every other event too.
        const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Over everything while it moves, the readings over the panes included.
            panel_->raise();
            // The press point in strip coordinates; each later move shifts the panel by the
            // distance from it. Returning true keeps the label itself from handling the press.
            grab_ = mouse()->position().toPoint();
            return true;
        case QEvent::MouseMove:
            // A move without the left button held passes through unhandled.
            if (!(mouse()->buttons() & Qt::LeftButton)) return false;
            // The offset from the grab point is mapped as a point in panel coordinates, which adds
            // the panel's own position. A grab at (10,5) and a move to (30,8) move the panel 20
            // right and 3 down, so the grab point stays under the cursor.
            panel_->move(panel_->mapToParent(mouse()->position().toPoint() - grab_));
            return true;
        default: return false;
        }
    }

private:
    QWidget* panel_;
    QPoint grab_;
};

}  // namespace

// Every indicator box starts ticked and the explanation box unticked. The panel must already have
// a layout, because the page's widgets are appended to it in this order.
BuySellPage::BuySellPage(ChartHost& host, QWidget& panel) : host_(host), panel_(panel)
{
    GroupBox1 = new QGroupBox(QStringLiteral("是否加入分析"), &panel);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* boxes = new QVBoxLayout(GroupBox1);
    boxes->setContentsMargins(4, 2, 4, 2);
    boxes->setSpacing(1);
    chkKType = tickedBox("chkKType", QStringLiteral("K線型態"), true, GroupBox1);
    chkRSI = tickedBox("chkRSI", QStringLiteral("RSI"), true, GroupBox1);
    chkKD = tickedBox("chkKD", QStringLiteral("KD"), true, GroupBox1);
    chkMACD = tickedBox("chkMACD", QStringLiteral("MACD"), true, GroupBox1);
    chkMTM = tickedBox("chkMTM", QStringLiteral("MTM"), true, GroupBox1);
    chkBias = tickedBox("chkBias", QStringLiteral("乖離率"), true, GroupBox1);
    chkWR = tickedBox("chkWR", QStringLiteral("威廉指標"), true, GroupBox1);
    for (QCheckBox* box : {chkKType, chkRSI, chkKD, chkMACD, chkMTM, chkBias, chkWR}) boxes->addWidget(box);
    chkBSShow = tickedBox("chkBSShow", QStringLiteral("分析說明"), false, &panel);
    Button1 = new QPushButton(QStringLiteral("確定"), &panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("關閉"), &panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    lbBSResult = new QLabel(&panel);
    lbBSResult->setObjectName(QStringLiteral("lbBSResult"));
    lbBSResult->setWordWrap(true);
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, chkBSShow, Button1, Button3, lbBSResult})
        panel.layout()->addWidget(w);

    // The explanation panel floats over the chart, hidden until "分析說明" is ticked.
    PlMsg = new QFrame;
    PlMsg->setObjectName(QStringLiteral("PlMsg"));
    PlMsg->setFrameShape(QFrame::Panel);
    PlMsg->setAutoFillBackground(true);
    // The panel's starting place over the chart; the strip drag moves it later.
    PlMsg->setGeometry(350, 60, kMsgWidth, kMsgHeight);
    // The memo fills the panel under its strip, at whatever size the window gives it.
    auto* memoLayout = new QVBoxLayout(PlMsg);
    // The bottom margin keeps the strip and the memo at 16 + 145 pixels in the designed 170-pixel
    // panel: 170 − 16 − 145 leaves 9 pixels below the memo.
    memoLayout->setContentsMargins(0, 0, 0, kMsgHeight - kMemoTop - kMemoHeight);
    memoLayout->setSpacing(0);
    auto* strip = new QLabel(QStringLiteral("分析說明"), PlMsg);
    strip->setFixedHeight(kMemoTop);
    strip->setCursor(Qt::SizeAllCursor);
    new StripDrag(strip, PlMsg);
    PlMemo = new QTextEdit(PlMsg);
    PlMemo->setObjectName(QStringLiteral("PlMemo"));
    PlMemo->setReadOnly(true);
    memoLayout->addWidget(strip);
    memoLayout->addWidget(PlMemo);
    // Hidden to match chkBSShow, which starts unticked.
    PlMsg->hide();
    host_.addFloatingPanel(*PlMsg, WhenCramped::ShrinkOntoFreeGround);

    // Each connection uses its button as context, so it ends when that button is deleted.
    QObject::connect(Button1, &QPushButton::clicked, Button1, [this] { Button1Click(); });
    QObject::connect(Button3, &QPushButton::clicked, Button3, [this] { Button3Click(); });
    onCheckClick(chkBSShow, [this] { chkBSShowClick(); });
}

bool BuySellPage::takeMainCode(const QString& code)
{
    // Any other main code is left to other pages; returning false says this page did not take it.
    if (command::mainAction(code).kind != command::MainAction::Kind::BuySell) return false;
    host_.showPanel(panel_);
    host_.showPage(panel_);
    return true;
}

// A stock handed over runs the same analysis as pressing "確定", with the boxes as they stand.
void BuySellPage::stockHandedOver() { Button1Click(); }

IndicatorChoice BuySellPage::choice() const
{
    // Fills IndicatorChoice's members in this order: RSI, KD, MACD, MTM, Bias, WR. chkKType is not
    // an indicator; it only chooses which scan runs.
    return {chkRSI->isChecked(), chkKD->isChecked(),   chkMACD->isChecked(),
            chkMTM->isChecked(), chkBias->isChecked(), chkWR->isChecked()};
}

void BuySellPage::Button1Click()
{
    // With no indicator ticked no reason rule can hold, so the message stops the analysis before
    // the chart is redrawn.
    if (!choice().any()) {
        messages::show(QStringLiteral("請至少選擇一技術指標!"), &host_.windowWidget());
        return;
    }
    // The redraw loads this window's bars and clears the marks of the last analysis.
    host_.redraw();
    if (chkKType->isChecked())
        ScanBSPointsWithK();
    else
        ScanBSPoints();
}

void BuySellPage::Button3Click() { host_.hidePage(panel_); }

void BuySellPage::chkBSShowClick()
{
    // The panel's visibility follows the box; raising it keeps it above the panes it floats over.
    PlMsg->setVisible(chkBSShow->isChecked());
    if (PlMsg->isVisible()) PlMsg->raise();
}

void BuySellPage::chartRedrawn()
{
    const std::pair<QString, PeriodKind> shown{host_.view().Code, host_.view().Kind};
    // An empty memoChart_ never equals a pair, so the first redraw always records the chart. Later
    // redraws of the same stock and period keep the memo's text.
    if (shown != memoChart_) {
        PlMemo->clear();
        memoChart_ = shown;
    }
}

void BuySellPage::prepare()
{
    // Every analysis rebuilds the signal grid from the quote table as it stands, so the codes
    // match the bars the view now holds.
    const SignalSlice records = host_.signalSlice();
    PrepareBuySellSignals(host_.quoteTable(), host_.periods(), host_.database(), records.BuySellZone,
                          records.SignalGrid);
}

SignalSource BuySellPage::source() const
{
    const ChartView& view = host_.view();
    // barCount is the number of bars the view holds; bar b reads signal row FirstVisibleRow + b.
    return {host_.signalSlice().SignalGrid, view.FirstVisibleRow, static_cast<int>(view.Bars.size()), choice(),
            host_.periods()};
}

PatternReader BuySellPage::patterns()
{
    // The recognisers in their silent mode, over the bars as the chart holds them
    // for the whole walk.
    const StkDataList& bars = host_.view().Bars;
    // The reader holds a reference to the view's bars, so it may be called only while those bars
    // stay unchanged, as they do within one scan or one explanation.
    return [&bars](int bar) {
        return BarPatterns{FindKType3(bars, bar, RecognizerMode::ResultText),
                           FindKType2(bars, bar, RecognizerMode::ResultText)};
    };
}

void BuySellPage::ScanBSPointsWithK()
{
    prepare();
    // The leading :: calls the free function of the same name, not this member.
    drawPoints(::ScanBSPointsWithK(source(), patterns()));
}

void BuySellPage::ExplainBSPointWithK(int bar)
{
    // An index outside the view returns before prepare rebuilds anything.
    if (bar < 0 || bar >= static_cast<int>(host_.view().Bars.size())) return;
    prepare();
    explain(::ExplainBSPointWithK(source(), bar, patterns()));
}

void BuySellPage::ScanBSPoints()
{
    prepare();
    drawPoints(::ScanBSPoints(source()));
}

void BuySellPage::drawPoints(const BSScan& scan)
{
    // "None" is told from an analysis that did not run.
    lbBSResult->setText(scan.Points.empty() ? QStringLiteral("未發現買賣點。") : QString());
    // The walk leaves the selection on the last bar it examined.
    if (scan.LastBar >= 0) host_.selectBar(scan.LastBar);
    const StkDataList& bars = host_.view().Bars;
    // BarWidth is the bar step. Adding half of it to a bar's left X gives the bar's centre, which
    // DrawBSMark expects. p.Bar is always below the walked bar count, so it indexes within Bars.
    const double step = host_.view().BarWidth;
    const BSMarkPlace place{host_.priceChart(), host_.marks(), step, host_.markFontSize()};
    for (const BSPoint& p : scan.Points)
        DrawBSMark(place, p.Kind, p.Text, bars[static_cast<std::size_t>(p.Bar)].X + 0.5 * step);
    // One refresh after all marks are drawn, not one per mark.
    host_.refreshChart();
}

void BuySellPage::dayLineClicked(const StkData::tStkData&, DayLineStage stage)
{
    // The explanation ends the day-line click, whether or not the indicator reading showed.
    if (stage != DayLineStage::AfterReading || PlMsg->isHidden()) return;
    // Explanations are given only in view mode, and only when the view's rows are those of the
    // quote table the signals are built from.
    if (host_.viewMode() != ChartMode::View || !holdsQuoteRows(host_.view(), host_.quoteTable())) return;
    if (chkKType->isChecked())
        ExplainBSPointWithK(host_.selectedBar());
    else
        ExplainBSPoint(host_.selectedBar());
}

void BuySellPage::ExplainBSPoint(int bar)
{
    if (bar < 0 || bar >= static_cast<int>(host_.view().Bars.size())) return;
    prepare();
    explain(::ExplainBSPoint(source(), bar));
}

void BuySellPage::explain(const std::optional<QString>& text)
{
    // nullopt leaves the memo untouched; an empty text means the day had neither point and is
    // shown as a notice.
    if (text) PlMemo->setPlainText(text->isEmpty() ? QStringLiteral("本日未發現買賣點。") : *text);
}

void attachBuySellPage()
{
    BoardPageRegistration page;
    // Page order 80 among the board's pages; the tab stays hidden until takeMainCode or a
    // handed-over stock brings the page forward.
    page.order = 80;
    page.pageName = QStringLiteral("tb17A");
    page.panelName = QStringLiteral("PlBS");
    page.caption = QStringLiteral("買賣點");
    page.dropCaption = QStringLiteral("買賣點");
    page.tabShown = false;
    page.panelHeight = kBuySellPanelHeight;
    page.windows = static_cast<int>(BoardWindow::Analysis);  // the scan window has a page of its own
    page.create = makeBoardPage<BuySellPage>;
    registerBoardPage(std::move(page));

    // After the other layers have written their marks, the memo moves off them.
    ChartLayerRegistration memo;
    // This layer's step runs after the layers with lower orders.
    memo.order = 90;
    memo.windows = static_cast<int>(BoardWindow::Analysis);
    memo.create = [](ChartHost& host) {
        return std::make_unique<StepLayer>([&host] {
            // A window without this page gets null here, and the step does nothing.
            if (BuySellPage* page = host.boardPage<BuySellPage>()) page->chartRedrawn();
        });
    };
    registerChartLayer(std::move(memo));
}
