#include "chart/tfmstk168.h"

#include "chart/control_board.h"
#include "chart/stock_lists.h"
#include "platform/flow_layout.h"
#include "platform/grid_view.h"
#include "state/tfm098.h"
#include "state/tfmstk998.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

Tfmstk168* fmstk168 = nullptr;

namespace {

// The panel of the page that the scan window's board shows.
const QString kScanPanel = QStringLiteral("PlBS");

}  // namespace

Tfmstk168::Tfmstk168(QWidget* parent) : Tfmstk001(QStringLiteral("fmstk168"), BoardWindow::Scan, parent)
{
    resize(785, 524);
    for (QWidget* chart : std::initializer_list<QWidget*>{PaintBox1, Image1, Image2, Image3, sBar1}) chart->hide();

    ScanGrid.setMaxCols(3);
    const char* headings[] = {"股票名稱", "日期", "買賣訊息"};
    const int widths[] = {16, 14, 60};
    for (int c = 1; c <= 3; ++c) {
        ScanGrid.setCell(c, 0, QString::fromUtf8(headings[c - 1]));
        ScanGrid.setColWidth(c, widths[c - 1]);
    }
    vaSpread1 = new SpreadView(&ScanGrid, PaintBox1->parentWidget());
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->verticalHeader()->hide();
    // The rows show their own colours: a chosen stock row is painted aqua.
    vaSpread1->setSelectionMode(QAbstractItemView::NoSelection);
    vaSpread1->applyColumnWidths();
    // Every column as wide as its longest text, so that names and reasons read
    // whole; "買賣訊息" takes the room the grid has left.
    vaSpread1->keepColumnsFitted(SpreadView::ColumnRoom::Last);
    // After the grid's own handler, which makes the clicked cell the active one.
    connect(vaSpread1, &QAbstractItemView::clicked, this, [this] { vaSpread1_Click(); });
    connect(vaSpread1, &QAbstractItemView::doubleClicked, this, [this] { vaSpread1DblClick(); });

    // The strip shows the scan's status alone: no bar is ever read out here.
    for (QWidget* readout : Panel3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) readout->hide();
    StaticText1 = new QLabel(Panel3);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    static_cast<FlowLayout*>(Panel3->layout())->insertWidget(0, StaticText1);

    // The board shows the scan page alone: the other pages stay hidden for good.
    for (const ControlBoard::Frame& frame : Panel1->frames())
        Panel1->PageControl2->setTabVisible(Panel1->PageControl2->indexOf(frame.page),
                                            frame.registration.panelName == kScanPanel);
    if (QWidget* scanPage = Panel1->page(kScanPanel)) Panel1->showPage(scanPage);
    if (auto* tabs = Panel1->findChild<QWidget*>(QStringLiteral("PageTabs"))) tabs->hide();
    chartsLaidOut();
    fmstk168 = this;
}

Tfmstk168::~Tfmstk168()
{
    if (fmstk168 == this) fmstk168 = nullptr;
}

void Tfmstk168::sBar2Change()
{
    if (chartLoaded()) paintLayers();
}

void Tfmstk168::showPage(QWidget& panel)
{
    if (&panel == Panel1->panel(kScanPanel)) Tfmstk001::showPage(panel);
}

void Tfmstk168::showStatus(const QString& text)
{
    StaticText1->setText(text);
    // The grid is painted with the status: its columns take the rows written so far.
    vaSpread1->fitWaitingColumns();
    StaticText1->repaint();
}

void Tfmstk168::FormActivate()
{
    // No stock hand-off here: the mailbox first, then the empty chart. The scan
    // span stays as the scan page's scroll bar left it.
    ApplyMainCommand();
    if (!hasRunQuery()) paintEmptyChart();
    serveStockTables();
}

void Tfmstk168::chartsLaidOut()
{
    // Built after the base window lays itself out for the first time.
    if (!vaSpread1) return;
    const QRect chart = PaintBox1->geometry();
    vaSpread1->setGeometry(chart.x(), chart.y(), chart.width(), chart.height() + Image2->height() + Image3->height());
}

void Tfmstk168::vaSpread1_Click()
{
    if (!ScanGrid.cell(1, ScanGrid.activeRow()).isEmpty()) Tfm098::HighlightGridRow(ScanGrid);
}

void Tfmstk168::vaSpread1DblClick()
{
    const QString item = ScanGrid.cell(1, ScanGrid.activeRow());
    // The whole code, which the receiving window matches whole; empty for a signal row.
    fmstk998->PresetStockCode = stocklists::codeOf(item);
    if (item.isEmpty()) return;
    fmstk998->PresetCategoryCode = Panel1->cmbStkType->currentText().left(2);
    fmstk998->PresetStockFlag = true;
    auto* analysis = new Tfmstk001;
    if (ChildWindowOpener) {
        ChildWindowOpener(analysis, analysis->size());
    } else {
        analysis->show();
    }
}
