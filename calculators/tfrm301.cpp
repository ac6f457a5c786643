/*
 * Builds and runs the Beta regression window: the constructor lays out five tab pages (choices and
 * closes, results and chart, worksheet, R-squared table, and the CapmPage) and wires the buttons.
 * Pressing 計算 runs a fixed chain in which each step reads what the one before it left.
 * LoadPeriodCloses fills `closes`, CopyClosesToWorksheet copies its two close columns into
 * `worksheet`, and RegressBeta parses those into `calc::RegressBeta` and keeps the outcome in
 * `fit_`. PlotCharacteristicLine and TestRSquared then read only `fit_`, and the Beta goes to the
 * pricing page. The date and security lists are read again at activation, when the first page
 * shows, and when focus comes back into the window from outside it.
 */
#include "calculators/tfrm301.h"

#include "calculators/beta_sources.h"
#include "calculators/calculator_frame.h"
#include "calculators/capm_page.h"
#include "calculators/xy_chart.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "store/fm_fn_db.h"
#include "store/securities.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

Tfrm301* frm301 = nullptr;

namespace {

// Heads for worksheet columns 1 to 8: the first two hold the closes that CopyClosesToWorksheet
// copies, and the other six are written by RegressBeta from each return row.
const QStringList kWorksheetHeads{QStringLiteral("Pm"),       QStringLiteral("Pt"),
                                  QStringLiteral("Rm"),       QStringLiteral("Rt"),
                                  QStringLiteral("Rm-E(Rm)"), QStringLiteral("(Rm-E(Rm))^2"),
                                  QStringLiteral("Rt-E(Rt)"), QStringLiteral("(Rm-E(Rm))*(Rt-E(Rt))")};
// Heads for the R-squared table's columns 1 to 8, in the same order as the `values` array that
// TestRSquared writes on each row.
const QStringList kRSquaredHeads{QStringLiteral("Rm"),           QStringLiteral("Ri"),         QStringLiteral("Ri^"),
                                 QStringLiteral("D=Ri - E(Ri)"), QStringLiteral("e=Ri - Ri^"), QStringLiteral("D^2"),
                                 QStringLiteral("e^2"),          QStringLiteral("D^2 - e^2")};

// Every computed cell and memo number passes through here, at five fixed decimals.
QString five(double value) { return numtext::formatFixed(value, 5); }

// A result as the pages give it: to five decimals, or in words why it cannot be given.
QString result(double value) { return std::isfinite(value) ? five(value) : calc::resultBeyondRange(); }

// Heads go on row 0 from column 1 on, because column 0 holds the row heads (the period dates).
void writeHeads(TextGrid& grid, const QStringList& heads)
{
    for (int c = 0; c < heads.size(); ++c) grid.setCell(c + 1, 0, heads[c]);
}

// Only the security's lists are editable, so a code or date can be typed; the index's date lists
// only take a choice.
QComboBox* makeList(QWidget* parent, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setEditable(editable);
    box->setMinimumWidth(120);
    box->setMaxVisibleItems(20);
    return box;
}

// Two date lists, each under its label "起始日期" or "結束日期".
void addDateLists(QGridLayout* grid, int column, QComboBox* begin, QComboBox* end, QWidget* parent)
{
    // Labels sit on grid row 0 and their lists on row 1, in the given column and the one after it.
    grid->addWidget(new QLabel(QStringLiteral("起始日期"), parent), 0, column);
    grid->addWidget(begin, 1, column);
    grid->addWidget(new QLabel(QStringLiteral("結束日期"), parent), 0, column + 1);
    grid->addWidget(end, 1, column + 1);
}

// A downward triangle, the mark of an observed return.
QImage downTriangle(const QColor& color)
{
    // A 12 by 12 transparent image with a triangle whose base runs along the top and whose point
    // is at the bottom centre, filled with the colour and outlined in a darker shade; Series2 uses
    // it as its marker.
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.darker(), 1));
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF{QPointF(0.5, 1), QPointF(11.5, 1), QPointF(6, 11)});
    return image;
}

QPlainTextEdit* makeMemo(QWidget* parent, int lines)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    // With no scroll bar, the fixed height must hold all `lines` lines of text, for example a line
    // spacing of 15 with 4 lines gives 15*4*4/3 = 80 pixels before the frame and the 8 pixels of
    // padding are added.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines with Chinese text take the taller spacing of the fallback font.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines * 4 / 3 + 2 * memo->frameWidth() + 8);
    return memo;
}

SpreadView* makeResultGrid(TextGrid* grid, QWidget* parent)
{
    // Eight columns match the eight heads each result table writes; columns 1 to 4 are given width
    // 6 and columns 5 to 8 width 12.
    grid->setMaxCols(8);
    for (int c = 1; c <= 4; ++c) grid->setColWidth(c, 6);
    for (int c = 5; c <= 8; ++c) grid->setColWidth(c, 12);
    auto* view = new SpreadView(grid, parent);
    view->horizontalHeader()->setMinimumHeight(50);
    view->applyColumnWidths();
    return view;
}

}  // namespace

Tfrm301::Tfrm301(QWidget* parent) : StoredListsForm(parent)
{
    // The global points at the newest window; the destructor clears it only while it still points
    // here.
    frm301 = this;
    setWindowTitle(QStringLiteral("frm301"));
    PageControl1 = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);

    // Page 0: the choices and the closes.
    TabSheet1 = new QWidget;
    GroupBox1 = new QGroupBox(QStringLiteral("大盤"), TabSheet1);
    cmbIndexBgDate = makeList(GroupBox1, false);
    cmbIndexEndDate = makeList(GroupBox1, false);
    auto* indexGrid = new QGridLayout(GroupBox1);
    addDateLists(indexGrid, 0, cmbIndexBgDate, cmbIndexEndDate, GroupBox1);
    GroupBox2 = new QGroupBox(QStringLiteral("欲分析之個股"), TabSheet1);
    cmbStk = makeList(GroupBox2, true);
    cmbStkBgDate = makeList(GroupBox2, true);
    cmbStkEndDate = makeList(GroupBox2, true);
    auto* stockGrid = new QGridLayout(GroupBox2);
    stockGrid->addWidget(new QLabel(QStringLiteral("證券代號"), GroupBox2), 0, 0);
    stockGrid->addWidget(cmbStk, 1, 0);
    addDateLists(stockGrid, 1, cmbStkBgDate, cmbStkEndDate, GroupBox2);
    // The item order matters: LoadPeriodCloses casts the chosen index straight to
    // `calc::SamplingPeriod`.
    rdsDataType = new RadioGroup(
        QStringLiteral("資料時間"),
        {QStringLiteral("日收盤"), QStringLiteral("週收盤"), QStringLiteral("月收盤"), QStringLiteral("年收盤")},
        TabSheet1, Qt::Horizontal);
    rdsDataType->setItemIndex(0);
    lbIndexNote = new QLabel(TabSheet1);
    lbIndexNote->setWordWrap(true);
    lbIndexNote->setStyleSheet(QStringLiteral("color: #a00000;"));
    // Shown only by LoadIndexDates, when the index's dates were read without error but none came
    // back.
    lbIndexNote->hide();

    // Column 1 the index, column 2 the security; the row heads name the
    // periods once closes are loaded.
    closes.setMaxCols(2);
    // Two rows, so the row heads 是否加入分析 and 證券代號 show before any load; LoadPeriodCloses replaces
    // them with one row per period.
    closes.setMaxRows(2);
    closes.setCell(1, 0, QStringLiteral("市場"));
    closes.setCell(2, 0, QStringLiteral("證券2"));
    closes.setCell(0, 1, QStringLiteral("是否加入分析"));
    closes.setCell(0, 2, QStringLiteral("證券代號"));
    closes.setColWidth(0, 10);
    closes.setColWidth(1, 10);
    closes.setColWidth(2, 10);
    vaSpread2 = new SpreadView(&closes, TabSheet1);
    vaSpread2->applyColumnWidths();
    vaSpread2->fitColumns();

    // Only btnOk and Button3 get actions below; btnAddSp and btnRPT are left unconnected.
    std::tie(Panel1, btnOk, btnAddSp, btnRPT, Button3) = makeCalculatorButtons(TabSheet1);

    auto* choices = new QHBoxLayout;
    choices->addWidget(GroupBox1);
    choices->addWidget(GroupBox2);
    choices->addWidget(rdsDataType);
    choices->addStretch();
    auto* page0 = new QVBoxLayout(TabSheet1);
    page0->addLayout(choices);
    page0->addWidget(lbIndexNote);
    page0->addWidget(vaSpread2, 1);
    page0->addWidget(Panel1);

    // Page 1: the result labels and the characteristic line.
    TabSheet5 = new QWidget;
    GroupBox3 = new QGroupBox(TabSheet5);
    Label1 = new QLabel(GroupBox3);
    lbR2 = new QLabel(GroupBox3);
    lbTv = new QLabel(GroupBox3);
    lbV1 = new QLabel(GroupBox3);
    lbV2 = new QLabel(GroupBox3);
    auto* results = new QGridLayout(GroupBox3);
    const struct {
        const char* caption;
        QLabel* value;
    } resultRows[] = {{"迴歸方程式         ", Label1},
                      {"R平方     ", lbR2},
                      {"總變異(總風險)         ", lbTv},
                      {"殘差值變異(非系統風險 )                ", lbV1},
                      {"系統風險         ", lbV2}};
    int row = 0;
    // Each caption goes in column 0 with its value label beside it in column 1, one row per pair;
    // the value labels can be selected with the mouse so results can be copied.
    for (const auto& r : resultRows) {
        results->addWidget(new QLabel(QString::fromUtf8(r.caption), GroupBox3), row, 0);
        r.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        results->addWidget(r.value, row++, 1);
    }
    results->setColumnStretch(1, 1);
    Chart1 = new QChart;
    Chart1->setTitle(QStringLiteral("Beta風險迴歸分析"));
    axisX = makeAxis(Chart1, QStringLiteral("Rm"), Qt::AlignBottom);
    axisY = makeAxis(Chart1, QStringLiteral("Rt"), Qt::AlignLeft);
    Series1 = new QLineSeries;
    Series1->setName(QStringLiteral("特徵線"));
    Series1->setPen(QPen(Qt::red, 2));
    Series2 = new QScatterSeries;
    Series2->setName(QStringLiteral("預期報酬率"));
    Series2->setColor(Qt::green);
    Series2->setLightMarker(downTriangle(Qt::green));
    // Both series share the same two axes, so fitAxes can size the axes to the line and the
    // observed points together.
    attachSeries(Chart1, Series1, axisX, axisY);
    attachSeries(Chart1, Series2, axisX, axisY);
    chartView1 = new QChartView(Chart1, TabSheet5);
    chartView1->setRenderHint(QPainter::Antialiasing);
    auto* page1 = new QVBoxLayout(TabSheet5);
    page1->addWidget(GroupBox3);
    page1->addWidget(chartView1, 1);

    // Page 2: the worksheet.
    TabSheet3 = new QWidget;
    Memo1 = makeMemo(TabSheet3, 4);
    vaSpread1 = makeResultGrid(&worksheet, TabSheet3);
    auto* page2 = new QVBoxLayout(TabSheet3);
    page2->addWidget(Memo1);
    page2->addWidget(vaSpread1, 1);

    // Page 3: the R-squared table.
    TabSheet4 = new QWidget;
    Memo3 = makeMemo(TabSheet4, 6);
    vaSpread3 = makeResultGrid(&rSquared, TabSheet4);
    auto* page3 = new QVBoxLayout(TabSheet4);
    page3->addWidget(Memo3);
    page3->addWidget(vaSpread3, 1);

    TabSheet2 = new CapmPage;

    PageControl1->addTab(TabSheet1, QStringLiteral("Beta風險值迴歸分析"));
    PageControl1->addTab(TabSheet5, QStringLiteral("分析結果檢視"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Beta值分析試算過程"));
    PageControl1->addTab(TabSheet4, QStringLiteral("R平方檢定"));
    PageControl1->addTab(TabSheet2, QStringLiteral("資本定價理論"));
    PageControl1->setCurrentIndex(0);

    // Clicking the security list reads the dates of whatever code is in its box at that moment.
    onComboClick(cmbStk, [this] { LoadStockDates(cmbStk->currentText().trimmed()); });
    // eventFilter watches this page for its Show event.
    TabSheet1->installEventFilter(this);
    // The lists are reread only when focus enters the window from outside, for example from
    // another window or from no widget at all. Moves between this window's own controls, pop-ups
    // and message boxes do not trigger it. The connection is kept so the destructor can cut it.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (holds(now) && !holds(old)) readListsAnew();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(TabSheet2->Button2, &QPushButton::clicked, this, &QWidget::close);
    resize(kBuiltSize);
}

Tfrm301::~Tfrm301()
{
    // The focus leaves the controls as they go: nothing is read then.
    disconnect(focusWatch_);
    // The grids' views go before the grids they show.
    delete vaSpread1;
    delete vaSpread2;
    delete vaSpread3;
    // A newer window may have taken the global since; it is cleared only if it still names this
    // one.
    if (frm301 == this) frm301 = nullptr;
}

void Tfrm301::FormActivate() { readListsAnew(); }

QString Tfrm301::refreshStoredLists()
{
    // The index lists are always refilled, the security list is rebuilt keeping its text, and the
    // security's dates are refreshed only once some code has been dated.
    refillKeepingChoices({cmbIndexBgDate, cmbIndexEndDate}, [this] { LoadIndexDates(); });
    LoadStockCodes();
    QString failure;
    // `failure` is captured by reference, so it only holds text if the refill runs the reader and
    // the read fails; otherwise the empty string is returned.
    if (!datedCode_.isEmpty())
        refillKeepingChoices({cmbStkBgDate, cmbStkEndDate}, [&] { failure = readStockDates(datedCode_); });
    return failure;
}

bool Tfrm301::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabSheet1 && event->type() == QEvent::Show) readListsAnew();
    // Every event still goes on to the base filter; this one only adds the reread.
    return Form::eventFilter(watched, event);
}

// Unlike refreshStoredLists, this does not touch the security's date lists.
void Tfrm301::readListsAnew()
{
    LoadIndexDates();
    LoadStockCodes();
}

bool Tfrm301::holds(const QWidget* widget) const
{
    // Walks up the parent chain; a null widget (focus coming from no widget) gives false.
    for (; widget; widget = widget->parentWidget())
        if (widget == this) return true;
    return false;
}

void Tfrm301::LoadIndexDates()
{
    const calc::DateList dates = calc::readIndexDates(fmFnDb->ADOConnection1);
    fillRangeListsWith(cmbIndexBgDate, cmbIndexEndDate, dates.Dates);
    // The same failure is reported only once in a row. Two identical failures give one message,
    // but a failure, then a success, then the same failure give two, because a success stores an
    // empty error.
    if (!dates.Error.isEmpty() && dates.Error != shownIndexError_) messages::error(dates.Error, this);
    shownIndexError_ = dates.Error;
    lbIndexNote->setText(calc::noIndexDays());
    lbIndexNote->setVisible(dates.Error.isEmpty() && dates.Dates.isEmpty());
}

void Tfrm301::LoadStockCodes()
{
    // The list is rebuilt; the code in the box stays, typed or chosen.
    const QString shown = cmbStk->currentText();
    QStringList codes;
    for (const Security& s : readSecurities(fmFnDb->ADOConnection1)) codes << s.Code;
    cmbStk->clear();
    cmbStk->addItems(codes);
    // indexOf gives -1 for a code no longer listed, which leaves nothing selected; setEditText
    // then puts the text back either way.
    cmbStk->setCurrentIndex(static_cast<int>(codes.indexOf(shown)));
    cmbStk->setEditText(shown);
}

void Tfrm301::LoadStockDates(const QString& code)
{
    const QString error = readStockDates(code);
    if (!error.isEmpty()) messages::warning(error, this);
}

QString Tfrm301::readStockDates(const QString& code)
{
    const calc::DateList dates = calc::readSecurityDates(fmFnDb->ADOConnection1, code);
    // On failure both `datedCode_` and the lists keep what they had.
    if (!dates.Error.isEmpty()) return dates.Error;
    datedCode_ = code;
    fillRangeListsWith(cmbStkBgDate, cmbStkEndDate, dates.Dates);
    return {};
}

void Tfrm301::btnOkClick()
{
    // Only the security's own code and date range are read here; the index's date lists play no
    // part in the calculation.
    if (!LoadPeriodCloses(cmbStk->currentText().trimmed(), cmbStkBgDate->currentText().trimmed(),
                          cmbStkEndDate->currentText().trimmed())) {
        clearResults();
        return;
    }
    CopyClosesToWorksheet();
    // RegressBeta has already cleared the results and warned on failure. A chart that cannot be
    // drawn does not stop the R-squared test.
    if (!RegressBeta()) return;
    PlotCharacteristicLine();
    TestRSquared();
    // The pricing page gets Beta at two decimals, while the pages show five.
    TabSheet2->txtBeta->setText(numtext::formatFixed(Beta, 2));
    PageControl1->setCurrentIndex(1);
}

bool Tfrm301::LoadPeriodCloses(const QString& code, const QString& begin, const QString& end)
{
    // With no item chosen (index -1), the kind falls back to the first item.
    const auto kind = static_cast<calc::SamplingPeriod>(std::max(0, rdsDataType->itemIndex()));
    const calc::PeriodClosesLoad load = calc::LoadPeriodCloses(fmFnDb->ADOConnection1, kind, code, begin, end);
    if (!load.Error.isEmpty()) {
        messages::warning(load.Error, this);
        return false;
    }
    closes.setMaxRows(0);
    closes.setMaxRows(static_cast<int>(load.Periods.size()));
    closes.setCell(1, 0, QStringLiteral("市場"));
    // Column 2's head becomes the security's code.
    closes.setCell(2, 0, code);
    int k = 0;
    for (const calc::PeriodClose& p : load.Periods) {
        ++k;
        closes.setCell(0, k, p.Date);
        closes.setCell(1, k, numtext::formatFixed(p.Market, 2));
        // A period with no close for the security leaves its cell blank, and RegressBeta then
        // leaves that row's stock value unset.
        if (p.Stock) closes.setCell(2, k, numtext::formatFixed(*p.Stock, 2));
    }
    vaSpread2->fitColumns();
    return true;
}

void Tfrm301::CopyClosesToWorksheet()
{
    // Worksheet rows match `closes` row for row, so a worksheet row and a date row share the same
    // index.
    const int n = closes.maxRows();
    worksheet.setMaxRows(0);
    worksheet.setMaxRows(n);
    for (int i = 1; i <= n; ++i) {
        worksheet.setCell(1, i, closes.cell(1, i).trimmed());
        worksheet.setCell(2, i, closes.cell(2, i).trimmed());
    }
}

bool Tfrm301::RegressBeta()
{
    // Zeroed first, so a failed fit leaves all four at 0.
    Beta = Alpha = MarketMeanReturn = StockMeanReturn = 0;
    std::vector<calc::CloseRow> rows;
    for (int i = 1; i <= worksheet.maxRows(); ++i) {
        calc::CloseRow r;
        // Market text that does not parse counts as 0, while an empty security cell means no close
        // at all rather than a close of 0.
        r.Market = numtext::parseOr(worksheet.cell(1, i), 0);
        if (const QString stock = worksheet.cell(2, i).trimmed(); !stock.isEmpty())
            r.Stock = numtext::parseOr(stock, 0);
        rows.push_back(r);
    }
    fit_ = calc::RegressBeta(rows);
    // The heads are written whether or not the fit succeeds.
    writeHeads(worksheet, kWorksheetHeads);
    if (!fit_.ok()) {
        clearResults();
        messages::warning(fit_.Fault, this);
        return false;
    }
    Beta = fit_.Beta;
    Alpha = fit_.Alpha;
    MarketMeanReturn = fit_.MarketMeanReturn;
    StockMeanReturn = fit_.StockMeanReturn;
    for (const calc::ReturnRow& r : fit_.Returns) {
        // `r.Row` indexes `rows`, which started at worksheet row 1, so each return lands on its
        // own period's row.
        const int t = r.Row + 1;
        worksheet.setCell(3, t, five(r.Rm));
        worksheet.setCell(4, t, five(r.Rt));
        worksheet.setCell(5, t, five(r.Dm));
        worksheet.setCell(6, t, five(r.Dm * r.Dm));
        worksheet.setCell(7, t, five(r.Dt));
        worksheet.setCell(8, t, five(r.Dm * r.Dt));
    }
    vaSpread1->fitColumns();
    Label1->setText(calc::characteristicLineText(Alpha, Beta, QStringLiteral("Rit="), QStringLiteral("Rmt")));
    // The covariance sum is shown to six decimals; every other memo number uses five.
    const QString sxy = std::isfinite(fit_.Sxy) ? numtext::formatFixed(fit_.Sxy, 6) : calc::resultBeyondRange();
    Memo1->setPlainText(
        QStringList{QStringLiteral("Beta=Sum[(Rm-E(Rm))*(Rt-E(Rt))]  /Sum[(Rm-E(Rm))^2]"),
                    QLatin1Char('=') + sxy + QLatin1Char('/') + result(fit_.Sxx) + QLatin1Char('=') + result(Beta),
                    QStringLiteral("Alpha=E(Rt)-Beta*E(Rm)=") + result(Alpha),
                    QStringLiteral("特性線(資本定價線): ") +
                        calc::characteristicLineText(Alpha, Beta, QStringLiteral("Rti="), QStringLiteral("Rmi"))}
            .join(QLatin1Char('\n')));
    return true;
}

void Tfrm301::PlotCharacteristicLine()
{
    QList<QPointF> line;
    QList<QPointF> observed;
    for (const calc::ReturnRow& r : fit_.Returns) {
        // The line runs through the fitted values and the scatter through the observed returns,
        // both over the shown market return. Sorting by x draws the line from left to right.
        line << QPointF(r.RmShown, r.Fitted);
        observed << QPointF(r.RmShown, r.RtShown);
    }
    Series1->replace(sortedByX(line));
    Series2->replace(sortedByX(observed));
    QString fault;
    // Fits returns at once and keeps the points and axes; the other two outcomes fall through to
    // clear both series, reset both axes to 0 to 1, and warn.
    switch (fitAxes(axisX, axisY, {Series1, Series2})) {
    case AxisFit::Fits: return;
    case AxisFit::TooWide: fault = calc::characteristicLineUndrawable(); break;
    case AxisFit::TooNarrow: fault = calc::characteristicLineTooNarrow(); break;
    }
    // The regression stands; a chart that cannot hold its points shows none of them.
    Series1->clear();
    Series2->clear();
    resetAxis(axisX);
    resetAxis(axisY);
    messages::warning(fault, this);
}

void Tfrm301::TestRSquared()
{
    rSquared.setMaxRows(0);
    // One row per return in `fit_`, numbered from 1 in its order.
    rSquared.setMaxRows(static_cast<int>(fit_.Returns.size()));
    int k = 0;
    for (const calc::ReturnRow& r : fit_.Returns) {
        ++k;
        // The period's date: a return that could not be paired leaves a gap in
        // the worksheet's rows, not in this table's.
        rSquared.setCell(0, k, closes.cell(0, r.Row + 1));
        const double d2 = r.Dt * r.Dt;
        const double e2 = r.Residual * r.Residual;
        // For example, a Dt of 0.02 and a residual of 0.01 give D^2 = 0.0004, e^2 = 0.0001 and a
        // difference shown as 0.00030.
        const double values[] = {r.RmShown, r.RtShown, r.Fitted, r.Dt, r.Residual, d2, e2, d2 - e2};
        for (int c = 0; c < 8; ++c) rSquared.setCell(c + 1, k, five(values[c]));
    }
    writeHeads(rSquared, kRSquaredHeads);
    vaSpread3->fitColumns();
    Memo3->setPlainText(
        QStringList{QStringLiteral("市場平均酬率=") + result(MarketMeanReturn),
                    QStringLiteral("標的平均酬率=") + result(StockMeanReturn),
                    QStringLiteral("總風險=") + result(fit_.SST), QStringLiteral("非系統風險=") + result(fit_.SSE),
                    QStringLiteral("系統風險=") + result(fit_.SSR), QStringLiteral("R平方=") + result(fit_.RSquared)}
            .join(QLatin1Char('\n')));
    // The labels show the same values as the memo lines above.
    lbR2->setText(result(fit_.RSquared));
    lbTv->setText(result(fit_.SST));
    lbV1->setText(result(fit_.SSE));
    lbV2->setText(result(fit_.SSR));
}

void Tfrm301::clearResults()
{
    // The closes and the axes' ranges stay as they are; only what a fit wrote is emptied.
    worksheet.setMaxRows(0);
    rSquared.setMaxRows(0);
    Series1->clear();
    Series2->clear();
    for (QLabel* label : {Label1, lbR2, lbTv, lbV1, lbV2}) label->clear();
    Memo1->clear();
    Memo3->clear();
    TabSheet2->txtBeta->clear();
}
