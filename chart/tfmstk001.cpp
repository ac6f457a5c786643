#include "chart/tfmstk001.h"

#include "chart/bar_readout.h"
#include "chart/indicator_panes.h"
#include "chart/readout_panel.h"
#include "chart/screen_printout.h"
#include "chart/tfmstk401.h"
#include "indicators/tfmstk002.h"
#include "indicators/tfmstk003.h"
#include "indicators/tfmstk008.h"
#include "platform/grid_view.h"

#include "chart/chart_drawing.h"
#include "chart/chart_layout.h"
#include "chart/command_codes.h"
#include "chart/command_protocol.h"
#include "chart/panel_docking.h"
#include "chart/price_margin.h"
#include "chart/stock_lists.h"
#include "indicators/day_reading.h"
#include "indicators/indicator_periods_loading.h"
#include "indicators/quote_columns.h"
#include "indicators/quote_table.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "platform/message_quote.h"
#include "platform/messages.h"
#include "state/tfm098.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "store/fm_fn_db.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

Tfmstk001* fmstk001 = nullptr;

namespace {

constexpr int kPanel3Height = 25;
constexpr int kScrollBarWidth = 16;
constexpr int kDayLineOffset = 5;

// A form's name is unique among the open forms: the first window of a class takes
// the plain name, later ones a numbered one, as forms created at run time are named.
QString nextFormName(const QString& base)
{
    static QHash<QString, int> created;
    const int n = created[base]++;
    return n == 0 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
}

QColor qcolor(Canvas::Color c) { return QColor::fromRgb(static_cast<QRgb>(c) | 0xFF000000u); }

void setLabelColors(QLabel* label, Canvas::Color back)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, qcolor(back));
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
}

bool isComplete(const Tfmstk001::QueryPageTexts& page)
{
    for (const QString& text : {page.category, page.stock, page.begin, page.end})
        if (text.trimmed().isEmpty()) return false;
    return true;
}

bool beginsAfterEnd(const Tfmstk001::QueryPageTexts& page)
{
    const QDate begin = datetext::parse(page.begin.trimmed());
    const QDate end = datetext::parse(page.end.trimmed());
    return begin.isValid() && end.isValid() && begin > end;
}

// What keeps a chart's prices off a scale, as the window says it.
QString scaleFaultWords(PriceScaleFault fault)
{
    switch (fault) {
    case PriceScaleFault::None: return {};
    case PriceScaleFault::Flat: return QStringLiteral("最高價等於最低價");
    case PriceScaleFault::Overflow: return QStringLiteral("價格超出可計算的範圍");
    }
    return {};
}

}  // namespace

Tfmstk001::Tfmstk001(QWidget* parent) : Tfmstk001(QStringLiteral("fmstk001"), BoardWindow::Analysis, parent)
{
    fmstk001 = this;
}

Tfmstk001::Tfmstk001(const QString& formName, BoardWindow kind, QWidget* parent) : StoredListsForm(parent)
{
    setObjectName(nextFormName(formName));
    setWindowTitle(captionFor(QString()));
    resize(785, 676);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    outer->addWidget(scroll_);
    sheet_ = new QWidget;
    scroll_->setWidget(sheet_);

    Panel3 = new QFrame(sheet_);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAutoFillBackground(true);
    Panel3->setGeometry(0, 0, 600, kPanel3Height);
    Image1 = new ChartImage(QStringLiteral("Image1"), View.Image1, sheet_);
    PaintBox1 = new ChartImage(QStringLiteral("PaintBox1"), View.PaintBox1, sheet_);
    Image2 = new ChartImage(QStringLiteral("Image2"), View.Image2, sheet_);
    Image3 = new ChartImage(QStringLiteral("Image3"), View.Image3, sheet_);
    sBar1 = new QScrollBar(Qt::Horizontal, sheet_);
    sBar1->setObjectName(QStringLiteral("sBar1"));
    sBar2 = new QScrollBar(Qt::Vertical, sheet_);
    sBar2->setObjectName(QStringLiteral("sBar2"));
    shpLine1 = new QFrame(sheet_);
    shpLine1->setObjectName(QStringLiteral("shpLine1"));
    shpLine1->setFrameShape(QFrame::VLine);
    shpLine1->setGeometry(kDayLineOffset, 0, 1, 0);
    shpLine1->hide();
    for (int i = 0; i < 8; ++i) {
        lbIndex[i] = new QLabel(sheet_);
        lbIndex[i]->setObjectName(QStringLiteral("lbIndex%1").arg(i + 1));
    }
    Panel1 = new ControlBoard(kind, sheet_);
    for (const ControlBoard::Frame& frame : Panel1->frames())
        if (frame.registration.create) pages_.push_back(frame.registration.create(*this, *frame.panel));
    for (const ChartLayerRegistration& layer : chartLayersFor(kind)) layers_.push_back(layer.create(*this));
    Docking = new PanelDocking(*Panel1, this);

    // The window's own floating panel; the pages have handed theirs already.
    PlIndr = new QFrame(sheet_);
    PlIndr->setObjectName(QStringLiteral("PlIndr"));
    PlIndr->setGeometry(40, 60, 300, 210);
    auto* indr = new QVBoxLayout(PlIndr);
    PlTitle = new QLabel(PlIndr);
    PlTitle->setObjectName(QStringLiteral("PlTitle"));
    PlTitle->setAutoFillBackground(true);
    setLabelColors(PlTitle, 0x0000FF);
    QFont bold = PlTitle->font();
    bold.setBold(true);
    PlTitle->setFont(bold);
    Pl_Indr_Memo = new QTextEdit(PlIndr);
    Pl_Indr_Memo->setObjectName(QStringLiteral("Pl_Indr_Memo"));
    Pl_Indr_Memo->setReadOnly(true);
    indr->addWidget(PlTitle);
    indr->addWidget(Pl_Indr_Memo);
    // Made after the pages' panels, it stands over them; it is given its place first.
    // The reading is text, which wraps in a smaller panel.
    addFloatingPanel(*PlIndr, WhenCramped::ShrinkOntoFreeGround);
    std::rotate(floatingPanels_.begin(), floatingPanels_.end() - 1, floatingPanels_.end());

    ControlBoard& b = *Panel1;
    onComboClick(b.cmbStkType, [this] { cmbStkTypeClick(); });
    onComboClick(b.cmbStk, [this] { cmbStkClick(); });
    lists_ = std::make_unique<QueryLists>(b.cmbStkType, b.cmbStk, b.cmbStkBgDate, b.cmbStkEndDate, this);
    onComboClick(b.cmbSize, [this] { cmbSizeClick(); });
    onComboClick(b.cmbScaleLines, [this] { cmbScaleLinesClick(); });
    onCheckClick(b.chkIndexShow, [this] { chkIndexShowClick(); });
    for (QCheckBox* box : b.chkAV) onCheckClick(box, [this] { sBar2Change(); });
    onCheckClick(b.chkSAR, [this] { sBar2Change(); });
    b.rdsIndicator->onClick = [this] { rdsIndicatorClick(); };
    connect(b.Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(b.Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(b.Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(b.Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    b.Pl15A->installEventFilter(this);
    connect(&b, &ControlBoard::pageShown, this, [this] { boardWanted_ = true; });
    Readout = std::make_unique<ReadoutPanel>(*Panel3, b);
    onComboClick(b.cmbImg2, [this] { cmbImg2Click(); });
    onComboClick(b.cmbImg3, [this] { cmbImg3Click(); });
    // The day line follows the mouse over the date strip, the panes and the chart.
    for (ChartImage* image : {Image1, PaintBox1, Image2, Image3}) {
        image->setMouseTracking(true);
        image->installEventFilter(this);
    }
    shpLine1->installEventFilter(this);
    connect(sBar1, &QScrollBar::valueChanged, this, [this] { sBar1Change(); });
    connect(sBar2, &QScrollBar::valueChanged, this, [this] { sBar2Change(); });

    FormCreate();
}

Tfmstk001::~Tfmstk001()
{
    if (fmstk001 == this) fmstk001 = nullptr;
}

void Tfmstk001::FormCreate()
{
    DayLineTracking = true;
    QueryDone = false;
    ClickCount = 0;
    View.PriceScaleMargin = 0;
    // No chart yet, so choosing the panes draws nothing.
    Panel1->cmbImg2->setCurrentIndex(paneListIndex(PaneKind::Volume));
    Panel1->cmbImg3->setCurrentIndex(paneListIndex(PaneKind::KD));
    LoadIndicatorSettings();
    SetColorScheme();
    LoadBSThresholds();
    Panel1->rdsIndicator->setItemIndex(readingItemOf(ReadingKind::None));
    for (QWidget* panel : Panel1->dockablePanels()) panel->show();
    Panel1->hide();
    Panel1->cmbSize->setCurrentIndex(0);
    LayoutCharts();
    FillCategoryList();
    View.DaySpanStep = View.WeekSpanStep = View.MonthSpanStep = 30;
    View.ScaleLineCount = 4;
    Panel1->cmbScaleLines->setCurrentIndex(1);
}

void Tfmstk001::LoadIndicatorSettings()
{
    Periods = loadIndicatorPeriods(this).periods;
    const std::array<int, 6> mav{Periods.MAV1, Periods.MAV2, Periods.MAV3, Periods.MAV4, Periods.MAV5, Periods.MAV6};
    for (int i = 0; i < 6; ++i) {
        const QString caption = QStringLiteral("%1日均線").arg(mav[i]);
        Panel1->lbAv[i]->setText(caption);
        Panel1->chkAV[i]->setText(caption);
    }
}

void Tfmstk001::LoadBSThresholds()
{
    // A zone whose row is missing stays at zero; what is wrong is said once, as the window is created.
    const StoredZones stored = readStoredZones(fmFnDb->ADOConnection1);
    BSZones = stored.zones;
    const QString problem = zoneReadingProblem(stored);
    if (!problem.isEmpty()) messages::warning(problem, this);
}

void Tfmstk001::SetColorScheme()
{
    Colors = SeriesColors{};
    applyChartScheme(fmstk998->ChartColors, Periods.ShowType);
    const std::array<Canvas::Color, 6> ma{Colors.MA1Color, Colors.MA2Color, Colors.MA3Color,
                                          Colors.MA4Color, Colors.MA5Color, Colors.MA6Color};
    for (int i = 0; i < 6; ++i) setLabelColors(Panel1->lbAv[i], ma[i]);
    setLabelColors(Panel1->lbSAR, Colors.SARColor);
}

void Tfmstk001::takeColorScheme(const QString& showType)
{
    Periods.ShowType = showType;
    SetColorScheme();
    if (QueryDone)
        sBar2Change();
    else
        paintEmptyChart();
}

void Tfmstk001::FormActivate()
{
    try {
        if (!QueryDone) paintEmptyChart();
        if (fmstk998->PresetStockFlag)
            openHandedOverStock();
        else
            ApplyMainCommand();
        serveStockTables();
    } catch (const DbError& e) {
        sayActivationFailure(e.message());
        return;
    }
    saidActivationFailure_.clear();
}

void Tfmstk001::sayActivationFailure(const QString& why)
{
    // Every click into the window activates it: a failure that keeps coming back is
    // said once, until an activation succeeds.
    if (why == saidActivationFailure_) return;
    saidActivationFailure_ = why;
    const QString stock = queriedStock();
    const QString what = QueryDone && !stock.isEmpty()
                             ? QStringLiteral("無法重畫股票%1的圖表").arg(messagetext::quote(stock))
                             : QStringLiteral("的作業沒有完成");
    messages::error(QStringLiteral("%1視窗%2:\n%3").arg(messagetext::quote(windowTitle()), what, why), this);
}

void Tfmstk001::FormClose()
{
    QueryDone = false;
    if (fmstk998->ActiveAnalysisName == objectName()) serveStockTables();
}

void Tfmstk001::serveStockTables()
{
    if (fmstk008) fmstk008->followStock(QueryDone ? View.Code : QString());
}

void Tfmstk001::paintEmptyChart()
{
    ChartDrawing draw(fmstk998->chartSlice());
    draw.FillPaneBackground(View.PaintBox1);
    draw.FillSplitBackground(View.Image1);
    draw.FillSplitBackground(View.Image2);
    draw.FillSplitBackground(View.Image3);
    colorValueStrip();
    refreshPictures();
}

void Tfmstk001::colorValueStrip()
{
    // The strip takes the chart's pane colour and writes in its frame colour, which
    // stands out against it in every scheme; the labels take the strip's colours.
    QPalette p = Panel3->palette();
    p.setColor(QPalette::Window, qcolor(fmstk998->ChartColors.PaneBack));
    p.setColor(QPalette::WindowText, qcolor(fmstk998->ChartColors.FramePen));
    Panel3->setPalette(p);
}

QString Tfmstk001::captionFor(const QString& shown)
{
    const QString caption = QStringLiteral("分析主畫面");
    return shown.isEmpty() ? caption : caption + QStringLiteral(" - ") + shown;
}

QString Tfmstk001::queriedStock() const { return QStringList{View.Code, QueriedName}.join(QLatin1Char(' ')).trimmed(); }

int Tfmstk001::stockIndex(const QString& code) const
{
    // The whole code must match: "2330" is not the stock "23301".
    const QComboBox& list = *Panel1->cmbStk;
    for (int i = 0; i < list.count(); ++i)
        if (stocklists::codeOf(list.itemText(i).trimmed()) == code) return i;
    return -1;
}

bool Tfmstk001::selectStock(const QString& code)
{
    const int stock = stockIndex(code);
    Panel1->cmbStk->setCurrentIndex(stock);
    return stock >= 0;
}

bool Tfmstk001::openStock(int categoryItem, const QString& code, const QDate& lastDay)
{
    Panel1->cmbStkType->setCurrentIndex(categoryItem);
    cmbStkTypeClick();
    if (!selectStock(code)) return false;
    cmbStkClick();
    if (lastDay.isValid()) lists_->chooseEndDay(datetext::format(lastDay));
    Button4Click();
    return true;
}

void Tfmstk001::openHandedOverStock()
{
    // Taken first, so that a hand-off that fails is not tried again at every activation.
    fmstk998->PresetStockFlag = false;
    ControlBoard& b = *Panel1;
    b.show();
    boardWanted_ = true;
    const int category = Tfm098::FindComboItemByCode(*b.cmbStkType, fmstk998->PresetCategoryCode, 2);
    if (!openStock(category, fmstk998->PresetStockCode)) {
        RelayoutAndRedraw();
        return;
    }
    // The stock comes from the buy/sell scan: its page comes forward and analyses it.
    BoardPage* shown = nullptr;
    for (const auto& page : pages_)
        if (page->takeMainCode(QString::fromLatin1(command::code::ShowBuySell))) {
            shown = page.get();
            break;
        }
    RelayoutAndRedraw();
    if (shown) shown->stockHandedOver();
}

// ---- The command protocol ---------------------------------------------------

void Tfmstk001::ApplyMainCommand()
{
    const command::Received r = command::receiveCommands(fmstk998->CommandMailbox, fmstk998->ActiveAnalysisName,
                                                         fmstk998->LastAnalysisName, objectName());
    // The codes are used up even when acting on them fails, so that a failed
    // command does not run again at the next activation.
    const std::unique_ptr<void, void (*)(void*)> clear(this,
                                                       [](void*) { command::clearCommands(fmstk998->CommandMailbox); });
    if (r.windowChanged) closeCompanionWindows();
    if (QueryDone) {
        const int size = command::sizeItem(r.size);
        if (size >= 0) {
            Panel1->cmbSize->setCurrentIndex(size);
            // The day line goes back to the chart's left edge and marks no bar.
            dayLineDate_ = QDate();
            cmbSizeClick();
            shpLine1->move(PaintBox1->x() + kDayLineOffset, shpLine1->y());
        }
        applyMainCode(r.main);
    }
    if (r.panel == QLatin1String(command::code::PanelBoard)) {
        Panel1->show();
        boardWanted_ = true;
    } else if (QWidget* panel = Panel1->panelOfCode(r.panel)) {
        Docking->showPanel(panel);
        // A panel on the board brings its page forward; a floating one stays where it is.
        if (!PanelDocking::isFloating(panel)) Panel1->showPage(Panel1->pageOf(panel));
    }
    RelayoutAndRedraw();
}

void Tfmstk001::applyMainCode(const QString& code)
{
    ControlBoard& b = *Panel1;
    const command::MainAction a = command::mainAction(code);
    using K = command::MainAction::Kind;
    switch (a.kind) {
    case K::RangePicker: openRangePicker(); break;
    case K::Print:
        if (const QString error = saveScreenPictures(View); !error.isEmpty())
            throw std::runtime_error(error.toStdString());
        break;
    case K::Redraw: sBar2Change(); break;
    case K::SubPane: b.cmbImg2->setCurrentIndex(paneListIndex(a.pane)); break;
    case K::Reading:
        b.cmbImg2->setCurrentIndex(paneListIndex(a.pane));
        b.rdsIndicator->selectAndClick(readingItemOf(a.reading));
        break;
    case K::EndReading: b.rdsIndicator->selectAndClick(readingItemOf(ReadingKind::None)); break;
    default:
        // Codes of the subsystems' pages.
        if (code.isEmpty()) break;
        for (const auto& page : pages_)
            if (page->takeMainCode(code)) break;
        break;
    }
}

std::function<void(Form*, QSize)> Tfmstk001::ChildWindowOpener;

void Tfmstk001::openRangePicker()
{
    // Every code opens another picker; fmstk401 names the newest.
    auto* picker = new Tfmstk401;
    const QSize size(150, 250);
    if (ChildWindowOpener) {
        ChildWindowOpener(picker, size);
    } else {
        picker->resize(size);
        picker->show();
    }
}

void Tfmstk001::closeCompanionWindows()
{
    auto& flags = fmstk998->ToolWindowOpenFlag;
    for (bool* flag : {&flags.fmstk003, &flags.fmstk006, &flags.Tfmstk004, &flags.Tfmstk401}) {
        if (!*flag) continue;
        for (QWidget* w : QApplication::allWidgets()) {
            auto* form = qobject_cast<Form*>(w);
            if (form && form->openFlag() == flag) form->close();
        }
    }
}

// ---- Lists of the query page -----------------------------------------------

void Tfmstk001::FillCategoryList() { lists_->fillCategories(); }

void Tfmstk001::cmbStkTypeClick() { lists_->categoryChosen(); }

void Tfmstk001::FillStockList(stocklists::StockListType listType) { lists_->fillStocks(listType); }

QString Tfmstk001::refreshStoredLists() { return lists_->refill(); }

void Tfmstk001::cmbStkClick() { lists_->stockChosen(); }

void Tfmstk001::FillDateLists(const QString& stockItem) { lists_->fillDates(stockItem); }

// ---- Query, drawing and scrolling ------------------------------------------

PeriodKind Tfmstk001::periodKind() const
{
    switch (Panel1->rdsDataType->itemIndex()) {
    case 1: return PeriodKind::Weekly;
    case 2: return PeriodKind::Monthly;
    default: return PeriodKind::Daily;
    }
}

void Tfmstk001::Button4Click()
{
    // The chart and its value strip stay with one stock: without a stock chosen
    // the query is refused, and the chart shown keeps its strip.
    if (Panel1->cmbStk->currentText().trimmed().isEmpty()) {
        messages::warning(QStringLiteral("請先選擇股票!"), this);
        return;
    }
    queryFrom(ownQueryPage());
}

Tfmstk001::QueryPageTexts Tfmstk001::ownQueryPage() const
{
    const ControlBoard& b = *Panel1;
    return {b.cmbStkType->currentText(), b.cmbStk->currentText(), b.cmbStkBgDate->currentText(),
            b.cmbStkEndDate->currentText()};
}

void Tfmstk001::queryFrom(const QueryPageTexts& asked)
{
    const QueryPageTexts own = ownQueryPage();
    if (!isComplete(asked) || !isComplete(own)) return;
    if (beginsAfterEnd(asked) || beginsAfterEnd(own)) {
        messages::warning(QStringLiteral("起始日期不可晚於結束日期!"), this);
        return;
    }
    ViewMode = ChartMode::View;
    shpLine1->show();
    DayLineTracking = true;
    EnlargeChart();
    for (const auto& page : pages_) page->queryStarted();
    QueryDone = true;
    RunQuery();
    serveStockTables();
}

void Tfmstk001::nameQueriedStock()
{
    // The window menu tells the analysis windows apart by the stock each shows; a
    // code typed without its list item shows alone. The name is the chart's before
    // the first drawing, whose value strip names it.
    const int item = stockIndex(View.Code);
    QueriedName = item >= 0 ? Panel1->cmbStk->itemText(item).simplified().section(QLatin1Char(' '), 1) : QString();
    setWindowTitle(captionFor(queriedStock()));
}

void Tfmstk001::EnlargeChart()
{
    if (enlargeMargin(View.PriceScaleMargin, ViewMode) == MarginStep::Redraw) sBar2Change();
}

void Tfmstk001::RunQuery()
{
    const ControlBoard& b = *Panel1;
    const QString code = stocklists::codeOf(b.cmbStk->currentText().trimmed());
    const QDate begin = datetext::parse(b.cmbStkBgDate->currentText().trimmed());
    const QDate end = datetext::parse(b.cmbStkEndDate->currentText().trimmed());
    if (!beginQuery(View, code, periodKind(), begin, end))
        throw std::runtime_error(QStringLiteral("無法查詢股票代號%1自%2至%3的資料,請確認代號與起迄日期!")
                                     .arg(messagetext::quote(code), messagetext::quote(b.cmbStkBgDate->currentText()),
                                          messagetext::quote(b.cmbStkEndDate->currentText()))
                                     .toStdString());
    nameQueriedStock();
    // The reading on the panel is of a day of the chart before, and the new chart
    // is said to be undrawable anew.
    Pl_Indr_Memo->clear();
    scaleFaultSaid_ = false;
    // The first drawing shows one span step with the usual periods; the scroll
    // set-up replaces it at once by the window's own periods over three steps.
    redrawChart(overlayChoice(false));
    ChartLoaded = true;
    SetupScrollBars();
}

OverlayChoice Tfmstk001::overlayChoice(bool windowPeriods) const
{
    OverlayChoice c;
    for (int i = 0; i < 6; ++i) c.Average[i] = Panel1->chkAV[i]->isChecked();
    c.SAR = Panel1->chkSAR->isChecked();
    if (windowPeriods) {
        c.Periods = {Periods.MAV1, Periods.MAV2, Periods.MAV3, Periods.MAV4, Periods.MAV5, Periods.MAV6};
        c.SARPeriod = Periods.SAR;
    }
    return c;
}

void Tfmstk001::redrawChart(const OverlayChoice& overlays)
{
    drawChart(View, fmFnDb->ADOConnection1, fmstk998->chartSlice(), quoteTable(), overlays, Colors);
    // A drawing with fewer bars than the last leaves no selection past its end.
    const int bars = static_cast<int>(View.Bars.size());
    if (SelectedBar >= bars) SelectedBar = std::max(bars - 1, 0);
    drawUpperPane();
    drawLowerPane();
    Panel1->txtDataDay->setText(QString::number(View.BarCount));
    // The shared scheme may have changed since this window last drew.
    colorValueStrip();
    followDayLine();
    paintLayers();
}

void Tfmstk001::followDayLine()
{
    if (!ChartLoaded || View.Bars.empty()) return;
    // Until the user puts the day line on a bar, the readings are those of the
    // chart's last bar; the day line and the selection stay where they are.
    if (!dayLineDate_.isValid()) {
        clearReadings();
        showReading(static_cast<int>(View.Bars.size()) - 1);
        return;
    }
    const int bar = barOnOrAfter(View.Bars, dayLineDate_);
    if (bar < 0) return;
    // A line still over its bar stays where the pointer left it: the middle of the
    // slot is the bar's wick, which the line would hide.
    if (barUnderX(View.Bars, dayLineX()) != bar) {
        // The middle of the bar's slot, where a mouse over it would have put the line.
        const double middle = View.Bars[static_cast<std::size_t>(bar)].X + View.BarWidth / 2;
        shpLine1->move(PaintBox1->x() + static_cast<int>(middle), shpLine1->y());
    }
    clearReadings();
    readOutBar(bar);
}

void Tfmstk001::paintLayers()
{
    for (const auto& layer : layers_) layer->paint();
    refreshPictures();
}

void Tfmstk001::SetupScrollBars()
{
    const ScrollRanges ranges = scrollRangesOf(fmFnDb->ADOConnection1, View);
    ScrollReady = false;
    sBar1->setRange(0, ranges.Units);
    sBar2->setRange(0, ranges.Steps + 1);
    sBar1->setValue(ranges.Units);
    sBar2->setValue(std::min(2, sBar2->maximum()));
    ScrollReady = true;
    sBar2Change();
}

void Tfmstk001::sBar1Change()
{
    if (!QueryDone || !ScrollReady) return;
    View.SpanPosition = sBar2->value();
    setPan(View, sBar1->maximum() - sBar1->value());
    redrawChart(overlayChoice(true));
    sayScaleFault();
}

void Tfmstk001::sBar2Change()
{
    if (!QueryDone || !ScrollReady) return;
    setSpan(View, sBar2->value());
    redrawChart(overlayChoice(true));
    sayScaleFault();
}

void Tfmstk001::sayScaleFault()
{
    // Said once as the chart turns undrawable, not again at each redraw of it.
    const bool faulty = View.ScaleFault != PriceScaleFault::None;
    if (faulty && !scaleFaultSaid_) {
        const QString why = scaleFaultWords(View.ScaleFault);
        messages::warning(QStringLiteral("股票%1圖上期間的%2, 價格刻度無法展開, 無法繪出K線圖!")
                              .arg(messagetext::quote(queriedStock()), why),
                          this);
    }
    scaleFaultSaid_ = faulty;
}

void Tfmstk001::refreshPictures()
{
    for (ChartImage* image : {Image1, PaintBox1, Image2, Image3}) image->update();
}

// ---- Layout and the control board ------------------------------------------

ChartLayout Tfmstk001::computeLayout(const QString& ratioText, bool boardVisible, QSize room) const
{
    ChartLayoutInput in;
    in.sizes = fmstk998->ChartLayoutSizes;
    in.ratioText = ratioText;
    in.boardVisible = boardVisible;
    in.boardWidth = ControlBoard::kBuiltWidth;
    in.boardNeeds = Panel1->neededSize();
    in.sBar2Width = kScrollBarWidth;
    in.sBar1Height = kScrollBarWidth;
    in.room = room;
    in.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    in.panel3 = QRect(Panel3->pos(), QSize(Panel3->width(), kPanel3Height));
    in.stripMinWidth = Panel3->layout()->minimumSize().width();
    in.dateStripMinHeight = View.Image1.lineHeight();
    ChartLayout l = chartLayoutFor(in);
    // The value strip wraps onto more rows where the chart is narrow, which leaves
    // less height for the charts: lay out again until the strip's height holds.
    for (int pass = 0; pass < 3; ++pass) {
        const int stripHeight = std::max(kPanel3Height, Panel3->layout()->heightForWidth(l.panel3.width()));
        if (stripHeight == in.panel3.height()) break;
        in.panel3.setHeight(stripHeight);
        l = chartLayoutFor(in);
    }
    return l;
}

QSize Tfmstk001::layoutRoom() const
{
    // Before it is shown a window has no room of its own yet: the sizes stand as
    // the screen class and the ratio give them.
    if (!isVisible()) return {};
    const int frame = 2 * scroll_->frameWidth();
    return size() - QSize(frame, frame);
}

QSize Tfmstk001::wholeSize() const
{
    // The widest and tallest layout at full size, with the board and without it.
    const QString full = Panel1->cmbSize->itemText(0);
    const QSize withBoard = layoutExtent(computeLayout(full, true, {}), true);
    const QSize withoutBoard = layoutExtent(computeLayout(full, false, {}), false);
    const int frame = 2 * scroll_->frameWidth();
    return withBoard.expandedTo(withoutBoard) + QSize(frame, frame);
}

void Tfmstk001::fitToRoom()
{
    if (layoutRoom() == laidOutRoom_) return;
    const QSize chart = PaintBox1->size();
    LayoutCharts();
    if (PaintBox1->size() != chart)
        sBar2Change();
    else
        showReadingsAgain();  // the charts stand as drawn; the layout only emptied the readings
}

void Tfmstk001::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    fitToRoom();
}

void Tfmstk001::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    fitToRoom();
}

void Tfmstk001::LayoutCharts()
{
    laidOutRoom_ = layoutRoom();
    const ChartLayout l = computeLayout(Panel1->cmbSize->currentText(), !Panel1->isHidden(), laidOutRoom_);
    Panel3->setGeometry(l.panel3);
    Image1->place(l.image1);
    PaintBox1->place(l.paintBox1);
    Image2->place(l.image2);
    Image3->place(l.image3);
    sBar1->setGeometry(l.sBar1);
    sBar2->setGeometry(l.sBar2);
    Panel1->setGeometry(l.panel1);
    shpLine1->setGeometry(shpLine1->x(), l.dayLineTop, 1, l.dayLineHeight);
    for (int i = 0; i < 8; ++i) {
        lbIndex[i]->move(l.labels[i]);
        lbIndex[i]->clear();
        lbIndex[i]->hide();
    }
    // The sheet fills the window's room at least, so that the panels floating over
    // the chart can be kept wholly in sight.
    QSize sheet = layoutExtent(l, !Panel1->isHidden());
    if (laidOutRoom_.isValid()) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const bool wide = sheet.width() > laidOutRoom_.width();
        const bool tall = sheet.height() > laidOutRoom_.height();
        sheet = sheet.expandedTo(laidOutRoom_ - QSize(tall ? bar : 0, wide ? bar : 0));
    }
    sheet_->resize(sheet);
    // A window too small even for the board at the smallest ratio scrolls to the
    // board when the board is called up.
    if (boardWanted_ && !Panel1->isHidden()) scroll_->ensureWidgetVisible(Panel1, 0, 0);
    boardWanted_ = false;
    // Pictures of a new size start blank; a window without a chart shows its
    // empty backgrounds at every size.
    if (!QueryDone) paintEmptyChart();
    arrangeFloatingPanels();
    chartsLaidOut();
}

PanelRoom Tfmstk001::panelRoom() const
{
    PanelRoom room;
    // Before the window shows, its whole sheet counts as in sight.
    room.sight = sheet_->rect();
    if (isVisible())
        room.sight &= QRect(sheet_->mapFrom(scroll_->viewport(), QPoint(0, 0)), scroll_->viewport()->size());
    room.priceChart = PaintBox1->geometry();
    for (const QWidget* w : std::initializer_list<const QWidget*>{Panel3, Image1, Image2, Image3, sBar1, sBar2})
        room.kept.push_back(w->geometry());
    if (!Panel1->isHidden()) room.kept.push_back(Panel1->geometry());
    return room;
}

std::vector<QRect> Tfmstk001::marksOnSheet() const
{
    std::vector<QRect> marks = View.Marks.marks(View.PaintBox1);
    for (QRect& m : marks) m.translate(PaintBox1->pos());
    return marks;
}

void Tfmstk001::addFloatingPanel(QWidget& panel, WhenCramped cramped)
{
    if (panel.parentWidget() != sheet_) panel.setParent(sheet_);
    floatingPanels_.push_back({&panel, {panel.size(), panel.pos(), cramped}});
    // Each time it shows, the panels are set apart again.
    panel.installEventFilter(this);
}

void Tfmstk001::arrangeFloatingPanels()
{
    PanelRoom room = panelRoom();
    std::vector<QWidget*> shown;
    std::vector<PanelToPlace> panels;
    for (const Floating& f : floatingPanels_)
        if (!f.panel->isHidden()) {
            shown.push_back(f.panel);
            panels.push_back(f.built);
        }
    // A panel the user moved stays where he put it until the room or the panels
    // shown change.
    if (room == placedRoom_ && shown == placedPanels_) return;
    placedRoom_ = room;
    placedPanels_ = shown;
    room.marks = marksOnSheet();
    const std::vector<QRect> places = placeFloatingPanels(room, panels);
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->setGeometry(places[i]);
}

void Tfmstk001::keepPanelsOffMarks()
{
    PanelRoom room = panelRoom();
    room.marks = marksOnSheet();
    // Only the panels over a mark move; the others stay where they stand.
    std::vector<QWidget*> moving;
    std::vector<PanelToPlace> panels;
    for (const Floating& f : floatingPanels_) {
        if (f.panel->isHidden()) continue;
        const QRect at = f.panel->geometry();
        if (std::any_of(room.marks.begin(), room.marks.end(), [&](const QRect& m) { return m.intersects(at); })) {
            moving.push_back(f.panel);
            panels.push_back({f.built.built, at.topLeft(), f.built.cramped});
        } else {
            room.kept.push_back(at);
        }
    }
    const std::vector<QRect> places = placeFloatingPanels(room, panels);
    for (std::size_t i = 0; i < moving.size(); ++i) moving[i]->setGeometry(places[i]);
}

std::vector<QRect> Tfmstk001::shownPanels(const QWidget* except) const
{
    std::vector<QRect> shown;
    for (const Floating& f : floatingPanels_)
        if (f.panel != except && f.panel->isVisible()) shown.push_back(f.panel->geometry());
    return shown;
}

void Tfmstk001::RelayoutAndRedraw()
{
    LayoutCharts();
    sBar2Change();
}

void Tfmstk001::RelayoutAndQuery()
{
    LayoutCharts();
    queryFrom(ownQueryPage());
}

void Tfmstk001::cmbSizeClick() { RelayoutAndQuery(); }

void Tfmstk001::cmbScaleLinesClick()
{
    View.ScaleLineCount = Panel1->cmbScaleLines->currentText().trimmed().toInt();
    sBar2Change();
}

void Tfmstk001::chkIndexShowClick()
{
    for (int i = 0; i < 4; ++i) lbIndex[i]->setVisible(Panel1->chkIndexShow->isChecked());
}

void Tfmstk001::Button5Click() { sBar1Change(); }

std::function<void()> Tfmstk001::StockLookupOpener;

void Tfmstk001::Button6Click()
{
    if (StockLookupOpener) StockLookupOpener();
}

void Tfmstk001::Button7Click()
{
    Panel1->hide();
    RelayoutAndRedraw();
}

bool Tfmstk001::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        for (const Floating& f : floatingPanels_)
            if (watched == f.panel) arrangeFloatingPanels();
    if (watched == Panel1->Pl15A && event->type() == QEvent::MouseButtonPress) RelayoutAndRedraw();
    if (event->type() == QEvent::MouseMove && DayLineTracking &&
        (watched == Image1 || watched == Image2 || watched == Image3 ||
         (watched == PaintBox1 && ViewMode == ChartMode::View))) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        ShowBarReadout(p.x(), p.y());
    }
    if (watched == shpLine1 && event->type() == QEvent::MouseButtonPress) shpLine1MouseDown();
    const QEvent::Type type = event->type();
    if (watched == PaintBox1 && type == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        ChartPressX = p.x();
        ChartPressY = p.y();
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        for (ChartImage* image : {Image1, PaintBox1, Image2, Image3}) {
            if (watched != image) continue;
            for (const auto& page : pages_)
                if (page->chartMouseEvent(*image, *static_cast<QMouseEvent*>(event))) break;
        }
    }
    return Form::eventFilter(watched, event);
}

void Tfmstk001::rdsIndicatorClick()
{
    const ReadingChoice& reading = readingChoice(readingKindOfItem(Panel1->rdsIndicator->itemIndex()));
    if (!reading.pane) {
        PlIndr->hide();
        return;
    }
    // The memo holds a reading of the indicator its title names: under another title
    // it starts empty, until the next click on the day line reads the day.
    const QString title = QString::fromUtf8(reading.title);
    if (PlTitle->text() != title) Pl_Indr_Memo->clear();
    PlTitle->setText(title);
    PlIndr->show();
    PlIndr->raise();
    Panel1->cmbImg2->setCurrentIndex(paneListIndex(*reading.pane));
    cmbImg2Click();
}

// ---- Sub-panes, readout and the day-line click ------------------------------

void Tfmstk001::cmbImg2Click()
{
    if (!QueryDone) return;
    drawUpperPane();
    // The readings of the pane's new kind replace those of the old one at once.
    followDayLine();
}

void Tfmstk001::cmbImg3Click()
{
    if (!QueryDone) return;
    drawLowerPane();
    followDayLine();
}

void Tfmstk001::drawUpperPane()
{
    const std::optional<PaneKind> kind = paneKindAt(Panel1->cmbImg2->currentIndex());
    const PaneSource source{quoteTable(), fmstk998->chartSlice(), View.FirstVisibleRow, View.BarWidth, Periods, Colors};
    drawSubPane(SubPane::Upper, kind, source, View.Image2);
    Image2->update();
    const UpperPaneCaptions captions = upperPaneCaptions(kind, Periods);
    if (captions.lbD1) Readout->lbD[0]->setText(*captions.lbD1);
    if (captions.lbD2) Readout->lbD[1]->setText(*captions.lbD2);
    // Moving the reading runs its handler, which picks its own kind and draws again;
    // the second pass finds the reading in place and ends the exchange.
    if (captions.reading && readingKindOfItem(Panel1->rdsIndicator->itemIndex()) != ReadingKind::None)
        Panel1->rdsIndicator->setItemIndex(readingItemOf(*captions.reading));
}

void Tfmstk001::drawLowerPane()
{
    const PaneSource source{quoteTable(), fmstk998->chartSlice(), View.FirstVisibleRow, View.BarWidth, Periods, Colors};
    drawSubPane(SubPane::Lower, paneKindAt(Panel1->cmbImg3->currentIndex()), source, View.Image3);
    Image3->update();
}

void Tfmstk001::ShowBarReadout(int x, int)
{
    if (!ChartLoaded) return;
    ReadoutPanel::hidePaneLabels(lbIndex);
    shpLine1->move(PaintBox1->x() + x, shpLine1->y());
    const int found = barUnderX(View.Bars, x);
    if (found < 0) return;  // no bar under the pointer: the selection stays
    dayLineDate_ = datetext::parse(View.Bars[static_cast<std::size_t>(found)].Date);
    clearReadings();
    readOutBar(found);
}

void Tfmstk001::showReadout(int x, int y)
{
    ShowBarReadout(x, y);
    // A redraw puts the readout back under the last press; where no bar lies there
    // (no press yet) the selection stays, and so do the readings it just drew.
    if (barUnderX(View.Bars, x) < 0) showReadingsAgain();
}

void Tfmstk001::readOutBar(int found)
{
    SelectedBar = found;
    showReading(found);
}

void Tfmstk001::showReading(int found)
{
    // Another chart may have loaded its rows since this one drew: nothing is read
    // until this window draws again (its activation reloads its rows).
    if (!holdsQuoteRows(View, quoteTable())) return;
    const StkData::tStkData& bar = View.Bars[static_cast<std::size_t>(found)];
    ReadoutChoice choice;
    choice.stockItem = queriedStock();
    for (int i = 0; i < 6; ++i) choice.averages[i] = Panel1->chkAV[i]->isChecked();
    choice.sar = Panel1->chkSAR->isChecked();
    choice.upperKind = paneKindAt(Panel1->cmbImg2->currentIndex());
    choice.lowerKind = paneKindAt(Panel1->cmbImg3->currentIndex());
    choice.indexShow = Panel1->chkIndexShow->isChecked();
    const std::optional<BarReadout> readout = readBar(bar, quoteTable(), choice, Periods, Colors);
    if (!readout) return;
    shownReadout_ = readout;
    showReadingsAgain();
    highlightQuoteRow(quoteTable().grid(), bar.Row);
    if (fmstk002 && fmstk002->vaSpread1)
        fmstk002->vaSpread1->scrollTo(fmstk002->vaSpread1->model()->index(bar.Row - 1, 0),
                                      QAbstractItemView::PositionAtTop);
}

void Tfmstk001::clearReadings()
{
    ReadoutPanel::hidePaneLabels(lbIndex);
    shownReadout_.reset();
}

void Tfmstk001::showReadingsAgain()
{
    if (!shownReadout_) return;
    Readout->show(*shownReadout_, lbIndex,
                  {Image2->geometry(), Image3->geometry(), fmstk998->ChartColors.PaneBack, shownPanels()});
}

void Tfmstk001::shpLine1MouseDown()
{
    // Nothing to analyse without bars or with a selection outside them.
    if (SelectedBar < 0 || SelectedBar >= static_cast<int>(View.Bars.size())) return;
    const StkData::tStkData bar = View.Bars[static_cast<std::size_t>(SelectedBar)];
    using Stage = BoardPage::DayLineStage;
    for (const auto& page : pages_) page->dayLineClicked(bar, Stage::BeforeReading);
    showIndicatorReading(bar);
    for (const auto& page : pages_) page->dayLineClicked(bar, Stage::AfterReading);
}

void Tfmstk001::showIndicatorReading(const StkData::tStkData& bar)
{
    if (ViewMode != ChartMode::View || !PlIndr->isVisible() || !holdsQuoteRows(View, quoteTable())) return;
    // The reading computes the columns it reads with this window's periods, whatever
    // the panes show: a day before the indicator's first value reads so in words.
    if (readDay(*fmstk003, readingKindOfItem(Panel1->rdsIndicator->itemIndex()), bar.Row, BSZones, Periods))
        Pl_Indr_Memo->setPlainText(fmstk003->memoText());
}
