/*
 * Shows a TextGrid in a Qt table view. GridModel turns the grid's 1-based cells into 0-based model
 * indices, with grid row 0 and column 0 serving as the header texts. It registers as the grid's
 * observer, so each reshape or cell change in the grid comes out as a model reset or a change
 * signal. SpreadView owns that model and makes a clicked or current cell the grid's active cell.
 * It paints the corner button with cell (0,0) and sizes the columns either once or again after
 * each change, merging a burst of changes into one queued refit through fitPending_.
 */
#include "platform/grid_view.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <algorithm>

// The destructor removes the observer again, so the grid never calls a model that has gone.
GridModel::GridModel(TextGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid)
{
    grid_->setObserver(this);
}

GridModel::~GridModel() { grid_->setObserver(nullptr); }

// A function-local static outlives every model that falls back on it; the reset makes the views
// drop their rows and columns.
void GridModel::gridDestroyed()
{
    // Whatever still asks the view (its own destruction, a late paint) finds no cells.
    static TextGrid vacant;
    beginResetModel();
    grid_ = &vacant;
    endResetModel();
}

// Grid rows 1..maxRows become model rows 0..maxRows-1, because row 0 is shown as the horizontal
// header.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->maxRows(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->maxCols(); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Model index (0,0) is grid cell (1,1).
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const bool check = grid_->isCheckCell(col, row);
    switch (role) {
    case Qt::DisplayRole:
    // A check cell shows only its check box, no text.
    case Qt::EditRole: return check ? QVariant() : QVariant(grid_->cell(col, row));
    case Qt::CheckStateRole:
        return check ? QVariant(grid_->isChecked(col, row) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole: return QBrush(QColor::fromRgb(grid_->backColor(col, row)));
    case Qt::TextAlignmentRole: return check ? QVariant(Qt::AlignCenter) : QVariant();
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    if (role == Qt::CheckStateRole && grid_->isCheckCell(col, row)) {
        // Any value other than Qt::Checked unchecks the cell, and check cells can be toggled even
        // when the model is not editable.
        grid_->setCheckCell(col, row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole && editable_) {
        grid_->setCell(col, row, value.toString());
        return true;
    }
    return false;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return grid_->cell(section + 1, 0);
    const QString heading = grid_->cell(0, section + 1);
    // A row heading falls back to the 1-based row number: section 4 with an empty cell (0,5) shows
    // "5".
    return heading.isEmpty() ? QString::number(section + 1) : heading;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->isCheckCell(index.column() + 1, index.row() + 1))
        f |= Qt::ItemIsUserCheckable;
    else if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::gridReshaped()
{
    // A full reset, because the row and column counts may have changed.
    beginResetModel();
    endResetModel();
}

void GridModel::cellsChanged(int col1, int row1, int col2, int row2)
{
    // For a change from (0,2) to (4,5), the vertical header sections 1..4 change, and then the
    // data from index(1,0) to index(4,3); a change only in row 0 returns after the header signal.
    if (row1 == 0 || col1 == 0) {
        if (row1 == 0) emit headerDataChanged(Qt::Horizontal, std::max(col1, 1) - 1, std::max(col2, 1) - 1);
        if (col1 == 0) emit headerDataChanged(Qt::Vertical, std::max(row1, 1) - 1, std::max(row2, 1) - 1);
    }
    if (col2 < 1 || row2 < 1) return;
    emit dataChanged(index(std::max(row1, 1) - 1, std::max(col1, 1) - 1), index(row2 - 1, col2 - 1));
}

SpreadView::SpreadView(TextGrid* grid, QWidget* parent) : QTableView(parent), model_(new GridModel(grid, this))
{
    setModel(model_);
    // Both a click and a keyboard move of the current index set the active cell.
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& i) { model_->grid().setActiveCell(i.column() + 1, i.row() + 1); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) model_->grid().setActiveCell(i.column() + 1, i.row() + 1);
    });
    // The corner shows the heading of row 0, column 0.
    if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] {
        if (auto* corner = findChild<QAbstractButton*>()) corner->update();
    });
}

// For example, a width of 10 characters at 7 px per character gives 78 px; unitWidth(0) is the
// width of the row headings.
int SpreadView::unitWidth(int col) const { return model_->grid().colWidth(col) * fontMetrics().averageCharWidth() + 8; }

void SpreadView::applyColumnWidths()
{
    for (int c = 1; c <= model_->grid().maxCols(); ++c) setColumnWidth(c - 1, unitWidth(c));
    verticalHeader()->setFixedWidth(unitWidth(0));
}

void SpreadView::fitColumns(bool fillWidth) { fit(fillWidth ? ColumnRoom::Shared : ColumnRoom::Kept); }

void SpreadView::fit(ColumnRoom mode)
{
    // In Kept mode no column goes narrower than the grid's width for it; the other modes start
    // from the content width and then fill the view.
    const bool fillWidth = mode != ColumnRoom::Kept;
    const int cols = model_->grid().maxCols();
    int used = 0;
    for (int c = 0; c < cols; ++c) {
        resizeColumnToContents(c);
        if (!fillWidth) setColumnWidth(c, std::max(columnWidth(c), unitWidth(c + 1)));
        used += columnWidth(c);
    }
    const QFontMetrics headingFont = verticalHeader()->fontMetrics();
    const int corner = headingFont.horizontalAdvance(model_->grid().cell(0, 0)) + 2 * headingFont.averageCharWidth();
    verticalHeader()->setFixedWidth(std::max({unitWidth(0), verticalHeader()->sizeHint().width(), corner}));
    if (!fillWidth || cols == 0) return;
    // The room left once the row headings and a vertical scroll bar are placed.
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    const int headings = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    const int room = width() - 2 * frameWidth() - headings - scrollBar - used;
    if (room <= 0) return;
    if (mode == ColumnRoom::Last) return setColumnWidth(cols - 1, columnWidth(cols - 1) + room);
    // Room of 10 over 3 columns gives widths of +4, +3, +3, so that the remainder goes to the
    // first columns.
    for (int c = 0; c < cols; ++c) setColumnWidth(c, columnWidth(c) + room / cols + (c < room % cols ? 1 : 0));
}

void SpreadView::keepColumnsFitted(ColumnRoom room)
{
    room_ = room;
    // The connections are made only once, so repeated calls do not fit the columns several times
    // per change.
    if (!keepFitted_) {
        keepFitted_ = true;
        connect(model_, &QAbstractItemModel::dataChanged, this, &SpreadView::scheduleFit);
        connect(model_, &QAbstractItemModel::headerDataChanged, this, &SpreadView::scheduleFit);
        connect(model_, &QAbstractItemModel::modelReset, this, &SpreadView::scheduleFit);
        connect(model_, &QAbstractItemModel::layoutChanged, this, &SpreadView::scheduleFit);
    }
    fit(room_);
}

void SpreadView::scheduleFit()
{
    // A scan writes its cells one by one: the columns are fitted once it is done.
    if (fitPending_) return;
    fitPending_ = true;
    // The queued call runs after the events now pending, so a run of cell writes costs one fit.
    QMetaObject::invokeMethod(
        this, [this] { fitWaitingColumns(); }, Qt::QueuedConnection);
}

void SpreadView::fitWaitingColumns()
{
    // If the caller has already fitted the columns directly, the queued call finds nothing pending
    // and does nothing.
    if (!fitPending_) return;  // fitted already
    fitPending_ = false;
    fit(room_);
}

void SpreadView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // At once, so that a window shows its grid filled as soon as it is laid out.
    if (keepFitted_ && room_ != ColumnRoom::Kept) fit(room_);
}

bool SpreadView::eventFilter(QObject* watched, QEvent* event)
{
    auto* corner = qobject_cast<QAbstractButton*>(watched);
    if (!corner || event->type() != QEvent::Paint) return QTableView::eventFilter(watched, event);
    // Drawn as a heading section, the way the corner button draws itself, with the text.
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.state |= QStyle::State_Raised;
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    option.text = model_->grid().cell(0, 0);
    option.textAlignment = Qt::AlignCenter;
    QStylePainter painter(corner);
    painter.drawControl(QStyle::CE_Header, option);
    // Returning true keeps the button from painting over the heading.
    return true;
}
