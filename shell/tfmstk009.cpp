/*
 * Shows one stock's stored closing history. A side panel picks the category, the stock, the begin
 * and end dates, and day, week or month, and the grid on the left lists one row per day or period.
 * The four combo boxes are driven by a QueryLists helper built to refuse unknown stocks, and the
 * window's list methods all forward to it. Button4Click checks both dates and then the code before
 * choosing the period, and showHistory reads the days, builds the rows and rewrites the grid. The
 * global fmstk009 points at the live window.
 */
#include "shell/tfmstk009.h"

#include "chart/stock_lists.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "platform/message_quote.h"
#include "platform/messages.h"
#include "shell/title_strip.h"
#include "state/open_flags.h"
#include "store/fm_fn_db.h"
#include "store/securities.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor only while it still names that window.
Tfmstk009* fmstk009 = nullptr;

namespace {
constexpr int kPanelWidth = 160;
constexpr int kMargin = 4;
}  // namespace

Tfmstk009::Tfmstk009(QWidget* parent) : StoredListsForm(parent)
{
    fmstk009 = this;
    setWindowTitle(QStringLiteral("個股歷史收盤行情"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::Tfmstk009));

    txtTitle = makeTitleStrip(QStringLiteral("個股歷史收盤行情"), this);
    lbStkName = new QLabel(this);
    lbStkName->setStyleSheet(QStringLiteral("color: blue;"));

    // Column 0 holds the date, and its heading is written on each activation. Columns 1 to 6 hold
    // the headings below, in the order showHistory fills them.
    grid.setMaxCols(6);
    const char* headings[] = {"開盤", "收盤", "最高", "最低", "漲跌幅%", "成交量"};
    for (int c = 1; c <= 6; ++c) {
        grid.setCell(c, 0, QString::fromUtf8(headings[c - 1]));
        // The volume column is one wider than the price columns: 8 against 7.
        grid.setColWidth(c, c == 6 ? 8 : 7);
    }
    grid.setColWidth(0, 11);
    vaSpread1 = new SpreadView(&grid, this);
    vaSpread1->applyColumnWidths();
    // The columns as wide as their texts and sharing the room left, so that all six
    // read whole at the window's size.
    vaSpread1->keepColumnsFitted(SpreadView::ColumnRoom::Shared);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Pl15A"));
    panel->setStyleSheet(QStringLiteral("QFrame#Pl15A { background-color: lime; }"));
    // As narrow as its lists allow: the grid takes the rest, and at the window's size
    // it needs all of it for four-digit prices and eight-digit volumes.
    panel->setFixedWidth(kPanelWidth);
    cmbStkType = new QComboBox(panel);
    cmbStk = editableList(panel);
    cmbStkBgDate = editableList(panel);
    cmbStkEndDate = editableList(panel);
    rdsDataType = new RadioGroup(QString(), {QStringLiteral("日"), QStringLiteral("週"), QStringLiteral("月")}, panel);
    // Three columns: the three choices side by side.
    delete rdsDataType->layout();
    // Qt refuses a second layout on a widget that already has one, hence the deletion above.
    // Deleting a layout leaves its buttons as children of the group, and they are re-added here in
    // their order.
    auto* radios = new QHBoxLayout(rdsDataType);
    for (int i = 0; i < rdsDataType->count(); ++i) radios->addWidget(rdsDataType->button(i));
    // Daily is chosen at start; index 0 is the daily case of Button4Click.
    rdsDataType->setItemIndex(0);
    Button4 = new QPushButton(QStringLiteral("確定"), panel);
    Button1 = new QPushButton(QStringLiteral("離開"), panel);

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("起"), panel), 0, 0);
    dates->addWidget(cmbStkBgDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("迄"), panel), 1, 0);
    dates->addWidget(cmbStkEndDate, 1, 1);
    dates->setColumnStretch(1, 1);
    auto* side = new QVBoxLayout(panel);
    side->addWidget(cmbStkType);
    side->addWidget(cmbStk);
    side->addLayout(dates);
    side->addWidget(rdsDataType);
    side->addWidget(Button4);
    side->addStretch();
    side->addWidget(Button1);

    auto* left = new QVBoxLayout;
    left->addWidget(lbStkName);
    left->addWidget(vaSpread1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(panel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(txtTitle);
    layout->addLayout(body, 1);

    onComboClick(cmbStkType, [this] { cmbStkTypeClick(); });
    onComboClick(cmbStk, [this] { cmbStkClick(); });
    // This must exist before FillCategoryList below, which goes through it, and before any combo
    // box click reaches the handlers connected above.
    lists_ = std::make_unique<QueryLists>(cmbStkType, cmbStk, cmbStkBgDate, cmbStkEndDate, this,
                                          QueryListRules{.unknownStock = UnknownStock::Refuse});
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    FillCategoryList();
}

Tfmstk009::~Tfmstk009()
{
    if (fmstk009 == this) fmstk009 = nullptr;
}

void Tfmstk009::FormActivate() { grid.setCell(0, 0, QStringLiteral(" 日期 ")); }

// The text refill returns is handed back to the caller unchanged.
QString Tfmstk009::refreshStoredLists() { return lists_->refill(); }

void Tfmstk009::cmbStkTypeClick() { lists_->categoryChosen(); }

void Tfmstk009::cmbStkClick() { lists_->stockChosen(); }

void Tfmstk009::FillCategoryList() { lists_->fillCategories(); }

void Tfmstk009::FillStockList(stocklists::StockListType listType) { lists_->fillStocks(listType); }

void Tfmstk009::FillDateLists(const QString& stockText) { lists_->fillDates(stockText); }

void Tfmstk009::Button4Click()
{
    // The whole list text is kept for the caption; only its code is used for the lookup.
    const QString stockText = cmbStk->currentText().trimmed();
    const QString code = stocklists::codeOf(stockText);
    const QString beginText = cmbStkBgDate->currentText().trimmed();
    const QString endText = cmbStkEndDate->currentText().trimmed();
    // The begin date is checked first, so when both are invalid only the begin is named.
    for (const QString& text : {beginText, endText}) {
        if (!datetext::parse(text).isValid()) {
            messages::error(QStringLiteral("%1不是有效的日期!").arg(messagetext::quote(text)), this);
            return;
        }
    }
    // Typed dates such as 2024/1/5 take the lists' one form.
    const QString begin = datetext::format(datetext::parse(beginText));
    const QString end = datetext::format(datetext::parse(endText));
    // The code is checked after the dates, so a bad date is reported first. An unknown code
    // returns before the grid or the caption is touched.
    if (!isKnownSecurity(fmFnDb->ADOConnection1, code)) {
        messages::warning(QStringLiteral("查無股票代號%1的資料!").arg(messagetext::quote(code)), this);
        return;
    }
    // Indices 0 to 2 follow the radio order 日, 週, 月.
    switch (rdsDataType->itemIndex()) {
    case 0: ShowDailyHistory(code, begin, end); break;
    case 1: ShowWeeklyHistory(code, begin, end); break;
    case 2: ShowMonthlyHistory(code, begin, end); break;
    default: break;
    }
    // The caption names the table shown, so a refused or failed query leaves it with
    // the earlier one.
    lbStkName->setText(stockText + QStringLiteral("  ") + beginText + QStringLiteral(" 至 ") + endText);
}

void Tfmstk009::ShowDailyHistory(const QString& code, const QString& begin, const QString& end)
{
    showHistory(code, begin, end, PeriodKind::Daily);
}

void Tfmstk009::ShowWeeklyHistory(const QString& code, const QString& begin, const QString& end)
{
    showHistory(code, begin, end, PeriodKind::Weekly);
}

void Tfmstk009::ShowMonthlyHistory(const QString& code, const QString& begin, const QString& end)
{
    showHistory(code, begin, end, PeriodKind::Monthly);
}

void Tfmstk009::showHistory(const QString& code, const QString& begin, const QString& end, PeriodKind period)
{
    // Read whole before the grid changes: a read that fails leaves the earlier rows.
    const std::vector<StockDay> days =
        readStoredDays(fmFnDb->ADOConnection1, code, datetext::parse(begin), datetext::parse(end), period);

    // Whether the rows are merged periods or single days follows mergesDays(period), so the view
    // matches the kind asked of readStoredDays.
    const std::vector<HistoryRow> rows =
        buildHistory(days, mergesDays(period) ? HistoryView::Periods : HistoryView::Daily);
    // The grid is emptied before it is resized to the new row count, and every row from 1 to n is
    // then written.
    grid.setMaxRows(0);
    grid.setMaxRows(static_cast<int>(rows.size()));
    for (int r = 1; r <= grid.maxRows(); ++r) {
        const HistoryRow& row = rows[r - 1];
        // The seven cells follow the grid's columns 0 to 6: the date, then the six headings in
        // their order.
        const QString cells[] = {row.date, row.open, row.close, row.high, row.low, row.change, row.volume};
        for (int c = 0; c <= 6; ++c) grid.setCell(c, r, cells[c]);
    }
}
