/*
 * Shows, under a title strip, the CDP levels that fillCDPTable computes from the shared quote
 * table, for the stock that the active analysis window serves. followStock records that stock and
 * renames the window. CalcCDPTable runs from the button or from followStock and fills the grid
 * only while the quote table holds the served stock's bars; otherwise it empties the grid. The
 * shared open flag counts the window as in use from its first computation until it closes.
 */
#include "indicators/tfmstk008.h"

#include "indicators/cdp_table.h"
#include "indicators/quote_table.h"
#include "indicators/stock_caption.h"
#include "platform/grid_view.h"
#include "state/open_flags.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

Tfmstk008* fmstk008 = nullptr;

namespace {
const QString kCaption = QStringLiteral("近12日超短線CDP");
constexpr int kDesignedWidth = 550;
constexpr int kGridMargins = 13;  // the grid stands 3 pixels in from the left, 10 from the right
}  // namespace

Tfmstk008::Tfmstk008(QWidget* parent) : Form(parent), grid(7, 0)
{
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(550, 305);

    txtTitle = new QLabel(kCaption, this);
    txtTitle->setGeometry(0, 0, 550, 26);
    txtTitle->setAlignment(Qt::AlignCenter);
    txtTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtTitle->setStyleSheet(QStringLiteral("background: blue; color: white; font-weight: bold;"
                                           " font-size: 19px; font-family: '標楷體';"));

    setCDPHeadings(grid);
    vaSpread1 = new SpreadView(&grid, this);
    vaSpread1->setGeometry(3, 28, 537, 218);
    // Room for the seven levels side by side.
    grid.setColWidth(0, 10);
    for (int col = 1; col <= 7; ++col) grid.setColWidth(col, 7);
    vaSpread1->applyColumnWidths();
    Button1 = new QPushButton(QStringLiteral("計算"), this);
    Button1->setGeometry(208, 250, 75, 25);
    Button2 = new QPushButton(QStringLiteral("關閉"), this);
    Button2->setGeometry(304, 250, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &Tfmstk008::CalcCDPTable);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    fitToTable();
}

void Tfmstk008::CalcCDPTable()
{
    // The window has no activation handling: computing is what marks it open.
    *sharedOpenFlag(&tToolWindowOpenFlag::fmstk008) = true;
    const QString& held = quoteTable().code();
    // The quote table may still hold the bars of a window no longer served.
    if (served_ && (served_->isEmpty() || *served_ != held)) {
        emptyTable();
        return;
    }
    fillCDPTable(quoteTable(), grid);
    tableCode_ = held;
    // With a served stock, followStock has already named the title; otherwise the title names the
    // held stock.
    if (!served_) nameStock(held);
    fitToTable();
}

void Tfmstk008::followStock(const QString& code)
{
    served_ = code;
    nameStock(code);
    // While in use, the table is recomputed, and CalcCDPTable itself empties it on a mismatch;
    // when not in use, only a table of another stock is cleared, and one already holding this code
    // stays.
    if (*sharedOpenFlag(&tToolWindowOpenFlag::fmstk008))
        CalcCDPTable();
    else if (tableCode_ != code)
        emptyTable();
}

void Tfmstk008::emptyTable()
{
    // Clearing tableCode_ means no stock counts as shown until the next computation.
    grid.setMaxRows(0);
    tableCode_.clear();
}

void Tfmstk008::nameStock(const QString& code)
{
    setWindowTitle(captionNamingStock(kCaption, code));
    txtTitle->setText(windowTitle());
}

void Tfmstk008::fitToTable()
{
    vaSpread1->fitColumns();
    // The width the grid needs is both frame edges, the row header and a vertical scroll bar, plus
    // every column's width.
    int needed = 2 * vaSpread1->frameWidth() + vaSpread1->verticalHeader()->width() +
                 vaSpread1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid.maxCols(); ++c) needed += vaSpread1->columnWidth(c);
    setMinimumWidth(std::max(kDesignedWidth, needed + kGridMargins));
}

void Tfmstk008::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The title, the grid and the buttons follow the window's width.
    txtTitle->resize(width(), txtTitle->height());
    vaSpread1->resize(width() - kGridMargins, vaSpread1->height());
    // The buttons stay centred: half of the width beyond the designed 550 shifts them right, so at
    // 650 pixels wide both buttons move 50 pixels.
    const int shift = (width() - kDesignedWidth) / 2;
    Button1->move(208 + shift, Button1->y());
    Button2->move(304 + shift, Button2->y());
}

void Tfmstk008::FormClose() { *sharedOpenFlag(&tToolWindowOpenFlag::fmstk008) = false; }
