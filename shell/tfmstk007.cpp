/*
 * Maintains the watch list. The left grid lists the securities of the industry chosen in the combo
 * box, all unticked, and the right grid lists the stored watch list, all ticked. Adding stores the
 * left grid's ticked rows and deleting removes the right grid's unticked rows. Both go through
 * saveAndRefill, which reports a database error and then reloads the right grid from the database.
 * The global fmstk007 points at the live window.
 */
#include "shell/tfmstk007.h"

#include "chart/stock_lists.h"
#include "platform/controls.h"
#include "platform/grid_view.h"
#include "platform/messages.h"
#include "shell/title_strip.h"
#include "state/open_flags.h"
#include "store/fm_fn_db.h"
#include "store/security_lists.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

// Set by the constructor; the destructor clears it only while it still names that window, so a
// newer window's pointer outlives an older window's destruction.
Tfmstk007* fmstk007 = nullptr;

namespace {

using Entry = std::pair<QString, QString>;  // code, name

// Row 0 holds the headings of columns 1 to 3 (the tick, the code and the name), while column 0
// only gets a width; SpreadView applies these widths later.
void setUpGrid(TextGrid& grid, const QString& checkHeading)
{
    grid.setMaxCols(3);
    grid.setCell(1, 0, checkHeading);
    grid.setCell(2, 0, QStringLiteral("股票代號"));
    grid.setCell(3, 0, QStringLiteral("股票名稱"));
    grid.setColWidth(0, 4);
    grid.setColWidth(1, 9);
    grid.setColWidth(2, 8);
    grid.setColWidth(3, 12);
}

// The grid gets exactly one row per entry, each with its tick.
void showEntries(TextGrid& grid, const std::vector<Entry>& entries, bool ticked)
{
    grid.setMaxRows(0);
    grid.setMaxRows(static_cast<int>(entries.size()));
    // Rows are 1-based: entry i lands in row i + 1, below the headings, and an empty list leaves
    // no data rows.
    for (int row = 1; row <= grid.maxRows(); ++row) {
        grid.setCheckCell(1, row, ticked);
        grid.setCell(2, row, entries[row - 1].first);
        grid.setCell(3, row, entries[row - 1].second);
    }
}

}  // namespace

Tfmstk007::Tfmstk007(QWidget* parent) : StoredListsForm(parent)
{
    fmstk007 = this;
    setWindowTitle(QStringLiteral("自選股資料維護"));
    setOpenFlag(sharedOpenFlag(&tToolWindowOpenFlag::Tfmstk007));

    txtTitle = makeTitleStrip(QStringLiteral("自選股資料維護"), this);
    auto* label1 = new QLabel(QStringLiteral("股票類別  "), this);
    cmbStkType = new QComboBox(this);
    cmbStkType->setMinimumWidth(200);
    setUpGrid(grid1, QStringLiteral("自選股加入"));
    // A tick keeps the entry; "刪除" removes the unticked ones.
    setUpGrid(grid2, QStringLiteral("勾選保留"));
    vaSpread1 = new SpreadView(&grid1, this);
    vaSpread2 = new SpreadView(&grid2, this);
    // Each column at least as wide as its heading and its entries.
    for (SpreadView* view : {vaSpread1, vaSpread2}) {
        view->applyColumnWidths();
        view->keepColumnsFitted(SpreadView::ColumnRoom::Kept);
    }
    btnOk = new QPushButton(QStringLiteral("加入"), this);
    btnDelete = new QPushButton(QStringLiteral("刪除"), this);
    Button4 = new QPushButton(QStringLiteral("離開"), this);

    auto* choice = new QHBoxLayout;
    choice->addWidget(label1);
    choice->addWidget(cmbStkType);
    choice->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(vaSpread1);
    grids->addWidget(vaSpread2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnDelete);
    buttons->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(choice);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);

    onComboClick(cmbStkType, [this] { cmbStkTypeClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(Button4, &QPushButton::clicked, this, &QWidget::close);

    // Only the categories are loaded here. The right grid is filled on each activation, and the
    // left grid stays empty until a category is chosen.
    FillCategoryList();
}

Tfmstk007::~Tfmstk007()
{
    if (fmstk007 == this) fmstk007 = nullptr;
}

void Tfmstk007::FormActivate() { FillWatchList(); }

QString Tfmstk007::refreshStoredLists()
{
    // With no category chosen there is nothing to reload, and the left grid is left as it is.
    if (cmbStkType->currentIndex() < 0) return {};
    // Ticks are remembered by code, not by row, so a security keeps its tick when its row moves; a
    // code no longer listed loses its tick.
    QStringList ticked;
    for (int row = 1; row <= grid1.maxRows(); ++row)
        if (grid1.cell(1, row) == QLatin1String("1")) ticked << grid1.cell(2, row);
    FillCategoryStocks();
    for (int row = 1; row <= grid1.maxRows(); ++row)
        if (ticked.contains(grid1.cell(2, row))) grid1.setCheckCell(1, row, true);
    return {};
}

void Tfmstk007::cmbStkTypeClick() { FillCategoryStocks(); }

void Tfmstk007::btnOkClick()
{
    saveAndRefill([this] { AddCheckedStocks(); });
}

void Tfmstk007::btnDeleteClick()
{
    saveAndRefill([this] { DeleteUncheckedStocks(); });
}

void Tfmstk007::saveAndRefill(const std::function<void()>& save)
{
    // A failed write (another program holding the database, say) is shown, and the
    // list then shows what the database holds; the ticks of the left grid stay for
    // another try.
    try {
        save();
    } catch (const DbError& e) {
        messages::error(e.message(), this);
    }
    // Reached after a success or a DbError; any other exception leaves before the refill.
    FillWatchList();
}

void Tfmstk007::FillCategoryList()
{
    // The categories as stored, brackets included, in the order they were stored.
    cmbStkType->clear();
    for (const Industry& industry : readIndustries(fmFnDb->ADOConnection1, ListOrder::Stored))
        cmbStkType->addItem(industry.Name);
    // No category starts selected, so refreshStoredLists does nothing until the user picks one.
    cmbStkType->setCurrentIndex(-1);
}

void Tfmstk007::FillCategoryStocks()
{
    // The code between the brackets: "SF" of "(SF)自選".
    const QString key = cmbStkType->currentText().trimmed().mid(1, 2);
    std::vector<Entry> entries;
    // The name is everything after the item's first space, so "2330 台積電" gives "台積電".
    for (const QString& item : stocklists::stockItems(fmFnDb->ADOConnection1, stocklists::StockListType::Industry, key))
        entries.emplace_back(stocklists::codeOf(item), item.section(QLatin1Char(' '), 1));
    // A freshly filled left grid is all unticked; the user ticks what is to be added.
    showEntries(grid1, entries, false);
}

void Tfmstk007::FillWatchList()
{
    std::vector<Entry> entries;
    for (const Security& entry : readWatchList(fmFnDb->ADOConnection1, ListOrder::Stored))
        entries.emplace_back(entry.Code, entry.Name);
    // Every watch-list entry starts ticked, so only those the user unticks are deleted.
    showEntries(grid2, entries, true);
}

void Tfmstk007::AddCheckedStocks()
{
    std::vector<Security> ticked;
    for (int row = 1; row <= grid1.maxRows(); ++row)
        if (grid1.cell(1, row) == QLatin1String("1"))
            ticked.push_back({grid1.cell(2, row).trimmed(), grid1.cell(3, row).trimmed()});
    // All ticked rows go in one call; with none ticked, the vector passed is empty.
    addToWatchList(fmFnDb->ADOConnection1, ticked);
}

void Tfmstk007::DeleteUncheckedStocks()
{
    // Each unticked row is removed by its own call. A DbError midway leaves the earlier rows
    // removed and the later ones kept, and the refill then shows which remain.
    for (int row = 1; row <= grid2.maxRows(); ++row)
        if (grid2.cell(1, row).trimmed() == QLatin1String("0"))
            removeFromWatchList(fmFnDb->ADOConnection1, grid2.cell(2, row).trimmed());
}
