#pragma once

#include "indicators/buy_sell_zones.h"

#include "chart/bar_readout.h"
#include "chart/board_page.h"
#include "chart/chart_host.h"
#include "chart/chart_image.h"
#include "chart/chart_layout.h"
#include "chart/chart_view.h"
#include "chart/color_scheme.h"
#include "chart/control_board.h"
#include "chart/floating_panels.h"
#include "chart/price_overlays.h"
#include "chart/query_lists.h"
#include "chart/stock_lists.h"
#include "indicators/indicator_periods.h"
#include "store/stored_lists_form.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PanelDocking;
class QFrame;
class QLabel;
class QScrollArea;
class QScrollBar;
class QTextEdit;
class QSize;
class ReadoutPanel;

// "分析主畫面": one stock's candlestick chart, chosen on the query page of its
// control board, panned and widened with two scroll bars, and driven by the main
// menu's codes through the command mailbox. Several may be open at once. It hosts
// the subsystems' pages and layers (chart_host.h).
class Tfmstk001 : public StoredListsForm, public ChartHost {
    Q_OBJECT
public:
    explicit Tfmstk001(QWidget* parent = nullptr);
    ~Tfmstk001() override;

    bool handlesActivation() const override { return true; }

    // Opens the stock-code lookup exactly as the main menu does; the frame sets it,
    // since the lookup window belongs to the shell that holds this window.
    static std::function<void()> StockLookupOpener;
    // Opens a child window of the frame at a size; the frame sets it. Without a
    // frame the window shows on its own.
    static std::function<void(Form* window, QSize size)> ChildWindowOpener;

    // The chart: the stock and period of the last query, its range, its bars and
    // its pictures.
    ChartView View;

    ControlBoard* Panel1;
    // Drags the board's page panels off into floating windows and back.
    PanelDocking* Docking;
    QFrame* Panel3;
    ChartImage* Image1;
    ChartImage* PaintBox1;
    ChartImage* Image2;
    ChartImage* Image3;
    QScrollBar* sBar1;
    QScrollBar* sBar2;
    QFrame* shpLine1;
    std::array<QLabel*, 8> lbIndex{};
    QWidget* PlIndr;
    QLabel* PlTitle;
    QTextEdit* Pl_Indr_Memo;
    // The value strip above the chart and the information panel the readout writes.
    std::unique_ptr<ReadoutPanel> Readout;

    // Runs the codes the main window left in the command mailbox.
    void ApplyMainCommand();
    void LayoutCharts();
    void RelayoutAndRedraw();
    void RelayoutAndQuery();
    // The window size that holds the charts, the value strip and the board whole
    // at full size, with the board and without it.
    QSize wholeSize() const;

    void FillCategoryList();
    void FillStockList(stocklists::StockListType listType);
    void FillDateLists(const QString& stockItem);
    void cmbStkTypeClick();
    void cmbStkClick();
    // "查詢": the query asked from this window's own page.
    void Button4Click();
    // The four texts of a query page: category, stock, begin and end date.
    struct QueryPageTexts {
        QString category, stock, begin, end;
    };
    // A query asked from a query page, this window's own or the range picker's
    // copy of it. The chart is always that of this window's own stock, period and
    // dates, so both pages must be complete (nothing happens otherwise) and
    // neither may begin after it ends (a warning, and no query). Then the day line
    // follows the mouse again, the price scale steps in, the pages start afresh,
    // the chart is drawn and the caption names the stock.
    void queryFrom(const QueryPageTexts& asked);
    // A query has run since the window was created or last closed.
    bool hasRunQuery() const { return QueryDone; }
    // A query has drawn its first chart, so that the day line reads its bars.
    bool chartLoaded() const { return ChartLoaded; }
    // The name of the stock of the last query, as its list gave it; empty for a
    // code typed without its list item.
    const QString& queriedName() const { return QueriedName; }
    // Mouse moves over the charts move the day line and the readout.
    bool dayLineTracking() const { return DayLineTracking; }
    void SetupScrollBars();
    void sBar1Change();
    // The full redraw of the current range.
    virtual void sBar2Change();
    void EnlargeChart();

    void cmbSizeClick();
    void cmbScaleLinesClick();
    void chkIndexShowClick();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void rdsIndicatorClick();

    // The two indicator sub-panes, drawn from this window's quote-table rows.
    void cmbImg2Click();
    void cmbImg3Click();
    // Opens a stock as the user does on the query page: the category list's item
    // `categoryItem` and its stocks, the stock of the whole code and its dates, the
    // end date `lastDay` when it is valid (a day not stored joins the end-date list
    // in date order), then "查詢". False, nothing queried, when the category does
    // not list the stock.
    bool openStock(int categoryItem, const QString& code, const QDate& lastDay = QDate());
    // The window's caption "分析主畫面", followed by what it shows when it shows
    // something: "分析主畫面 - 2330 台積電".
    static QString captionFor(const QString& shown);
    // The day line moved to x of the charts, the bar under it selected and read out.
    void ShowBarReadout(int x, int y);
    // The colour scheme saved in the settings window: this window and every
    // picture it shows are drawn in it at once.
    void takeColorScheme(const QString& showType);
    // The one-day analyses of the selected bar into the open panels.
    void shpLine1MouseDown();

    // What the pages and layers see of this window and ask of it.
    const ChartView& view() const override { return View; }
    Canvas& priceChart() override { return View.PaintBox1; }
    MarkSpace& marks() override { return View.Marks; }
    QRect priceChartRect() const override;
    int selectedBar() const override { return SelectedBar; }
    int dayLineX() const override;
    QPoint lastChartPress() const override { return {ChartPressX, ChartPressY}; }
    const IndicatorPeriods& periods() const override { return Periods; }
    const SeriesColors& colors() const override { return Colors; }
    int markFontSize() const override { return markFontSize_; }
    PeriodKind periodKind() const override;
    std::optional<QString> chosenCategory() const override;
    QStringList stockItems() const override;
    ChartMode viewMode() const override { return ViewMode; }
    void setViewMode(ChartMode mode) override { ViewMode = mode; }
    int& clickCount() override { return ClickCount; }
    QWidget& windowWidget() override { return *this; }
    void addFloatingPanel(QWidget& panel, WhenCramped cramped) override;
    // The sheet the pictures and the floating panels stand on.
    QWidget& chartSheet() { return *sheet_; }
    const std::vector<std::unique_ptr<BoardPage>>& boardPages() const override { return pages_; }
    Database& database() override;
    QuoteTable& quoteTable() override;
    ChartSlice chartSlice() override;
    UserPatternSlice userPatternSlice() override;
    SignalSlice signalSlice() override;
    std::array<double, 4>& waveMarkState() override;
    void redraw() override { sBar2Change(); }
    void redrawThroughMailbox() override { ApplyMainCommand(); }
    void refreshChart() override;
    void showReadout(int x, int y) override;
    void selectBar(int bar) override { SelectedBar = bar; }
    void setChartCursor(const QCursor& cursor) override;
    void showDayLine(bool shown) override;
    void showPanel(QWidget& panel) override;
    void showPage(QWidget& panel) override;
    void hidePage(QWidget& panel) override;
    void setMarkFontSize(int size) override { markFontSize_ = size; }
    void setPriceScaleMargin(double margin) override { View.PriceScaleMargin = margin; }
    void setDaySpanStep(int days) override { View.DaySpanStep = days; }
    void lendQueryLists(QWidget& categorySlot, QWidget& periodSlot) override;
    void showCaption(const QString& shown) override { setWindowTitle(captionFor(shown)); }
    TextGrid* resultGrid() override { return nullptr; }
    void showStatus(const QString&) override {}

protected:
    // The scan window is built the same way under its own form name.
    Tfmstk001(const QString& formName, BoardWindow kind, QWidget* parent);
    // The CDP table serves the active analysis window: it is told this window's
    // stock once it has queried, none before.
    void serveStockTables();
    void FormActivate() override;
    void FormClose() override;
    // The chosen category's stocks and the days of the stock the date lists show.
    QString refreshStoredLists() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The pictures of a window that has no chart yet.
    void paintEmptyChart();
    // The value strip above the chart in the colours of the shared scheme.
    void colorValueStrip();
    // Every layout ends here, with the charts in their new places.
    virtual void chartsLaidOut() {}
    // The subsystems' layers over the chart as it stands, then the pictures shown.
    void paintLayers();

private:
    // The window's state: only its own routines write it; others read it through
    // the accessors above and what the pages see of the window.
    QString QueriedName;
    // The query page's category, stock and date lists.
    std::unique_ptr<QueryLists> lists_;
    bool QueryDone = false;
    bool ChartLoaded = false;
    bool ScrollReady = false;  // the scroll bars are set up
    ChartMode ViewMode = ChartMode::None;
    bool DayLineTracking = true;
    int SelectedBar = 0;
    int ClickCount = 0;
    // Where the last press on the price chart was, in any mode.
    int ChartPressX = 0;
    int ChartPressY = 0;
    IndicatorPeriods Periods;
    SeriesColors Colors;
    // This window's own copy of the zone limits, read when it is created.
    BuySellZones BSZones{};

    void FormCreate();
    void LoadIndicatorSettings();
    void LoadBSThresholds();
    void SetColorScheme();
    void openHandedOverStock();
    QueryPageTexts ownQueryPage() const;
    void RunQuery();
    // The stock list's item of the whole code; -1 when none has it.
    int stockIndex(const QString& code) const;
    // The code and name of the chart's stock, as the caption and the value strip name it.
    QString queriedStock() const;
    // The name of the stock a query has just taken, for the value strip and the caption.
    void nameQueriedStock();
    // The overlays chosen on the board, with the usual periods of a query's first
    // drawing or with the window's own.
    OverlayChoice overlayChoice(bool windowPeriods) const;
    void redrawChart(const OverlayChoice& overlays);
    void applyMainCode(const QString& code);
    // Chooses the stock list's item of the whole code; false, nothing chosen, when none has it.
    bool selectStock(const QString& code);
    void openRangePicker();
    // The indicator reading of the selected bar into its panel.
    void showIndicatorReading(const StkData::tStkData& bar);
    void closeCompanionWindows();
    void refreshPictures();
    // The layout at a ratio, with or without the board, bounded by a room (none
    // when empty), the value strip's rows included.
    ChartLayout computeLayout(const QString& ratioText, bool boardVisible, QSize room) const;
    // The room the window shows its sheet in; empty while it is not shown.
    QSize layoutRoom() const;
    // Lays the window out again when its room changed since the last layout.
    void fitToRoom();
    // The shown panels floating over the charts set apart on the sheet as it is
    // laid out now, when it or the panels shown changed since they were last set.
    void arrangeFloatingPanels();
    // The shown panels that stand over a mark set off the marks, the others left
    // where they stand.
    void keepPanelsOffMarks();
    // What the floating panels are placed in, without the marks.
    PanelRoom panelRoom() const;
    // The marks over the price chart as it stands, on the sheet.
    std::vector<QRect> marksOnSheet() const;
    // Where the shown floating panels stand on the sheet, but for `except`.
    std::vector<QRect> shownPanels(const QWidget* except = nullptr) const;
    void drawUpperPane();
    void drawLowerPane();
    // Selects a bar and reads it out.
    void readOutBar(int bar);
    // A bar's texts into the value strip, the information page and the labels over
    // the panes.
    void showReading(int bar);
    // The labels over the panes hidden, and forgotten.
    void clearReadings();
    // The last bar's texts shown again where the panes and panels stand now: a
    // layout that leaves the charts as drawn does not read the bar anew, which a
    // window whose rows another chart has since loaded could not.
    void showReadingsAgain();
    // After a drawing, the day line back on the bar of its date (or the nearest
    // one still in view) and that bar read out again, so that no reading of the
    // previous drawing is left standing.
    void followDayLine();

    QScrollArea* scroll_;
    QWidget* sheet_;
    QSize laidOutRoom_;
    // The panels that float over the charts, with their built sizes and places.
    struct Floating {
        QWidget* panel;
        PanelToPlace built;
    };
    std::vector<Floating> floatingPanels_;
    // The room and the shown panels the panels were last set apart for.
    PanelRoom placedRoom_;
    std::vector<QWidget*> placedPanels_;
    // The board or one of its pages was brought forward: the next layout scrolls
    // the window so that the whole board is in sight.
    bool boardWanted_ = false;
    // What the labels over the panes show, until they are hidden.
    std::optional<BarReadout> shownReadout_;
    // The date of the bar the user put the day line on; invalid until then.
    QDate dayLineDate_;
    // A database failure of an activation, said in a box naming the window and its
    // stock; the one said last, empty once an activation succeeds.
    void sayActivationFailure(const QString& why);
    QString saidActivationFailure_;
    // Says in a box why the chart just drawn has no price scale, once from the
    // query or the drawing that made it so until a drawing has one again.
    void sayScaleFault();
    bool scaleFaultSaid_ = false;
    int markFontSize_ = kDefaultMarkFontSize;
    std::vector<std::unique_ptr<BoardPage>> pages_;
    std::vector<std::unique_ptr<ChartLayer>> layers_;
};

// The analysis window created last; cleared when that window goes.
extern Tfmstk001* fmstk001;
