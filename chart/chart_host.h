#pragma once

#include "chart/chart_mode.h"
#include "chart/chart_view.h"
#include "chart/floating_panels.h"
#include "state/chart_records.h"
#include "state/pattern_records.h"
#include "state/signal_records.h"
#include "store/period_kind.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class BoardPage;
class Database;
class QCursor;
class QuoteTable;
class QWidget;
class TextGrid;
struct IndicatorPeriods;
struct SeriesColors;

// The point size of the marks' texts until the user chooses another.
inline constexpr int kDefaultMarkFontSize = 9;

// What a board page and a chart layer see of the window they belong to, and what
// they may ask of it. The analysis and scan windows implement it; a page or layer
// knows its window, and what the window shares with the program's other windows,
// only through it, so that it can be built and tested against a host of its own.
//
// The reads are cheap and meant to be called once per step, not once per bar:
// take `view().Bars` once and walk it.
class ChartHost : public ChartModeOwner {
public:
    // ---- What the window shows ----------------------------------------------

    // The chart as last drawn: the query, the visible range and its bars, their
    // first quote-table row, the bar step, the span steps and the price-scale margin.
    virtual const ChartView& view() const = 0;
    // The price chart's picture and where its candles and marks stand: the pages
    // and layers draw their marks there, then ask for `refreshChart`.
    virtual Canvas& priceChart() = 0;
    virtual MarkSpace& marks() = 0;
    // The price chart's place among the window's pictures, on the chart sheet.
    virtual QRect priceChartRect() const = 0;
    // The bar the day line selected, an index into `view().Bars`.
    virtual int selectedBar() const = 0;
    // The day line's place, in the price chart's coordinates.
    virtual int dayLineX() const = 0;
    // Where the last press on the price chart was, in its coordinates, in any mode.
    virtual QPoint lastChartPress() const = 0;
    virtual const IndicatorPeriods& periods() const = 0;
    virtual const SeriesColors& colors() const = 0;
    // The point size every mark's text is drawn with.
    virtual int markFontSize() const = 0;
    // The period chosen on the query page.
    virtual PeriodKind periodKind() const = 0;
    // The category chosen on the query page (none when nothing is chosen) and the
    // items of its stock list.
    virtual std::optional<QString> chosenCategory() const = 0;
    virtual QStringList stockItems() const = 0;

    // The window's interaction mode and the clicks taken in it (ChartModeOwner):
    // the pages that drive the price chart's mouse share both.

    // The window itself: the parent of its message boxes, with its name and cursor.
    virtual QWidget& windowWidget() = 0;
    // A panel a page made to float over the chart: it goes onto the sheet the
    // pictures stand on and, whenever it shows, is set apart from the other floating
    // panels by the window's one placement rule, at most at the size it has now and
    // as near as it can to where it stands now; `cramped` says what it gives up
    // where the free ground is too small for it.
    virtual void addFloatingPanel(QWidget& panel, WhenCramped cramped) = 0;

    // The window's pages, in tab order, and the first of a type: a layer reaches
    // its own page this way.
    virtual const std::vector<std::unique_ptr<BoardPage>>& boardPages() const = 0;
    template <class Page>
    Page* boardPage() const
    {
        for (const auto& p : boardPages())
            if (auto* page = dynamic_cast<Page*>(p.get())) return page;
        return nullptr;
    }

    // ---- What the window shares with the program's other windows ------------

    // The program's database.
    virtual Database& database() = 0;
    // The worksheet every analysis computes into; it holds this window's bars right
    // after the window's own redraw.
    virtual QuoteTable& quoteTable() = 0;
    // The geometry and colours every drawing routine draws with, and the price
    // range of the last candles drawn.
    virtual ChartSlice chartSlice() = 0;
    // The user's patterns and what a match of them leaves for the pattern editor.
    virtual UserPatternSlice userPatternSlice() = 0;
    // The signal table of the buy and sell analyses and its zone limits.
    virtual SignalSlice signalSlice() = 0;
    // The clicked points a wave analysis carries from one click to the next.
    virtual std::array<double, 4>& waveMarkState() = 0;

    // ---- Requests -----------------------------------------------------------

    // The full redraw of the current range, the layers painted over it.
    virtual void redraw() = 0;
    // What a page asks of the window's `ApplyMainCommand`: the codes waiting in the
    // command mailbox taken, then the window laid out and drawn again.
    virtual void redrawThroughMailbox() = 0;
    // The price chart's picture shown again after marks were drawn on it, and
    // the panels floating over the chart set off the marks.
    virtual void refreshChart() = 0;
    // The day line moved to x of the price chart, the bar under it selected and read out.
    virtual void showReadout(int x, int y) = 0;
    // A bar selected without moving the day line, as an analysis that walked the
    // bars leaves it on the last one.
    virtual void selectBar(int bar) = 0;
    virtual void setChartCursor(const QCursor& cursor) = 0;
    // The day line shown and following the mouse, or hidden and still.
    virtual void showDayLine(bool shown) = 0;
    // A page's panel shown where it stands, on the board or floating.
    virtual void showPanel(QWidget& panel) = 0;
    // The page of a panel brought forward, its tab shown.
    virtual void showPage(QWidget& panel) = 0;
    // The panel hidden and its page's tab with it.
    virtual void hidePage(QWidget& panel) = 0;
    // The point size of every mark's text from now on.
    virtual void setMarkFontSize(int size) = 0;
    // The widening of the price scale the next drawing uses, 0 to 1.
    virtual void setPriceScaleMargin(double margin) = 0;
    // Calendar days of one step of the daily span.
    virtual void setDaySpanStep(int days) = 0;
    // The query page's category list and period choice shown in two places a
    // page left for them, each holding a layout.
    virtual void lendQueryLists(QWidget& categorySlot, QWidget& periodSlot) = 0;
    // The window's caption told what it shows, as the window menu lists it.
    virtual void showCaption(const QString& shown) = 0;
    // The scan window's result grid and its status strip; the analysis window has
    // neither (no grid, and the status goes nowhere).
    virtual TextGrid* resultGrid() = 0;
    virtual void showStatus(const QString& text) = 0;
};
