#pragma once

#include "chart/board_page.h"
#include "chart/chart_host.h"
#include "chart/color_scheme.h"
#include "indicators/indicator_periods.h"
#include "indicators/quote_table.h"
#include "platform/text_grid.h"
#include "state/tfmstk998.h"
#include "store/database.h"
#include "tests/support/test_workdir.h"

#include <QCursor>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A host for board pages and chart layers without an analysis window: a test sets
// what it shows and shares, builds the pages and layers of a window kind against
// it, and reads what they asked of it. Nothing global is read or written.
class FakeChartHost : public ChartHost {
public:
    // A price chart of the given size on a sheet of a window of its own.
    explicit FakeChartHost(int chartWidth = 400, int chartHeight = 300);

    // ---- What the host shares; a test sets and reads it ----
    // A working folder of its own, whose database is built from the shipped schema.
    TestWorkdir Dir;
    Database Db;
    QuoteTable Quotes;
    // The records the pages' analyses read and leave behind, as the program's
    // shared state holds them.
    Tfmstk998 Shared;

    // Every page and layer registered for `kind`, each page on a panel of its own
    // (a widget with a vertical layout in a page widget, as the board gives them).
    void buildRegistered(BoardWindow kind);
    // The panel built for a page.
    QWidget* panel(const QString& panelName) const;

    // The window, the sheet over it and the host's own lists that `lendQueryLists`
    // places on a page. The pages and layers go before them.
    QWidget Window;
    QWidget* Sheet;
    QWidget* CategoryList;
    QWidget* PeriodList;
    // The panels the pages handed to float over the chart, in the order handed.
    std::vector<QWidget*> FloatingPanels;

    // ---- What the host shows; a test sets it ----
    ChartView View;
    IndicatorPeriods Periods;
    SeriesColors Colors;
    int SelectedBar = 0;
    int DayLineX = 0;
    QPoint Press;
    int MarkFontSize = kDefaultMarkFontSize;
    PeriodKind Kind = PeriodKind::Daily;
    std::optional<QString> Category;
    QStringList Stocks;
    ChartMode ViewMode = ChartMode::View;
    int ClickCount = 0;
    // A scan window's result grid and status; none unless a test asks.
    std::optional<TextGrid> Results;
    QString Status;
    std::function<void(const QString&)> StatusShown;  // told of every status shown

    // ---- What the pages asked: one line a request, in order ----
    // "redraw", "redrawThroughMailbox", "refreshChart", "showReadout <x> <y>" (which selects
    // the bar under x, as a window does), "selectBar <n>",
    // "showDayLine <0|1>", "showPanel <name>", "showPage <name>", "hidePage <name>",
    // "showCaption <text>"; the other requests change the state above.
    QStringList Requests;
    Qt::CursorShape ChartCursor = Qt::ArrowCursor;
    bool DayLineShown = true;
    QString Caption;

    // ChartHost
    const ChartView& view() const override { return View; }
    Canvas& priceChart() override { return View.PaintBox1; }
    MarkSpace& marks() override { return View.Marks; }
    QRect priceChartRect() const override
    {
        return {QPoint(0, 0), QSize(View.PaintBox1.width(), View.PaintBox1.height())};
    }
    int selectedBar() const override { return SelectedBar; }
    int dayLineX() const override { return DayLineX; }
    QPoint lastChartPress() const override { return Press; }
    const IndicatorPeriods& periods() const override { return Periods; }
    const SeriesColors& colors() const override { return Colors; }
    int markFontSize() const override { return MarkFontSize; }
    PeriodKind periodKind() const override { return Kind; }
    std::optional<QString> chosenCategory() const override { return Category; }
    QStringList stockItems() const override { return Stocks; }
    ChartMode viewMode() const override { return ViewMode; }
    void setViewMode(ChartMode mode) override { ViewMode = mode; }
    int& clickCount() override { return ClickCount; }
    QWidget& windowWidget() override { return Window; }
    void addFloatingPanel(QWidget& panel, WhenCramped cramped) override;
    const std::vector<std::unique_ptr<BoardPage>>& boardPages() const override { return pages_; }
    Database& database() override { return Db; }
    QuoteTable& quoteTable() override { return Quotes; }
    ChartSlice chartSlice() override { return Shared.chartSlice(); }
    UserPatternSlice userPatternSlice() override { return Shared.userPatternSlice(); }
    SignalSlice signalSlice() override { return Shared.signalSlice(); }
    std::array<double, 4>& waveMarkState() override { return Shared.WaveMarkState; }
    // A full redraw: the price chart blank and without marks, then the layers.
    void redraw() override;
    void redrawThroughMailbox() override { Requests << QStringLiteral("redrawThroughMailbox"); }
    void refreshChart() override { Requests << QStringLiteral("refreshChart"); }
    void showReadout(int x, int y) override;
    void selectBar(int bar) override;
    void setChartCursor(const QCursor& cursor) override { ChartCursor = cursor.shape(); }
    void showDayLine(bool shown) override;
    void showPanel(QWidget& panel) override;
    void showPage(QWidget& panel) override;
    void hidePage(QWidget& panel) override;
    void setMarkFontSize(int size) override { MarkFontSize = size; }
    void setPriceScaleMargin(double margin) override { View.PriceScaleMargin = margin; }
    void setDaySpanStep(int days) override { View.DaySpanStep = days; }
    void lendQueryLists(QWidget& categorySlot, QWidget& periodSlot) override;
    void showCaption(const QString& shown) override;
    TextGrid* resultGrid() override { return Results ? &*Results : nullptr; }
    void showStatus(const QString& text) override
    {
        Status = text;
        if (StatusShown) StatusShown(text);
    }

private:
    std::vector<QWidget*> panels_;
    std::vector<std::unique_ptr<BoardPage>> pages_;
    std::vector<std::unique_ptr<ChartLayer>> layers_;
};
