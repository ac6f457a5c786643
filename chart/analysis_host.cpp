/*
 * Answers the analysis window's pages and layers: chart geometry, the chosen category and the
 * security list from the control board, the database and quote table, and the state slices held by
 * `fmstk998`. It also carries out their requests to repaint, change the cursor, show the day line,
 * and show or hide panels and pages.
 */
#include "chart/tfmstk001.h"

#include "chart/control_board.h"
#include "chart/panel_docking.h"
#include "indicators/quote_table.h"
#include "platform/controls.h"
#include "state/tfmstk998.h"
#include "store/fm_fn_db.h"

#include <QComboBox>
#include <QLayout>

// The analysis window as the host of its pages and layers.

QRect Tfmstk001::priceChartRect() const { return PaintBox1->geometry(); }

// The day line's x relative to the price chart, not to the window.
int Tfmstk001::dayLineX() const { return shpLine1->x() - PaintBox1->x(); }

std::optional<QString> Tfmstk001::chosenCategory() const
{
    // No chosen category is std::nullopt, which is kept distinct from a chosen item with empty
    // text.
    if (Panel1->cmbStkType->currentIndex() < 0) return std::nullopt;
    return Panel1->cmbStkType->currentText();
}

QStringList Tfmstk001::stockItems() const
{
    const QComboBox& stocks = *Panel1->cmbStk;
    QStringList items;
    for (int i = 0; i < stocks.count(); ++i) items << stocks.itemText(i);
    return items;
}

Database& Tfmstk001::database() { return fmFnDb->ADOConnection1; }

QuoteTable& Tfmstk001::quoteTable() { return ::quoteTable(); }

ChartSlice Tfmstk001::chartSlice() { return fmstk998->chartSlice(); }

UserPatternSlice Tfmstk001::userPatternSlice() { return fmstk998->userPatternSlice(); }

SignalSlice Tfmstk001::signalSlice() { return fmstk998->signalSlice(); }

std::array<double, 4>& Tfmstk001::waveMarkState() { return fmstk998->WaveMarkState; }

void Tfmstk001::refreshChart()
{
    PaintBox1->update();
    // Each page is told after the repaint is requested, then the panels are moved off the marks.
    for (const auto& page : pages_) page->chartRefreshed();
    keepPanelsOffMarks();
}

void Tfmstk001::setChartCursor(const QCursor& cursor) { PaintBox1->setCursor(cursor); }

void Tfmstk001::showDayLine(bool shown)
{
    shpLine1->setVisible(shown);
    // The tracking flag follows the line's visibility.
    DayLineTracking = shown;
}

void Tfmstk001::showPanel(QWidget& panel) { Docking->showPanel(&panel); }

void Tfmstk001::showPage(QWidget& panel)
{
    // A floating panel has left its page: the board still knows the panel's page.
    Panel1->showPage(Panel1->pageOf(&panel));
}

void Tfmstk001::hidePage(QWidget& panel)
{
    panel.hide();
    // Hides both the panel and its tab on the board.
    Panel1->setPageTabVisible(Panel1->pageOf(&panel), false);
}

void Tfmstk001::lendQueryLists(QWidget& categorySlot, QWidget& periodSlot)
{
    // addWidget reparents the board's category list and period choice into the slots' layouts,
    // taking them off the board.
    categorySlot.layout()->addWidget(Panel1->cmbStkType);
    periodSlot.layout()->addWidget(Panel1->rdsDataType);
}
