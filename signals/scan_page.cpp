/*
 * Builds the scan window's page and runs the category scan from it. The constructor lays out the
 * lent category and period lists, the span scroll bar with its day text, the indicator boxes and
 * the button, and then wires the scroll bar and the button to their handlers. Button1Click checks
 * the chosen category and its stocks and gathers the host's shared workspace. It then gives
 * scanCategory two hooks that write result-grid rows through addRow and count points. When the
 * scan ends, it sets the caption and status or shows an error according to how the scan ended.
 */
#include "signals/scan_page.h"

#include "chart/chart_host.h"
#include "chart/stock_lists.h"
#include "indicators/quote_table.h"
#include "platform/messages.h"
#include "platform/text_grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A scroll value of 1 to 20 times this gives spans of 30 to 600 days; a value of 3, for example,
// sets 90.
constexpr int kSpanUnit = 30;  // days per step of the scroll bar

// The stored rows the scan skipped as no day, by stock: the first few stocks by
// code, the rest counted, so that the note fits the status strip.
QString skippedNote(const std::vector<SkippedRows>& skipped)
{
    // When no stock had skipped rows, nothing is added to the status text.
    if (skipped.empty()) return {};
    constexpr std::size_t kNamed = 5;
    int rows = 0;
    QStringList named;
    for (const SkippedRows& s : skipped) {
        rows += s.Rows;
        // Rows are summed over every stock, but only the first five stocks in scan order are
        // named.
        if (named.size() < static_cast<qsizetype>(kNamed))
            named << QStringLiteral("%1 %2筆").arg(stocklists::codeOf(s.Item)).arg(s.Rows);
    }
    QString note = QStringLiteral("略過無法讀取的日資料 %1 筆:%2").arg(rows).arg(named.join(QStringLiteral("、")));
    // With more than five stocks the stock count is appended: seven stocks name five and add a
    // count of 7.
    if (skipped.size() > kNamed) note += QStringLiteral(" 等 %1 檔").arg(skipped.size());
    return note;
}

// A place in the page's column for a list the window lends.
QWidget* slot(QWidget* parent)
{
    // A zero-margin column for the host to fill with a lent list, so the list lines up with the
    // page's other widgets.
    auto* place = new QWidget(parent);
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    return place;
}

QCheckBox* tickedBox(const char* name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    // Every box starts ticked, as do the fields of IndicatorChoice.
    box->setChecked(true);
    return box;
}

}  // namespace

ScanPage::ScanPage(ChartHost& host, QWidget& panel) : host_(host)
{
    // Widgets are appended to the panel's existing layout, so the order of the addWidget calls is
    // the page's order from top to bottom.
    auto* column = panel.layout();
    // The category list and the period are the query page's own lists, lent here.
    QWidget* categorySlot = slot(&panel);
    QWidget* periodSlot = slot(&panel);
    column->addWidget(categorySlot);
    column->addWidget(new QLabel(QStringLiteral("掃瞄天數"), &panel));
    ScrollBar1 = new QScrollBar(Qt::Horizontal, &panel);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(1, 20);
    ScrollBar1->setPageStep(1);
    // Setting the value runs no handler, because the connection is made only at the end of the
    // constructor. The host's span is therefore not overwritten, and the text shows the span the
    // host already has.
    ScrollBar1->setValue(1);
    column->addWidget(ScrollBar1);
    txtDataDay1 = new QLineEdit(QString::number(host_.view().DaySpanStep), &panel);
    txtDataDay1->setObjectName(QStringLiteral("txtDataDay1"));
    txtDataDay1->setReadOnly(true);
    txtDataDay1->setStyleSheet(QStringLiteral("color: red;"));
    column->addWidget(txtDataDay1);
    column->addWidget(periodSlot);
    host_.lendQueryLists(*categorySlot, *periodSlot);

    GroupBox1 = new QGroupBox(QStringLiteral("是否加入分析"), &panel);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* boxes = new QVBoxLayout(GroupBox1);
    boxes->setContentsMargins(4, 2, 4, 2);
    boxes->setSpacing(1);
    chkKType = tickedBox("chkKType", QStringLiteral("K線型態"), GroupBox1);
    chkRSI = tickedBox("chkRSI", QStringLiteral("RSI"), GroupBox1);
    chkKD = tickedBox("chkKD", QStringLiteral("KD"), GroupBox1);
    chkBias = tickedBox("chkBias", QStringLiteral("乖離率"), GroupBox1);
    chkMTM = tickedBox("chkMTM", QStringLiteral("MTM"), GroupBox1);
    chkMACD = tickedBox("chkMACD", QStringLiteral("MACD"), GroupBox1);
    chkWR = tickedBox("chkWR", QStringLiteral("威廉指標"), GroupBox1);
    for (QCheckBox* box : {chkKType, chkRSI, chkKD, chkBias, chkMTM, chkMACD, chkWR}) boxes->addWidget(box);
    column->addWidget(GroupBox1);
    Button1 = new QPushButton(QStringLiteral("確定"), &panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    column->addWidget(Button1);

    QObject::connect(ScrollBar1, &QScrollBar::valueChanged, ScrollBar1, [this] { ScrollBar1Change(); });
    QObject::connect(Button1, &QPushButton::clicked, Button1, [this] { Button1Click(); });
}

ScanChoice ScanPage::choice() const
{
    ScanChoice c;
    c.Kind = host_.periodKind();
    c.DaySpanStep = host_.view().DaySpanStep;
    // The braces follow the field order of IndicatorChoice (RSI, KD, MACD, MTM, Bias, WR), not the
    // order of the boxes on screen.
    c.Indicators = {chkRSI->isChecked(), chkKD->isChecked(),   chkMACD->isChecked(),
                    chkMTM->isChecked(), chkBias->isChecked(), chkWR->isChecked()};
    // Unticking K線型態 turns off the candle-pattern confirmation of reasons.
    c.WithPatterns = chkKType->isChecked();
    return c;
}

void ScanPage::ScrollBar1Change()
{
    // The host keeps the span, and the text is read back from it rather than computed here.
    host_.setDaySpanStep(ScrollBar1->value() * kSpanUnit);
    txtDataDay1->setText(QString::number(host_.view().DaySpanStep));
}

void ScanPage::addRow(const QString& stock, const QString& date, const QString& text)
{
    TextGrid* grid = host_.resultGrid();
    if (!grid) return;
    // The grid grows one row at a time, resized to the new count before its three cells are
    // written. Without a result grid, no row is counted.
    ++ScanGridRow;
    grid->setMaxRows(ScanGridRow);
    grid->setCell(1, ScanGridRow, stock);
    grid->setCell(2, ScanGridRow, date);
    grid->setCell(3, ScanGridRow, text);
}

void ScanPage::Button1Click()
{
    // The grid and the counter are cleared before any check, so a refused scan also leaves an
    // empty result.
    ScanGridRow = 0;
    if (TextGrid* grid = host_.resultGrid()) grid->setMaxRows(0);
    QWidget* window = &host_.windowWidget();
    const std::optional<QString> category = host_.chosenCategory();
    if (!category) {
        messages::show(QStringLiteral("請先選擇欲掃描的類股!"), window);
        return;
    }
    const QStringList items = host_.stockItems();
    if (items.isEmpty()) {
        messages::show(QStringLiteral("類股「%1」沒有任何股票,無從掃描!").arg(category->trimmed()), window);
        return;
    }

    // The workspace refers to the host's shared worksheet, signal grid and zone records, so after
    // the scan they hold its last stock with bars.
    const SignalSlice records = host_.signalSlice();
    ScanWorkspace work{host_.database(),   host_.quoteTable(),  host_.view().Owner,
                       records.SignalGrid, records.BuySellZone, host_.periods()};
    ScanHooks hooks;
    // Each stock gets a row with only its item in column 1, before the rows of its points.
    hooks.stockStarted = [this](const QString& item) {
        addRow(item, {}, {});
        host_.showStatus(QStringLiteral("正在掃描") + item);
    };
    int points = 0;
    // points is captured by reference and read after scanCategory returns, to tell a finished scan
    // that found nothing from one that found points.
    hooks.stockScanned = [this, &points](const QString&, const StockScan& scan) {
        for (const BSPoint& point : scan.Points) addRow({}, point.Date, point.Text);
        points += static_cast<int>(scan.Points.size());
    };
    const ScanOutcome outcome = scanCategory(work, items, choice(), hooks);
    // The window menu tells the scan windows apart by the category each scanned. The
    // status no longer names a stock as being scanned once the scan has ended.
    const auto ended = [&](const QString& status) {
        host_.showCaption(category->simplified());
        host_.showStatus(status);
    };
    switch (outcome.End) {
    // These two ends return before ended, so the caption and status keep what they showed and no
    // zone warning is shown.
    case ScanEnd::NoIndicator: messages::show(QStringLiteral("請至少選擇一技術指標!"), window); return;
    case ScanEnd::NoZoneTable: messages::error(outcome.Error + QStringLiteral("無法掃描!"), window); return;
    case ScanEnd::Failed:
        ended(QStringLiteral("掃描中止!%1 的資料無法讀取。").arg(outcome.FailedItem));
        messages::error(QStringLiteral("%1 的資料無法讀取,掃描中止!\n%2").arg(outcome.FailedItem, outcome.Error),
                        window);
        break;
    case ScanEnd::ReadNotEnded:
        ended(QStringLiteral("掃描未完成!資料庫無法結束這次的讀取,請再掃描一次。"));
        messages::error(
            QStringLiteral("每檔股票都已掃描,但資料庫無法結束這次的讀取,請再掃描一次!\n%1").arg(outcome.Error), window);
        break;
    case ScanEnd::Finished:
        // "None" is told from a scan that did not run.
        ended((points == 0 ? QStringLiteral("掃描完成!未發現買賣點。") : QStringLiteral("掃描完成!")) +
              skippedNote(outcome.Skipped));
        break;
    }
    // Refused zone rows are reported after a finished, failed or unended scan alike.
    if (!outcome.ZoneProblem.isEmpty()) messages::warning(outcome.ZoneProblem, window);
}

void attachScanPage()
{
    // The page is registered for the scan window only, with the panel height declared beside the
    // class.
    BoardPageRegistration page;
    page.order = 80;
    page.pageName = QStringLiteral("tbScan");
    page.panelName = QStringLiteral("PlBS");
    page.caption = QStringLiteral("買賣點");
    page.dropCaption = QStringLiteral("買賣點");
    page.panelHeight = kScanPanelHeight;
    page.windows = static_cast<int>(BoardWindow::Scan);
    page.create = makeBoardPage<ScanPage>;
    registerBoardPage(std::move(page));
}
