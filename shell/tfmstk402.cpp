/*
 * Looks up security codes. A list of "ALL" and the industries picks which securities fill a
 * nine-column grid, one code-and-name item per cell, and a name typed below is searched for its
 * code. The chosen entry is remembered so that refreshStoredLists can rebuild the grid for the
 * same entry. Column widths are refitted on activation, after each fill and on every resize. The
 * global fmstk402 points at the live window.
 */
#include "shell/tfmstk402.h"

#include "chart/stock_lists.h"
#include "platform/grid_view.h"
#include "platform/message_quote.h"
#include "platform/messages.h"
#include "shell/title_strip.h"
#include "state/open_flags.h"
#include "store/fm_fn_db.h"
#include "store/securities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

Tfmstk402* fmstk402 = nullptr;

namespace {
constexpr int kCellsPerRow = 9;
}

Tfmstk402::Tfmstk402(QWidget* parent) : StoredListsForm(parent)
{
    fmstk402 = this;
    setWindowTitle(QStringLiteral("股票代號查詢"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::Tfmstk402));

    txtTitle = makeTitleStrip(QStringLiteral("股票代號查詢"), this);
    ListStkType = new QListWidget(this);
    ListStkType->setFixedWidth(120);
    // Items fill columns 1 to 9. Column 0 is kept narrow and column 9 wider, and FormActivate sets
    // columns 1 to 8 to 10.
    grid.setMaxCols(kCellsPerRow);
    grid.setColWidth(0, 3);
    grid.setColWidth(kCellsPerRow, 12);
    vaSpread1 = new SpreadView(&grid, this);
    auto* label1 = new QLabel(QStringLiteral("輸入股票名稱  "), this);
    txtStkName = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("查詢"), this);
    txtstkId = new QLineEdit(this);
    txtstkId->setReadOnly(true);
    Button2 = new QPushButton(QStringLiteral("離開"), this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListStkType);
    lists->addWidget(vaSpread1, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(label1);
    search->addWidget(txtStkName);
    search->addWidget(Button1);
    search->addWidget(txtstkId);
    search->addStretch();
    search->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(lists, 1);
    layout->addLayout(search);

    // A cleared list reports row -1, which is ignored; refills are silenced anyway.
    connect(ListStkType, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) ListStkTypeClick();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

Tfmstk402::~Tfmstk402()
{
    if (fmstk402 == this) fmstk402 = nullptr;
}

void Tfmstk402::FormActivate()
{
    for (int c = 1; c < kCellsPerRow; ++c) grid.setColWidth(c, 10);
    vaSpread1->applyColumnWidths();
    vaSpread1->fitColumns(true);
    FillCategoryList();
}

// This is reached only for a row of 0 or more, so a current item exists.
void Tfmstk402::ListStkTypeClick() { listEntry(ListStkType->currentItem()->text()); }

void Tfmstk402::listEntry(const QString& entry)
{
    listedEntry_ = entry;
    // Any entry but "ALL" lists an industry. FillStockGrid keys either case by the entry's first
    // two characters.
    FillStockGrid(entry == QLatin1String("ALL") ? stocklists::StockListType::AllSecurities
                                                : stocklists::StockListType::Industry,
                  entry);
}

void Tfmstk402::FillCategoryList()
{
    // The industries as every list shows them, after this list's own first entry
    // in place of "All 全部".
    const QStringList industries = stocklists::categoryItems(fmFnDb->ADOConnection1).mid(1);
    // Refilling is not a choice of the user's: the grid keeps its cells.
    const QSignalBlocker quiet(ListStkType);
    ListStkType->clear();
    ListStkType->addItem(QStringLiteral("ALL"));
    ListStkType->addItems(industries);
}

void Tfmstk402::FillStockGrid(stocklists::StockListType listType, const QString& entryText)
{
    const QStringList cells = stocklists::stockItems(fmFnDb->ADOConnection1, listType, entryText.left(2));
    grid.setMaxRows(0);
    // Rounds up to whole rows: 20 items give (20 + 8) / 9 = 3 rows, and no items give 0 rows.
    grid.setMaxRows((static_cast<int>(cells.size()) + kCellsPerRow - 1) / kCellsPerRow);
    // Items run across each row first: item 10 goes to column 2 of row 2.
    for (int i = 0; i < cells.size(); ++i) grid.setCell(i % kCellsPerRow + 1, i / kCellsPerRow + 1, cells[i]);
    // Whole names, in the room the window gives the grid.
    vaSpread1->applyColumnWidths();
    vaSpread1->fitColumns(true);
}

QString Tfmstk402::refreshStoredLists()
{
    // Empty until an entry has been chosen, so nothing is rebuilt before that.
    if (!listedEntry_.isEmpty()) listEntry(listedEntry_);
    return {};
}

void Tfmstk402::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // After the base handling, the columns are refitted to the new size so that names stay whole.
    vaSpread1->applyColumnWidths();
    vaSpread1->fitColumns(true);
}

void Tfmstk402::Button1Click()
{
    const QString name = txtStkName->text().trimmed();
    const std::optional<Security> found = findSecurityByName(fmFnDb->ADOConnection1, name);
    // A match shows its code and name three spaces apart. A miss empties the box, so no earlier
    // result remains.
    txtstkId->setText(found ? found->Code + QStringLiteral("   ") + found->Name : QString());
    // Only a whole name finds its security: an empty result box alone does not tell
    // the user that part of a name is not enough.
    if (!found)
        messages::warning(QStringLiteral("查無名稱為%1的股票, 請輸入完整的股票名稱!").arg(messagetext::quote(name)),
                          this);
}
