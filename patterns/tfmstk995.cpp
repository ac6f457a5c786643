/*
 * Runs a candle-pattern scan over the stocks of the chosen list and date range and shows what it
 * finds. Button4Click checks the dates and builds a PatternScanRequest from the memo's pattern
 * names, the two- or three-bar choice and every entry of cmbStk, then calls scanPatterns. Progress
 * lines go to Memo1, each hit is appended to the hits grid, and result.LastRows fill the row grid.
 * Because HitCount carries over, hits build up across runs. A double-click on a hit opens an
 * analysis window on that stock, and QueryLists keeps the category, stock and date lists.
 */
#include "patterns/tfmstk995.h"

#include "chart/stock_lists.h"
#include "chart/tfmstk001.h"
#include "patterns/pattern_scan.h"
#include "platform/controls.h"
#include "platform/date_text.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "store/fm_fn_db.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

// Set by each constructor and cleared by the destructor only while it still points at the window
// going away.
Tfmstk995* fmstk995 = nullptr;

namespace {

// The hits grid's rows before any find; more are added as finds need them.
constexpr int kHitRows = 5000;
const QSize kAnalysisWindowSize(800, 800);
// The row grid shows the date as its row headings and columns 1 to 7.
constexpr int kRowGridColumns = 7;

// Each radio row starts with its first item chosen, so 日 and 二根 are the defaults.
RadioGroup* radioRow(const QStringList& items, QWidget* parent)
{
    auto* group = new RadioGroup(QString(), items, parent, Qt::Horizontal);
    group->setItemIndex(0);
    return group;
}

}  // namespace

// hits starts as 3 columns by kHitRows rows; Button4Click grows it when a run needs more.
Tfmstk995::Tfmstk995(QWidget* parent) : StoredListsForm(parent), hits(3, kHitRows)
{
    fmstk995 = this;
    setWindowTitle(QStringLiteral("fmstk995"));

    memoKName = new QPlainTextEdit(this);
    memoKName->setPlainText(defaultScanLines().join(QLatin1Char('\n')));
    memoKName->setGeometry(104, 8, 185, 112);

    scanRows.grid().setColWidth(0, 11);
    for (int c = 1; c <= kRowGridColumns; ++c) scanRows.grid().setColWidth(c, 7);
    // Set after the loop, so it overrides the width 7 the loop gave column 5.
    scanRows.grid().setColWidth(5, 10);  // the volume
    vaSpread1 = new SpreadView(&scanRows.grid(), this);
    vaSpread1->applyColumnWidths();
    // View columns are 0-based, one less than the grid columns, so hiding from view column 7
    // leaves grid columns 1 to 7 showing.
    for (int c = kRowGridColumns; c < QuoteTable::kColumns; ++c) vaSpread1->setColumnHidden(c, true);
    vaSpread1->setGeometry(32, 128, 489, 140);

    Pl15A = new QFrame(this);
    Pl15A->setObjectName(QStringLiteral("Pl15A"));
    Pl15A->setStyleSheet(QStringLiteral("QFrame#Pl15A { background-color: lime; }"));
    Pl15A->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Pl15A->setGeometry(544, 8, 170, 260);
    cmbStkType = editableList(Pl15A);
    cmbStk = editableList(Pl15A);
    Label9 = new QLabel(QStringLiteral("起"), Pl15A);
    cmbStkBgDate = editableList(Pl15A);
    Label10 = new QLabel(QStringLiteral("迄"), Pl15A);
    cmbStkEndDate = editableList(Pl15A);
    rdsDataType = radioRow({QStringLiteral("日"), QStringLiteral("週"), QStringLiteral("月")}, Pl15A);
    rdsKtype = radioRow({QStringLiteral("二根"), QStringLiteral("三根")}, Pl15A);
    Button4 = new QPushButton(QStringLiteral("確定"), Pl15A);
    auto* dates = new QGridLayout;
    dates->addWidget(Label9, 0, 0);
    dates->addWidget(cmbStkBgDate, 0, 1);
    dates->addWidget(Label10, 1, 0);
    dates->addWidget(cmbStkEndDate, 1, 1);
    dates->setColumnStretch(1, 1);
    auto* side = new QVBoxLayout(Pl15A);
    side->addWidget(cmbStkType);
    side->addWidget(cmbStk);
    side->addLayout(dates);
    side->addWidget(rdsDataType);
    side->addWidget(rdsKtype);
    side->addWidget(Button4, 0, Qt::AlignHCenter);
    side->addStretch();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QString());
    Memo1->setGeometry(528, 280, 281, 280);

    // Room for a whole code, a date and the longest pattern name.
    hits.setColWidth(0, 5);
    hits.setColWidth(1, 8);
    hits.setColWidth(2, 14);
    hits.setColWidth(3, 30);
    vaSpread2 = new SpreadView(&hits, this);
    vaSpread2->applyColumnWidths();
    vaSpread2->setGeometry(32, 280, 481, 280);

    onComboClick(cmbStkType, [this] { cmbStkTypeClick(); });
    onComboClick(cmbStk, [this] { cmbStkClick(); });
    lists_ = std::make_unique<QueryLists>(cmbStkType, cmbStk, cmbStkBgDate, cmbStkEndDate, this,
                                          QueryListRules{.industry = stocklists::IndustryRule::TwoCharacterPrefix,
                                                         .unknownStock = UnknownStock::RefuseAfterClearing});
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(vaSpread2, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { vaSpread2DblClick(index.column() + 1, index.row() + 1); });
}

Tfmstk995::~Tfmstk995()
{
    // The views read their grids until they go.
    delete vaSpread1;
    delete vaSpread2;
    if (fmstk995 == this) fmstk995 = nullptr;
}

// Each activation refills the categories through QueryLists.
void Tfmstk995::FormActivate() { lists_->fillCategories(); }

void Tfmstk995::cmbStkTypeClick() { lists_->categoryChosen(); }

void Tfmstk995::cmbStkClick() { lists_->stockChosen(); }

QString Tfmstk995::refreshStoredLists() { return lists_->refill(); }

void Tfmstk995::Button4Click()
{
    const QDate first = datetext::parse(cmbStkBgDate->currentText().trimmed());
    const QDate last = datetext::parse(cmbStkEndDate->currentText().trimmed());
    // datetext::parse gives an invalid date for text it cannot read, which stops the run before
    // anything is scanned.
    if (!first.isValid() || !last.isValid()) {
        messages::warning(QStringLiteral("請輸入正確的起迄日期(yyyy/mm/dd)!"), this);
        return;
    }
    if (first > last) {
        messages::warning(QStringLiteral("起始日期不可晚於結束日期!"), this);
        return;
    }
    PatternScanRequest request;
    request.Names = scanTargetNames(memoKName->toPlainText().split(QLatin1Char('\n')));
    request.Bars = rdsKtype->itemIndex() == 1 ? ScanBars::Three : ScanBars::Two;
    // Every entry of cmbStk is scanned, not only the chosen one; codeOf takes the code out of each
    // entry's text.
    for (int i = 0; i < cmbStk->count(); ++i) request.Codes << stocklists::codeOf(cmbStk->itemText(i).trimmed());
    request.First = first;
    request.Last = last;
    // Checked after the request is built but before the scan, so an empty name list runs nothing
    // and leaves Memo1 and both grids as they were.
    if (request.Names.isEmpty()) return;

    // The memo is read when the run is over: it lists every stock under the last name.
    const QString lastName = request.Names.last();
    QStringList progress;
    // The callback adds one line per stock as it is processed; Memo1 is set once, after
    // scanPatterns returns.
    const PatternScanResult result = scanPatterns(fmFnDb->ADOConnection1, request, [&](const QString& code) {
        progress << QStringLiteral("正在處理") + code + QLatin1Char(' ') + lastName;
    });
    for (const PatternScanSkip& skip : result.Skipped)
        progress << QStringLiteral("%1 略過 %2 筆無法讀取的日資料").arg(skip.Code).arg(skip.Rows);
    // "None" is told from a scan that did not run.
    if (result.Hits.empty()) progress << QStringLiteral("掃瞄完成,未發現符合的K線型態。");
    Memo1->setPlainText(progress.join(QLatin1Char('\n')));
    // The run's last line, its result, is what the user looks for.
    Memo1->moveCursor(QTextCursor::End);
    Memo1->ensureCursorVisible();

    // The grid grows only when it has to: with HitCount 4990 and 20 new hits, 5010 exceeds 5000
    // and the grid grows to 5010 rows.
    const int needed = HitCount + static_cast<int>(result.Hits.size());
    if (needed > hits.maxRows()) hits.setMaxRows(needed);
    // HitCount is never reset, so each run's hits go under those of earlier runs.
    for (const PatternHit& hit : result.Hits) {
        ++HitCount;
        hits.setCell(1, HitCount, hit.Code);
        hits.setCell(2, HitCount, hit.Date);
        hits.setCell(3, HitCount, hit.Name);
    }
    // showRows empties the row grid with setMaxRows(0) before adding the new rows.
    showRows(result.LastRows);
    // Stocks that could not be scanned are listed in one warning after the hits are shown.
    if (!result.Failures.empty()) {
        QStringList lines{QStringLiteral("下列股票未能掃瞄:")};
        for (const PatternScanFailure& f : result.Failures) lines << f.Code + QStringLiteral(": ") + f.Reason;
        messages::warning(lines.join(QLatin1Char('\n')), this);
    }
}

void Tfmstk995::showRows(const StkDataList& rows)
{
    scanRows.grid().setMaxRows(0);
    for (const StkData::tStkData& r : rows) AddScanRow(r.Row, r.Date, r.Open, r.Close, r.High, r.Low, r.Volume);
}

void Tfmstk995::AddScanRow(int n, const QString& date, double open, double close, double high, double low,
                           double volume)
{
    // Only forwards to scanRows, which places the quote in row n.
    scanRows.AddQuoteRow(n, date, open, close, high, low, volume);
}

void Tfmstk995::vaSpread2DblClick(int, int row)
{
    // A row past the last hit has an empty code, and an unreadable date is also refused, so such a
    // double-click does nothing.
    const QString code = hits.cell(1, row).trimmed();
    // The date is read in the program's own form, whatever the system's locale.
    const QDate found = datetext::parse(hits.cell(2, row).trimmed());
    if (code.isEmpty() || !found.isValid()) return;

    // The window has no parent; ChildWindowOpener, when set, opens it at kAnalysisWindowSize, and
    // otherwise it is shown on its own.
    auto* window = new Tfmstk001;
    // The size a new analysis window gets from the menu, so that its chart shows.
    if (Tfmstk001::ChildWindowOpener)
        Tfmstk001::ChildWindowOpener(window, kAnalysisWindowSize);
    else
        window->show();
    // From the list of every security ("All 全部"), up to 30 days after the find.
    window->openStock(0, code, found.addDays(30));
}
